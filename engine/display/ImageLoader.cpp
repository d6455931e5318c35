// SPDX-License-Identifier: MIT
#include "engine/display/ImageLoader.h"

#include "engine/display/ImageVariants.h"

#include <QImageReader>
#include <QString>

#include <cmath>

namespace velmora::engine {

ImageLoader::ImageLoader(std::filesystem::path root, double contentScale)
    : m_root(std::move(root))
    , m_contentScale(contentScale)
{
}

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

ImageVariants::Choice ImageLoader::choose(const std::string& path) const
{
    return ImageVariants::choose(path, m_contentScale, [this](const std::string& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(resolve(p), ec);
    });
}

std::shared_ptr<const Picture> ImageLoader::load(const std::string& path, std::string* error)
{
    const ImageVariants::Choice choice = choose(path);
    return loadExact(choice.path, choice.density, error);
}

std::shared_ptr<const Picture> ImageLoader::load(const std::string& path, double width, double height,
                                                 std::string* error)
{
    const ImageVariants::Choice choice = choose(path);
    const QSize shown(static_cast<int>(std::lround(width * m_contentScale)),
                      static_cast<int>(std::lround(height * m_contentScale)));
    return decode(choice.path, choice.density, shown.isEmpty() ? QSize() : shown, error);
}

std::shared_ptr<const Picture> ImageLoader::loadExact(const std::string& path, double density,
                                                      std::string* error)
{
    return decode(path, density, QSize(), error);
}

std::shared_ptr<const Picture> ImageLoader::decode(const std::string& path, double density, QSize shownSize,
                                                   std::string* error)
{
    const std::string file = resolve(path).string();
    const std::string whole = file + '@' + std::to_string(density);
    const std::string asked = shownSize.isEmpty() ? whole
                                                  : whole + '#' + std::to_string(shownSize.width()) + 'x' +
                                                        std::to_string(shownSize.height());
    const auto cached = [this](const std::string& key) -> std::shared_ptr<const Picture> {
        const auto it = m_cache.find(key);
        return it == m_cache.end() ? nullptr : it->second.lock();
    };
    if (auto shared = cached(asked))
        return shared;

    QImageReader reader(QString::fromStdString(file));
    // A file no larger than it shows is the same picture at every size: its whole decode serves all.
    const QSize fileSize = reader.size();
    if (!fileSize.isValid() || shownSize.width() >= fileSize.width() ||
        shownSize.height() >= fileSize.height())
        shownSize = QSize();
    const std::string& key = shownSize.isEmpty() ? whole : asked;
    if (key != asked)
        if (auto shared = cached(key)) {
            m_cache[asked] = shared;
            return shared;
        }

    if (!shownSize.isEmpty())
        reader.setScaledSize(shownSize);
    QImage pixels = reader.read();
    if (pixels.isNull()) {
        if (error)
            *error = "cannot read the picture " + file + ": " + reader.errorString().toStdString();
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Decoded smaller, the picture keeps its natural size in units: the file's at the file's density.
    picture->density = shownSize.isEmpty() ? density : density * pixels.width() / fileSize.width();
    picture->file = file;
    m_cache[key] = picture;
    m_cache[asked] = picture;
    return picture;
}

} // namespace velmora::engine
