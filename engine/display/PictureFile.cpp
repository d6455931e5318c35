// SPDX-License-Identifier: MIT
#include "engine/display/PictureFile.h"

#include <QImageReader>
#include <QString>

namespace velmora::engine {

std::shared_ptr<const Picture> PictureCache::get(const std::string& file, double density, std::string* error,
                                                 QSize decodedSize)
{
    std::string key = file + '@' + std::to_string(density);
    if (!decodedSize.isEmpty())
        key += '#' + std::to_string(decodedSize.width()) + 'x' + std::to_string(decodedSize.height());
    if (auto it = m_pictures.find(key); it != m_pictures.end())
        if (auto shared = it->second.lock())
            return shared;

    QImageReader reader(QString::fromStdString(file));
    const QImage pixels = reader.read();
    if (pixels.isNull()) {
        if (error)
            *error = "cannot read the picture " + file + ": " + reader.errorString().toStdString();
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Scaled after the whole decode: the reader's own scaling of a PNG takes twice as long as the decode
    // and this scaling together (a launch picture: some 25 ms against 12 ms), before the first frame.
    if (!decodedSize.isEmpty()) {
        const int fileWidth = picture->pixels.width();
        picture->pixels =
            picture->pixels.scaled(decodedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        density = density * picture->pixels.width() / fileWidth;
    }
    picture->density = density;
    picture->file = file;
    // Entries of pictures freed meanwhile go as new ones come, so the table stays as small as what is shown.
    std::erase_if(m_pictures, [](const auto& entry) { return entry.second.expired(); });
    m_pictures[key] = picture;
    return picture;
}

PictureFile::PictureFile(std::shared_ptr<PictureCache> cache, std::string file, double density,
                         int pixelWidth, int pixelHeight)
    : m_cache(std::move(cache))
    , m_file(std::move(file))
    , m_density(density)
    , m_pixelWidth(pixelWidth)
    , m_pixelHeight(pixelHeight)
{
}

std::shared_ptr<const Picture> PictureFile::decode(std::string* error) const
{
    if (!m_cache) {
        if (error)
            *error = "no picture file";
        return nullptr;
    }
    return m_cache->get(m_file, m_density, error, m_fitted);
}

void PictureFile::fitInto(QSize size)
{
    m_fitted = size.width() < m_pixelWidth && size.height() < m_pixelHeight ? size : QSize();
}

} // namespace velmora::engine
