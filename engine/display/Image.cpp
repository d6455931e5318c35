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

Image::Image(ImageLoader& loader, const std::string& path)
    : m_picture(loader.load(path, &m_error))
{
    if (m_picture)
        setSize(m_picture->contentWidth(), m_picture->contentHeight());
}

Image::Image(ImageLoader& loader, const std::string& path, double width, double height)
    : m_picture(loader.load(path, width, height, &m_error))
{
    setSize(width, height);
}

void Image::paint(QPainter& painter) const
{
    if (m_picture)
        drawPixels(painter, localBox(), m_picture->pixels);
}

} // namespace velmora::engine
