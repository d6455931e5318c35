// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Picture.h"

#include <QSize>

#include <map>
#include <memory>
#include <string>

namespace velmora::engine {

/// Decoded pictures by file and density, shared for as long as one user holds them: a picture that
/// nobody shows any more is freed, and decoded again when it is shown again.
class PictureCache {
public:
    /// The picture of a file at a density, decoding it unless it is held already; nullptr with a
    /// message in `error` when it cannot be decoded. With a size, the file is decoded down to that many
    /// pixels, keeping its natural size in units (its density grows to match).
    std::shared_ptr<const Picture> get(const std::string& file, double density, std::string* error = nullptr,
                                       QSize decodedSize = {});

private:
    std::map<std::string, std::weak_ptr<const Picture>> m_pictures;
};

/// A picture file that has been found and measured (its header read) but not decoded: the pixels are
/// decoded on first use, through the cache it came from, so that nothing is decoded before a frame
/// shows it and every user of the same file shares one copy.
class PictureFile {
public:
    PictureFile() = default;
    PictureFile(std::shared_ptr<PictureCache> cache, std::string file, double density, int pixelWidth,
                int pixelHeight);

    bool isNull() const { return !m_cache; }
    const std::string& file() const { return m_file; }
    double density() const { return m_density; }
    int pixelWidth() const { return m_pixelWidth; }
    double contentWidth() const { return m_pixelWidth / m_density; }
    double contentHeight() const { return m_pixelHeight / m_density; }

    /// The decoded pixels, shared with every other holder; the caller keeps them alive. nullptr with
    /// a message in `error` when the file cannot be decoded.
    std::shared_ptr<const Picture> decode(std::string* error = nullptr) const;
    /// Decodes at most `size` pixels, when the file holds more in both directions: a picture shown
    /// smaller than its file. A file no larger is decoded whole, shared with its other users.
    void fitInto(QSize size);

private:
    std::shared_ptr<PictureCache> m_cache;
    std::string m_file;
    double m_density = 1;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    QSize m_fitted; // empty: the file's own size
};

} // namespace velmora::engine
