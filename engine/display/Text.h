// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

#include <QFont>

#include <memory>
#include <string>
#include <vector>

class QTextLayout;

namespace velmora::engine {

class FontRegistry;

enum class TextAlign { Left, Center, Right };

/// A UTF-8 text in one font, size and colour (the fill colour, black by default).
///
/// Without a wrap width the text keeps its lines (broken only at "\n") and is as wide as its widest
/// line; with one it wraps at word boundaries (inside words that do not fit) and is that wide. With
/// a maximum height only the whole lines that fit are shown and the text is that high; without one
/// it is as high as its lines. Lines align left, centred or right within the width.
class Text : public DisplayObject {
public:
    Text(const FontRegistry& fonts, std::string text, const std::string& fontName, double size);
    ~Text() override;

    std::string kind() const override { return "text"; }
    std::string text() const override { return m_text; }
    void setText(std::string text);

    void setFont(const FontRegistry& fonts, const std::string& fontName, double size);
    const QFont& font() const { return m_font; }
    double fontSize() const { return m_size; }

    TextAlign align() const { return m_align; }
    void setAlign(TextAlign align) { m_align = align; }
    /// 0: no wrapping.
    double wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double width);
    /// 0: as high as the lines need.
    double maxHeight() const { return m_maxHeight; }
    void setMaxHeight(double height);

    /// The lines shown, after wrapping and cutting.
    std::vector<std::string> lines() const;

    double width() const override;
    double height() const override;
    /// A text is sized by its content: use setWrapWidth() and setMaxHeight().
    void setWidth(double) override {}
    void setHeight(double) override {}

protected:
    void paint(QPainter& painter) const override;

private:
    struct Layout;
    const Layout& layout() const;
    void invalidate();

    std::string m_text;
    QFont m_font;
    double m_size;
    TextAlign m_align = TextAlign::Left;
    double m_wrapWidth = 0;
    double m_maxHeight = 0;
    mutable std::unique_ptr<Layout> m_layout;
};

} // namespace velmora::engine
