// SPDX-License-Identifier: MIT
#include "engine/display/ImageLoader.h"

#include <QImageReader>
#include <QString>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

namespace velmora::engine {

namespace {

// The size in a PNG file's header, read without Qt's image plugins, whose loading would otherwise be
// the first thing start-up pays for; nothing for a file that is not a PNG.
std::optional<QSize> pngSize(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    // A file shorter than these 24 bytes fails the read and counts as not a PNG.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header, signature, sizeof signature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Joins four bytes, highest first: 0, 0, 1, 0 gives 256. A value with its top bit set turns
    // negative and is rejected by the size check below.
    const auto big = [&](int at) {
        return int((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
    };
    const QSize size(big(16), big(20));
    return size.isValid() && !size.isEmpty() ? std::optional<QSize>(size) : std::nullopt;
}

} // namespace

ImageLoader::ImageLoader(std::filesystem::path root, double contentScale)
    : m_root(std::move(root))
    , m_contentScale(contentScale)
{
}

void ImageLoader::setRoot(std::filesystem::path root)
{
    m_root = std::move(root);
    // A new cache rather than an emptied one: picture files handed out earlier still share the old
    // one and can go on using it.
    m_cache = std::make_shared<PictureCache>();
}

void ImageLoader::setContentScale(double scale)
{
    m_contentScale = scale;
}

std::filesystem::path ImageLoader::resolve(const std::string& path) const
{
    const std::filesystem::path p(path);
    // With an empty root, relative paths are left as they are, relative to the working directory.
    return p.is_absolute() || m_root.empty() ? p : m_root / p;
}

ImageVariants::Choice ImageLoader::choose(const std::string& path) const
{
    // The variants are tested through resolve(), but the chosen path comes back unresolved, so
    // callers resolve it again before opening it. The error code keeps a failing file check from
    // throwing; such a variant counts as absent.
    return ImageVariants::choose(path, m_contentScale, [this](const std::string& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(resolve(p), ec);
    });
}

PictureFile ImageLoader::find(const std::string& path, std::string* error)
{
    const ImageVariants::Choice choice = choose(path);
    // From here on the file is known by its resolved path, which later changes of the root don't
    // affect.
    const std::string file = resolve(choice.path).string();
    // The header alone: the size, and whether the file is a picture at all.
    if (const auto png = pngSize(file))
        return PictureFile(m_cache, file, choice.density, png->width(), png->height());
    // Reached by other formats and by PNG headers that gave no usable size; the reader then
    // supplies either the size or the error message.
    QImageReader reader(QString::fromStdString(file));
    const QSize size = reader.size();
    if (!size.isValid()) {
        if (error)
            *error = "cannot read the picture " + file + ": " + reader.errorString().toStdString();
        return {};
    }
    return PictureFile(m_cache, file, choice.density, size.width(), size.height());
}

PictureFile ImageLoader::find(const std::string& path, double width, double height, std::string* error)
{
    PictureFile file = find(path, error);
    // The shown size in device pixels: 100 units at a content scale of 1.5 are 150 pixels.
    const QSize shown(static_cast<int>(std::lround(width * m_contentScale)),
                      static_cast<int>(std::lround(height * m_contentScale)));
    // A size that rounds to 0 in either direction sets no target, and the file keeps its full
    // resolution.
    if (!file.isNull() && !shown.isEmpty())
        file.fitInto(shown);
    return file;
}

// Goes to the cache for the decoded picture at once, unlike find(), which leaves decoding to the
// returned file.
std::shared_ptr<const Picture> ImageLoader::load(const std::string& path, std::string* error)
{
    const ImageVariants::Choice choice = choose(path);
    return loadExact(choice.path, choice.density, error);
}

std::shared_ptr<const Picture> ImageLoader::loadExact(const std::string& path, double density,
                                                      std::string* error)
{
    return m_cache->get(resolve(path).string(), density, error);
}

} // namespace velmora::engine
