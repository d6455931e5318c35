// SPDX-License-Identifier: MIT
#include "engine/native/QtNativeWindow.h"

#include "engine/display/Stage.h"
#include "engine/native/NativeLayer.h"
#include "engine/runtime/Runtime.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::engine {

/// Covers the window while the activity indicator shows: dims it, swallows input, and turns an
/// arc on the engine clock.
class ActivityCover : public QWidget {
public:
    // The runtime is kept by reference and read at each paint, so it must outlive the cover.
    ActivityCover(QWidget* parent, const Runtime& runtime)
        : QWidget(parent)
        , m_runtime(runtime)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0, 0, 0, 90));
        // Half the edge of the box: a tenth of the window's shorter side, but at least 24 pixels.
        // A window of 400 by 800 gives 40, so the box is 80 by 80 and starts at (160, 360).
        const int side = std::max(24, std::min(width(), height()) / 10);
        const QRectF box(width() / 2.0 - side, height() / 2.0 - side, 2.0 * side, 2.0 * side);
        p.setBrush(QColor(30, 30, 30, 200));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(box, side / 3.0, side / 3.0);
        p.setPen(QPen(Qt::white, side / 6.0, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the minus sign turns
        // the arc clockwise. One turn takes 1000 units of now(): at 250 the angle is 90 degrees
        // and start is -1440. The fmod keeps the number small however long the clock has run.
        const int start = -int(std::fmod(m_runtime.now() * 0.36, 360.0) * 16);
        // Three quarters of a circle, inset by half of side, so its diameter equals side.
        p.drawArc(box.adjusted(side / 2.0, side / 2.0, -side / 2.0, -side / 2.0), start, 270 * 16);
    }

private:
    const Runtime& m_runtime;
};

/// The network activity mark: an arc turning on the engine clock in the window's top right corner.
/// Touches go through it to what lies under.
class NetworkActivityMark : public QWidget {
public:
    // relayout() uses both constants to place the mark, so a new size or margin needs no change
    // there.
    static constexpr int Side = 18;
    static constexpr int Margin = 6;

    NetworkActivityMark(QWidget* parent, const Runtime& runtime)
        : QWidget(parent)
        , m_runtime(runtime)
    {
        setObjectName("networkActivity");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(Side, Side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A white arc on a dark disc reads over any screen.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30, 170));
        p.drawEllipse(QRectF(rect()));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // Same turning rate as the arc of ActivityCover, so both signs move in step.
        const int start = -int(std::fmod(m_runtime.now() * 0.36, 360.0) * 16);
        // The inset of 4 leaves an arc 10 pixels across inside the disc of 18.
        p.drawArc(QRectF(rect()).adjusted(4, 4, -4, -4), start, 270 * 16);
    }

private:
    const Runtime& m_runtime;
};

namespace {
// Only the horizontal part varies; the text is centred vertically in each case. A value outside
// the enumerators falls through to left.
Qt::Alignment toQt(TextAlign align)
{
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TextAlign::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Style sheet text for a colour with components from 0 to 1. Values outside that range are clamped
// first, so 1.2 becomes 255, and 0.5 becomes 128 by rounding 127.5. Alpha is scaled in the same
// way.
QString cssColor(const Color& c)
{
    auto byte = [](double v) {
        return int(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(byte(c.r)).arg(byte(c.g)).arg(byte(c.b)).arg(byte(c.a));
}
} // namespace

// Makes no widget yet. add(), showAlert() and the indicator calls create them as children of the
// host. Changes to an object arrive through update() and sync(), movement through relayout() at
// each frame, and what a person does goes back through the signals connected in add() and through
// eventFilter().
QtNativeWindow::QtNativeWindow(NativeLayer& layer, QWidget* host)
    : m_layer(layer)
    , m_host(host)
{
}

QtNativeWindow::~QtNativeWindow()
{
    // These widgets are children of the host, which may outlive this object, so they would stay on
    // screen if they were not deleted here.
    for (auto& [field, edit] : m_fields)
        delete edit.data();
    for (auto& [view, browser] : m_webViews)
        delete browser.data();
    delete m_alertCover.data();
    delete m_activity.data();
}

// Content units to window pixels: shift by the screen origin, then scale and round. With an origin
// of -20 and a scale of 2, an object at x 10 and 50 wide lands at pixel 60 and is 100 wide.
QRect QtNativeWindow::toWindow(const NativeObject& object) const
{
    const Stage& stage = m_layer.stage();
    const Bounds b = object.contentBounds();
    const double scale = stage.contentScale();
    const double left = (b.x - stage.screenOriginX()) * scale;
    const double top = (b.y - stage.screenOriginY()) * scale;
    return QRect(int(std::lround(left)), int(std::lround(top)), int(std::lround(b.width * scale)),
                 int(std::lround(b.height * scale)));
}

void QtNativeWindow::add(TextField& field)
{
    // Without a host the field gets no entry in the map, and update(), remove() and focus() then
    // pass over it.
    if (!m_host)
        return;
    auto* edit = new QLineEdit(m_host);
    edit->setObjectName(QString::fromStdString(field.name()));
    // Lets eventFilter() see the focus events of this widget, which is how a click into it reaches
    // the layer.
    edit->installEventFilter(this);
    TextField* f = &field;
    // textEdited reports a person's typing but not setText(), so the text that sync() writes does
    // not come back as input. The captured pointer stays good because remove() deletes the widget
    // while the layer still holds the field.
    connect(edit, &QLineEdit::textEdited, this, [f](const QString& text) { f->type(text.toStdString()); });
    connect(edit, &QLineEdit::returnPressed, this, [f] { f->submit(); });
    m_fields[f] = edit;
    // The first fill takes the same path as later updates; it also places the widget and shows it
    // if the field is shown.
    sync(field, *edit);
}

void QtNativeWindow::add(WebView& view)
{
    if (!m_host)
        return;
    auto* browser = new QTextBrowser(m_host);
    // Keeps the browser from following links on its own; a click is handed to the view as a
    // request instead.
    browser->setOpenLinks(false);
    WebView* v = &view;
    connect(browser, &QTextBrowser::anchorClicked, this, [v](const QUrl& url) {
        // Makes a relative link complete: "next.html" under a base that ends in "help/" gives an
        // address ending in "help/next.html".
        const QUrl resolved = QUrl(QString::fromStdString(v->baseUrl())).resolved(url);
        v->request(resolved.toString().toStdString());
    });
    m_webViews[v] = browser;
    sync(view, *browser);
}

void QtNativeWindow::update(NativeObject& object)
{
    // The casts choose the map to search. An object without an entry, or whose widget is already
    // gone, is passed over.
    if (auto* field = dynamic_cast<TextField*>(&object)) {
        if (auto it = m_fields.find(field); it != m_fields.end() && it->second)
            sync(*field, *it->second);
    } else if (auto* view = dynamic_cast<WebView*>(&object)) {
        if (auto it = m_webViews.find(view); it != m_webViews.end() && it->second)
            sync(*view, *it->second);
    }
}

void QtNativeWindow::remove(NativeObject& object)
{
    // For a web view the cast gives nullptr, which is no key of the map, so the search falls
    // through to the other branch.
    if (auto it = m_fields.find(dynamic_cast<TextField*>(&object)); it != m_fields.end()) {
        delete it->second.data();
        m_fields.erase(it);
    } else if (auto wv = m_webViews.find(dynamic_cast<WebView*>(&object)); wv != m_webViews.end()) {
        delete wv->second.data();
        m_webViews.erase(wv);
    }
}

void QtNativeWindow::sync(TextField& field, QLineEdit& edit)
{
    const QString text = QString::fromStdString(field.text());
    // Writing the same text again would still move the cursor to the end and drop the undo history
    // while someone is typing.
    if (edit.text() != text)
        edit.setText(text);
    edit.setPlaceholderText(QString::fromStdString(field.placeholder()));
    edit.setEchoMode(field.isSecure() ? QLineEdit::Password : QLineEdit::Normal);
    const bool digits = field.inputType() == TextInputType::Number;
    // The validator is made when the field turns numeric, not at each sync. Its pattern also
    // accepts an empty text, so the field can be cleared.
    if (digits && !edit.validator())
        edit.setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &edit));
    else if (!digits && edit.validator())
        edit.setValidator(nullptr);
    // A hint for on-screen keyboards; it is the validator that holds back other characters.
    edit.setInputMethodHints(digits ? Qt::ImhDigitsOnly : Qt::ImhNone);
    edit.setAlignment(toQt(field.align()));
    edit.setEnabled(field.isEnabled());
    edit.setFrame(field.hasBackground());
    edit.setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; %2 }")
            .arg(cssColor(field.textColor()),
                 field.hasBackground() ? QString() : QStringLiteral("background: transparent;")));
    QFont font = m_layer.stage().fonts().font(field.fontName(), field.fontSize());
    // The font size is in content units, so it grows with the stage: 16 at a scale of 1.5 gives 24
    // pixels. At least 1, because Qt refuses a pixel size of zero.
    font.setPixelSize(std::max(1, int(std::lround(field.fontSize() * m_layer.stage().contentScale()))));
    edit.setFont(font);
    edit.setGeometry(toWindow(field));
    edit.setVisible(field.isShown());
}

void QtNativeWindow::sync(WebView& view, QTextBrowser& browser)
{
    // Lets relative images in the HTML be found in the local folder of the base address.
    browser.setSearchPaths({QUrl(QString::fromStdString(view.baseUrl())).toLocalFile()});
    // Until the view has loaded, the browser keeps what it showed before.
    if (view.isLoaded())
        browser.setHtml(QString::fromStdString(view.html()));
    browser.setFrameShape(view.hasBackground() ? QFrame::StyledPanel : QFrame::NoFrame);
    browser.viewport()->setAutoFillBackground(view.hasBackground());
    browser.setGeometry(toWindow(view));
    browser.setVisible(view.isShown());
}

// The per-frame part of sync(): position, font size and visibility, which can change through the
// stage or a display object without a call to update(). Text and colours are left to sync().
void QtNativeWindow::relayout()
{
    for (auto& [field, edit] : m_fields) {
        if (!edit)
            continue;
        const QRect place = toWindow(*field);
        // Most frames move nothing, and the comparison spares the widget needless work.
        if (edit->geometry() != place)
            edit->setGeometry(place);
        // The same formula as in sync(); the two must agree, or the font would be set anew at the
        // frame after each update.
        const int pixels = std::max(1, int(std::lround(field->fontSize() * m_layer.stage().contentScale())));
        if (edit->font().pixelSize() != pixels) {
            QFont font = edit->font();
            font.setPixelSize(pixels);
            edit->setFont(font);
        }
        edit->setVisible(field->isShown());
    }
    for (auto& [view, browser] : m_webViews) {
        if (!browser)
            continue;
        const QRect place = toWindow(*view);
        if (browser->geometry() != place)
            browser->setGeometry(place);
        browser->setVisible(view->isShown());
    }
    placeAlert();
    if (m_networkActivity && m_host) {
        // In a host 400 pixels wide the mark's left edge is at 400 - 18 - 6 = 376.
        m_networkActivity->move(m_host->width() - NetworkActivityMark::Side - NetworkActivityMark::Margin,
                                NetworkActivityMark::Margin);
        // Raised before the activity cover below, so the cover ends up above the mark when both
        // show.
        m_networkActivity->raise();
        // Asks for a repaint at each frame; without it the arc would stand still.
        m_networkActivity->update();
    }
    if (m_activity && m_host) {
        m_activity->setGeometry(m_host->rect());
        m_activity->raise();
        m_activity->update();
    }
}

void QtNativeWindow::focus(TextField* field)
{
    // The focus event this causes comes back to the layer, which already holds this field as its
    // focus and returns at once.
    if (field) {
        if (auto it = m_fields.find(field); it != m_fields.end() && it->second)
            it->second->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No field is to have the keyboard, so whichever edit holds the Qt focus gives it up.
    for (auto& [f, edit] : m_fields)
        if (edit && edit->hasFocus())
            edit->clearFocus();
}

// Turns focus changes made by a person into calls on the layer. It returns false on each path, so
// the widget still handles the event itself.
bool QtNativeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    for (auto& [field, edit] : m_fields) {
        if (edit != watched)
            continue;
        if (event->type() == QEvent::FocusIn) {
            m_layer.setKeyboardFocus(field);
        } else {
            // Leaving the window for another one does not end editing.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // When the layer moves the focus from one field to another, it records the new field
            // first. The old widget's FocusOut then fails the last test and does not clear the
            // focus just given.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                m_layer.keyboardFocus() == field)
                m_layer.setKeyboardFocus(nullptr);
        }
        // The calls above run listeners that may add or remove fields, so the walk over the map
        // must not go on after them.
        break;
    }
    return false;
}

void QtNativeWindow::showAlert(const Alert* alert)
{
    // Takes the panel, labels and buttons along as children of the cover. With a null alert
    // nothing follows, so this is also how the last alert disappears.
    delete m_alertCover.data();
    if (!alert || !m_host)
        return;
    // A cover that dims the window and takes every click, with the alert's panel in its middle.
    auto* cover = new QWidget(m_host);
    cover->setObjectName(QStringLiteral("alertCover"));
    cover->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name confines the dimming to the cover; a plain background rule would
    // also reach the panel and buttons inside it.
    cover->setStyleSheet(QStringLiteral("#alertCover { background: rgba(0,0,0,100); }"));
    auto* panel = new QFrame(cover);
    panel->setObjectName(QStringLiteral("alertPanel"));
    panel->setStyleSheet(QStringLiteral("#alertPanel { background: rgb(246,246,246); border-radius: 12px; }"
                                        "QPushButton { padding: 6px 10px; }"));
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QString::fromStdString(alert->title), panel);
    title->setObjectName(QStringLiteral("alertTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    auto* message = new QLabel(QString::fromStdString(alert->message), panel);
    message->setObjectName(QStringLiteral("alertMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(message);
    // One or two buttons stand side by side, three or more are stacked. The casts give both
    // branches a common type.
    QBoxLayout* buttons = alert->buttons.size() > 2 ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                                    : static_cast<QBoxLayout*>(new QHBoxLayout);
    layout->addLayout(buttons);
    for (std::size_t i = 0; i < alert->buttons.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdString(alert->buttons[i]), panel);
        // Buttons count from 1, as pressAlertButton() expects. The number is captured instead of
        // the alert, which leaves the queue as soon as it is pressed.
        const int number = int(i) + 1;
        NativeLayer* layer = &m_layer;
        // Queued: the press closes this very panel, which must not die inside its own signal.
        connect(
            button, &QPushButton::clicked, this, [layer, number] { layer->pressAlertButton(number); },
            Qt::QueuedConnection);
        buttons->addWidget(button);
    }
    // Both members must be set before placeAlert(), which works on them and does nothing without a
    // cover.
    m_alertCover = cover;
    m_alertPanel = panel;
    placeAlert();
    cover->show();
    cover->raise();
    // An alert that opens during busy work stays beneath the activity cover.
    if (m_activity)
        m_activity->raise();
}

void QtNativeWindow::placeAlert()
{
    if (!m_alertCover || !m_host)
        return;
    m_alertCover->setGeometry(m_host->rect());
    // 270 content units wide, but 20 pixels clear of each side, and never below 160. A host of 400
    // at scale 1.5 gives the smaller of 360 and 405, so 360; a host of 190 gives 150, raised to
    // 160.
    const int width = std::min(m_host->width() - 40, int(270 * m_layer.stage().contentScale()));
    m_alertPanel->setFixedWidth(std::max(160, width));
    // The height can be worked out only once the width is fixed, since the wrapped labels grow
    // taller as the panel narrows.
    m_alertPanel->adjustSize();
    m_alertPanel->move((m_host->width() - m_alertPanel->width()) / 2,
                       (m_host->height() - m_alertPanel->height()) / 2);
}

namespace {
// Makes a busy sign of the engine clock when it is to show, drops it when not; true when one is made.
template <typename Sign>
bool showOrDrop(QPointer<Sign>& sign, bool shown, QWidget* host, const Runtime& runtime)
{
    if (!shown) {
        // The QPointer becomes null by itself, so hiding twice does no harm and the next show
        // makes a new sign.
        delete sign.data();
        return false;
    }
    // A sign that is already there keeps running; a second one would lie on top of it.
    if (sign || !host)
        return false;
    sign = new Sign(host, runtime);
    // Qt leaves a child hidden when it is added to a parent that is already visible.
    sign->show();
    return true;
}
} // namespace

void QtNativeWindow::setActivityIndicator(bool shown)
{
    // Places and raises a new sign at once; otherwise it would sit at its default position until
    // the next frame.
    if (showOrDrop(m_activity, shown, m_host, m_layer.stage().runtime()))
        relayout();
}

void QtNativeWindow::setNetworkActivityIndicator(bool shown)
{
    if (showOrDrop(m_networkActivity, shown, m_host, m_layer.stage().runtime()))
        relayout();
}

void QtNativeWindow::openUrl(const std::string& url)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

} // namespace velmora::engine
