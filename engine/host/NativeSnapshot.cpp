// SPDX-License-Identifier: MIT
#include "engine/host/NativeSnapshot.h"

#include "engine/display/Stage.h"
#include "engine/native/NativeLayer.h"
#include "engine/native/TextField.h"
#include "engine/native/WebView.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace velmora::engine {

namespace {

QRectF rectOf(const NativeObject& object)
{
    const Bounds b = object.contentBounds();
    return {b.x, b.y, b.width, b.height};
}

// Gives the horizontal part only; the caller adds the vertical alignment. Left leaves the switch
// and shares the final return, which also serves as the fallback.
Qt::Alignment alignmentOf(TextAlign align)
{
    switch (align) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The size is set in pixels, which the painter's scale turns into content units, so text grows
// with the frame. Qt accepts only pixel sizes above zero, hence the minimum: a size of 0.3 rounds
// to 0 and becomes 1.
QFont fontOf(const Stage& stage, const std::string& name, double size)
{
    QFont font = stage.fonts().font(name, size);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    return font;
}

// A line edit with its frame: the text, stars for a secure field, or the placeholder in grey.
void paintField(QPainter& painter, const Stage& stage, const TextField& field)
{
    const QRectF box = rectOf(field);
    if (field.hasBackground()) {
        painter.setPen(QPen(QColor(170, 170, 170), 0.8));
        painter.setBrush(field.isEnabled() ? QColor(255, 255, 255) : QColor(240, 240, 240));
        painter.drawRoundedRect(box, 3, 3);
    }
    // Emptiness is decided on the real text, so an empty secure field shows its placeholder
    // readable and not as stars.
    const bool empty = field.text().empty();
    const std::string shown = empty              ? field.placeholder()
                              : field.isSecure() ? std::string(field.text().size(), '*')
                                                 : field.text();
    const Color& c = field.textColor();
    // The field's own colour applies to entered text only; a placeholder is grey whatever that
    // colour is.
    painter.setPen(empty ? QColor(150, 150, 150)
                         : QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)));
    painter.setFont(fontOf(stage, field.fontName(), field.fontSize()));
    // Insets the text by 5 units on the left and right so it keeps clear of the frame.
    painter.drawText(box.adjusted(5, 0, -5, 0), alignmentOf(field.align()) | Qt::AlignVCenter,
                     QString::fromStdString(shown));
}

// A text browser: the page's text as it reads, in the view's place.
void paintWebView(QPainter& painter, const Stage& stage, const WebView& view)
{
    const QRectF box = rectOf(view);
    if (view.hasBackground())
        painter.fillRect(box, QColor(255, 255, 255));
    painter.setPen(QColor(30, 30, 30));
    painter.setFont(fontOf(stage, {}, 11));
    // A view that is not loaded shows its error message where the page text would be.
    const std::string text = view.isLoaded() ? view.plainText() : view.errorMessage();
    painter.drawText(box.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(text));
}

// Dims the whole area and centres a dark box with an open ring. For an area of 320 by 480 the side
// is 32, so the box measures 64 by 64 and the ring 32 by 32.
void paintActivity(QPainter& painter, const QRectF& area)
{
    painter.fillRect(area, QColor(0, 0, 0, 90));
    const double side = std::max(24.0, std::min(area.width(), area.height()) / 10);
    const QRectF box(area.center().x() - side, area.center().y() - side, 2 * side, 2 * side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30, 200));
    painter.drawRoundedRect(box, side / 3, side / 3);
    painter.setPen(QPen(Qt::white, side / 6, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, so this spans three quarters of a circle.
    painter.drawArc(box.adjusted(side / 2, side / 2, -side / 2, -side / 2), 0, 270 * 16);
}

// Sits 4 units in from the top right corner: in an area from 0 to 320 the disc spans 304 to 316.
void paintNetworkActivity(QPainter& painter, const QRectF& area)
{
    constexpr double side = 12;
    const QRectF box(area.right() - side - 4, area.top() + 4, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30, 170));
    painter.drawEllipse(box);
    painter.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(box.adjusted(2.5, 2.5, -2.5, -2.5), 0, 270 * 16);
}

// The alert's panel over a dimmed cover: title, message, then its buttons side by side (stacked
// beyond two).
void paintAlert(QPainter& painter, const Stage& stage, const QRectF& area, const Alert& alert)
{
    painter.fillRect(area, QColor(0, 0, 0, 100));
    // Leaves at least 20 units free on both sides of a narrow area: 300 wide gives a panel of 260,
    // while 320 already allows the full 270.
    const double width = std::min(270.0, area.width() - 40);
    const double inner = width - 24;
    const QFont bold = [&] {
        QFont f = fontOf(stage, {}, 14);
        f.setBold(true);
        return f;
    }();
    const QFont regular = fontOf(stage, {}, 13);
    const int wrap = Qt::AlignHCenter | Qt::TextWordWrap;
    const QString title = QString::fromStdString(alert.title);
    const QString message = QString::fromStdString(alert.message);
    // Measured with the same font, width and wrap flags as the drawing below, so the panel's
    // height matches the lines really drawn. Change both together.
    const double titleHeight =
        QFontMetricsF(bold).boundingRect(QRectF(0, 0, inner, 1000), wrap, title).height();
    const double messageHeight =
        QFontMetricsF(regular).boundingRect(QRectF(0, 0, inner, 1000), wrap, message).height();
    constexpr double ButtonHeight = 30;
    const bool stacked = alert.buttons.size() > 2;
    const double buttonsHeight = stacked ? double(alert.buttons.size()) * (ButtonHeight + 6)
                                         : (alert.buttons.empty() ? 0 : ButtonHeight);
    // Must add up the same gaps that y steps through below. A title of 17, a message of 32 and two
    // buttons give 12 + 17 + 6 + 32 + 12 + 30 + 12 = 121.
    const double height = 12 + titleHeight + 6 + messageHeight + 12 + buttonsHeight + 12;
    const QRectF panel(area.center().x() - width / 2, area.center().y() - height / 2, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(246, 246, 246));
    painter.drawRoundedRect(panel, 12, 12);

    double y = panel.top() + 12;
    painter.setPen(QColor(0, 0, 0));
    painter.setFont(bold);
    painter.drawText(QRectF(panel.left() + 12, y, inner, titleHeight), wrap, title);
    y += titleHeight + 6;
    painter.setFont(regular);
    painter.drawText(QRectF(panel.left() + 12, y, inner, messageHeight), wrap, message);
    y += messageHeight + 12;
    // At least 1, so an alert without buttons does not divide by zero.
    const double count = double(std::max<std::size_t>(1, alert.buttons.size()));
    // Side by side, the buttons share the inner width less the gaps of 8: with an inner width of
    // 246, two buttons get (246 - 8) / 2 = 119 each.
    const double buttonWidth = stacked ? inner : (inner - 8 * (count - 1)) / count;
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        const double x = stacked ? panel.left() + 12 : panel.left() + 12 + double(i) * (buttonWidth + 8);
        const QRectF button(x, y, buttonWidth, ButtonHeight);
        painter.setPen(QPen(QColor(180, 180, 180), 0.8));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRoundedRect(button, 4, 4);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(button, Qt::AlignCenter, QString::fromStdString(alert.buttons[i]));
        // Only stacked buttons move down; those in a row keep y and differ in x.
        if (stacked)
            y += ButtonHeight + 6;
    }
}

} // namespace

void paintNatives(QImage& frame, const NativeLayer& natives)
{
    const Stage& stage = natives.stage();
    const Bounds visible = stage.visibleArea();
    // A null image cannot be painted on, and the visible width is the divisor of the scale below.
    if (frame.isNull() || visible.width <= 0)
        return;
    QPainter painter(&frame);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The stage's own mapping of content units to the frame's pixels.
    const double scale = frame.width() / visible.width;
    // Points are translated first and scaled second, although the calls read the other way round.
    // With a frame 640 pixels wide and a visible area 320 wide starting at x = -20, the scale is 2
    // and content x = 0 lands on pixel 40.
    painter.scale(scale, scale);
    painter.translate(-visible.x, -visible.y);
    const QRectF area(visible.x, visible.y, visible.width, visible.height);

    // The order of painting is the stacking order: fields cover web views, the activity cover dims
    // both along with the network indicator, and the alert lies over everything.
    for (const WebView* view : natives.webViews())
        if (view->isShown())
            paintWebView(painter, stage, *view);
    for (const TextField* field : natives.textFields())
        if (field->isShown())
            paintField(painter, stage, *field);
    if (natives.isNetworkActivityIndicatorShown())
        paintNetworkActivity(painter, area);
    if (natives.isActivityIndicatorShown())
        paintActivity(painter, area);
    if (const Alert* alert = natives.topAlert())
        paintAlert(painter, stage, area, *alert);
}

} // namespace velmora::engine
