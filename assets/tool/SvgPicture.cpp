// SPDX-License-Identifier: MIT
#include "assets/tool/SvgPicture.h"

#include "assets/tool/ImageVariant.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace velmora::assets {

// Loads an SVG once and draws it at whatever size is asked for. The constructor stops at the first
// problem and records it in m_error. Check isValid() before drawing, because neither render nor
// toImage does. toImage turns the content size into whole pixels and draws through render.
SvgPicture::SvgPicture(const QString& path)
    : m_path(path)
    , m_renderer(std::make_unique<QSvgRenderer>()) {
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("%1: no such file").arg(path);
        return;
    }
    if (!m_renderer->load(path)) {
        m_error = QStringLiteral("%1: not a readable SVG file").arg(path);
        return;
    }
    m_contentSize = m_renderer->viewBoxF().size();
    if (m_contentSize.width() <= 0 || m_contentSize.height() <= 0)
        m_error = QStringLiteral("%1: needs a view box with a positive width and height").arg(path);
}

// Defined here because the header only forward-declares QSvgRenderer, and unique_ptr needs the
// complete type to delete it.
SvgPicture::~SvgPicture() = default;

void SvgPicture::render(QPainter& painter, const QRectF& target) const {
    m_renderer->render(&painter, target);
}

QImage SvgPicture::toImage(double scale) const {
    const int width = pixelLength(m_contentSize.width(), scale);
    const int height = pixelLength(m_contentSize.height(), scale);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialized pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    // The target is the rounded size: a height of 129.5 at scale 1.25 is 161.875, stretched over
    // 162 pixels so that the view box reaches the edge.
    render(painter, QRectF(0, 0, width, height));
    return image;
}

} // namespace velmora::assets
