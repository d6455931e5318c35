// SPDX-License-Identifier: MIT
#include "engine/display/ImageLoader.h"

#include "engine/display/ImageVariants.h"

#include <QImageReader>
#include <QString>

namespace velmora::engine {

ImageLoader::ImageLoader(std::filesystem::path root, double contentScale)
    : m_root(std::move(root))
    , m_contentScale(contentScale)
{}

void ImageLoader::setRoot(std::filesystem::path root)
{
    m_root = std::move(root);
    m_cache.clear();
}

void ImageLoader::setContentScale(double scale)
{
    m_contentScale = scale;
}

std::filesystem::path ImageLoader::resolve(const std::string& path) const
{
    const std::filesystem::path p(path);
    return p.is_absolute() || m_root.empty() ? p : m_root / p;
}

std::shared_ptr<const Picture> ImageLoader::load(const std::string& path, std::string* error)
{
    const ImageVariants::Choice choice =
        ImageVariants::choose(path, m_contentScale, [this](const std::string& p) {
            std::error_code ec;
            return std::filesystem::is_regular_file(resolve(p), ec);
        });
    return loadExact(choice.path, choice.density, error);
}

std::shared_ptr<const Picture> ImageLoader::loadExact(const std::string& path, double density,
                                                      std::string* error)
{
    const std::string file = resolve(path).string();
    const std::string key = file + '@' + std::to_string(density);
    if (auto it = m_cache.find(key); it != m_cache.end())
        if (auto shared = it->second.lock())
            return shared;

    QImageReader reader(QString::fromStdString(file));
    QImage pixels = reader.read();
    if (pixels.isNull()) {
        if (error)
            *error = "cannot read the picture " + file + ": " + reader.errorString().toStdString();
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture->density = density;
    picture->file = file;
    m_cache[key] = picture;
    return picture;
}

} // namespace velmora::engine
