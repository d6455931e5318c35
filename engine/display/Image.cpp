// SPDX-License-Identifier: MIT
#include "engine/display/Image.h"

#include "engine/display/ImageLoader.h"
#include "engine/display/PixelDraw.h"

#include <QPainter>

namespace velmora::engine {

Image::Image(std::shared_ptr<const Picture> picture)
    : m_picture(std::move(picture))
{
    if (m_picture)
        setSize(m_picture->contentWidth(), m_picture->contentHeight());
}

Image::Image(std::shared_ptr<const Picture> picture, double width, double height)
    : m_picture(std::move(picture))
{
    setSize(width, height);
}

// Only measures the file; the size is known for layout while the pixels wait for picture(). On
// failure the size stays 0 × 0 and m_error holds the reason.
Image::Image(ImageLoader& loader, const std::string& path)
    : m_file(loader.find(path, &m_error))
{
    if (!m_file.isNull())
        setSize(m_file.contentWidth(), m_file.contentHeight());
}

Image::Image(ImageLoader& loader, const std::string& path, double width, double height)
    : m_file(loader.find(path, width, height, &m_error))
{
    // Set even when the file wasn't found, so the object keeps its requested box.
    setSize(width, height);
}

const Picture* Image::picture() const
{
    if (!m_picture && !m_file.isNull()) {
        m_picture = m_file.decode(&m_error);
        // Dropped whether or not decoding worked: a failed picture isn't tried again on each
        // frame, and isValid() then turns false.
        m_file = {};
    }
    return m_picture.get();
}

void Image::paint(QPainter& painter) const
{
    if (const Picture* p = picture())
        drawPixels(painter, localBox(), p->pixels);
}

} // namespace velmora::engine
