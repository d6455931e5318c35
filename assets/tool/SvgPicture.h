// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QSvgRenderer;

namespace velmora::assets {

/// One SVG source. Its view box gives the picture's size in content units, fractions included
/// (a popup frame of 274 × 129.5); rendering scales that box to the requested pixels.
class SvgPicture {
public:
    /// Loads the file; isValid() is false, with error() saying why, when it cannot be read or has no
    /// usable view box.
    explicit SvgPicture(const QString& path);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& path() const { return m_path; }
    QSizeF contentSize() const { return m_contentSize; }

    /// Draws the picture into a rectangle of the painter's device.
    void render(QPainter& painter, const QRectF& target) const;
    /// A transparent image of the picture at a scale (pixels per content unit).
    QImage toImage(double scale) const;

private:
    QString m_path;
    QString m_error;
    QSizeF m_contentSize;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

} // namespace velmora::assets
