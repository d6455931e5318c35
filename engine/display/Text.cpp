// SPDX-License-Identifier: MIT
#include "engine/display/Text.h"

#include "engine/display/FontRegistry.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace velmora::engine {

// Lays a text out with QTextLayout on first need and keeps the result. Changing the text, font,
// wrap width or maximum height calls invalidate(), and the next use of layout() builds it anew.
// width(), height(), lines() and paint() read the same layout, so measured and drawn lines agree.
// Alignment enters only in paint(), so changing it leaves the layout valid.
struct Text::Layout {
    QTextLayout layout;
    int shownLines = 0;
    double width = 0;
    double height = 0;
};

namespace {
// The 72 dpi device every text is laid out on (see FontRegistry::font).
const QPaintDevice* referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}
} // namespace

Text::Text(const FontRegistry& fonts, std::string text, const std::string& fontName, double size)
    : m_text(std::move(text))
    , m_font(fonts.font(fontName, size))
    , m_size(size)
{
    setFillColor({0, 0, 0, 1});
}

Text::~Text() = default;

void Text::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    invalidate();
}

void Text::setFont(const FontRegistry& fonts, const std::string& fontName, double size)
{
    m_font = fonts.font(fontName, size);
    m_size = size;
    invalidate();
}

void Text::setWrapWidth(double width)
{
    m_wrapWidth = std::max(0.0, width);
    invalidate();
}

void Text::setMaxHeight(double height)
{
    m_maxHeight = std::max(0.0, height);
    invalidate();
}

void Text::invalidate()
{
    m_layout.reset();
}

const Text::Layout& Text::layout() const
{
    if (m_layout)
        return *m_layout;
    auto l = std::make_unique<Layout>();
    QString text = QString::fromStdString(m_text);
    // QTextLayout breaks lines at the Unicode line separator, not at a newline character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    l->layout.setText(text);
    l->layout.setFont(QFont(m_font, referenceDevice()));
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(m_wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    l->layout.setTextOption(option);

    l->layout.beginLayout();
    double y = 0;
    double widest = 0;
    for (;;) {
        QTextLine line = l->layout.createLine();
        if (!line.isValid())
            break;
        // Without wrapping the width is practically unlimited, so only separators end a line.
        line.setLineWidth(m_wrapWidth > 0 ? m_wrapWidth : 1e9);
        line.setPosition(QPointF(0, y));
        const double lineHeight = line.height();
        if (m_maxHeight > 0 && y + lineHeight > m_maxHeight + 1e-6)
            break;
        y += lineHeight;
        widest = std::max(widest, line.naturalTextWidth());
        ++l->shownLines;
    }
    l->layout.endLayout();
    l->width = m_wrapWidth > 0 ? m_wrapWidth : std::ceil(widest);
    l->height = m_maxHeight > 0 ? m_maxHeight : y;
    m_layout = std::move(l);
    return *m_layout;
}

std::vector<std::string> Text::lines() const
{
    const Layout& l = layout();
    const QString text = l.layout.text();
    std::vector<std::string> out;
    for (int i = 0; i < l.shownLines; ++i) {
        const QTextLine line = l.layout.lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        // A line's range includes the blanks or separator it broke at. A blank line becomes an
        // empty string but stays in the list.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        out.push_back(part.toStdString());
    }
    return out;
}

double Text::width() const
{
    return layout().width;
}
double Text::height() const
{
    return layout().height;
}

void Text::paint(QPainter& painter) const
{
    const Layout& l = layout();
    const QRectF box = localBox();
    painter.setPen(toQColor(fillColor()));
    for (int i = 0; i < l.shownLines; ++i) {
        const QTextLine line = l.layout.lineAt(i);
        const double free = l.width - line.naturalTextWidth();
        double dx = 0;
        if (m_align == TextAlign::Center)
            dx = free / 2;
        else if (m_align == TextAlign::Right)
            dx = free;
        // QTextLine adds its own position to this point, so the y set in layout() mustn't be added
        // again.
        line.draw(&painter, QPointF(box.x() + dx, box.y()));
    }
}

} // namespace velmora::engine
