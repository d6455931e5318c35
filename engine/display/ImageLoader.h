// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Picture.h"
#include "engine/display/PictureFile.h"
#include "engine/display/ImageVariants.h"

#include <filesystem>
#include <memory>
#include <string>

namespace velmora::engine {

/// Loads picture files for display objects: resolves relative paths against the resource folder,
/// picks the file variant for the content scale (see ImageVariants) and shares the decoded pixels of
/// a file between every object that shows it, for as long as one does. find() measures a file without
/// decoding it, so that display objects decode their pixels only when a frame first shows them. A
/// picture found for a size smaller than its file is decoded at that size on the device, so that it
/// costs the memory it shows and paints as a plain copy of its pixels.
class ImageLoader {
public:
    explicit ImageLoader(std::filesystem::path root = {}, double contentScale = 1);

    const std::filesystem::path& root() const { return m_root; }
    void setRoot(std::filesystem::path root);
    double contentScale() const { return m_contentScale; }
    /// Later loads pick their variant for this scale; pictures already shown keep theirs.
    void setContentScale(double scale);

    /// A path as the loader reads it: relative paths lie below the root.
    std::filesystem::path resolve(const std::string& path) const;

    /// The variant of a path for the content scale, measured but not decoded; a null file with a
    /// message in `error` when no variant can be read.
    PictureFile find(const std::string& path, std::string* error = nullptr);
    /// The same for a picture shown at width × height content units: a file larger than that at the
    /// content scale will decode down to it, keeping its natural size in units.
    PictureFile find(const std::string& path, double width, double height, std::string* error = nullptr);
    /// The picture for a path, or nullptr with a message in `error` when no variant can be read.
    std::shared_ptr<const Picture> load(const std::string& path, std::string* error = nullptr);
    /// The same, reading the file as it is named, at the given density (no variant is picked).
    std::shared_ptr<const Picture> loadExact(const std::string& path, double density,
                                             std::string* error = nullptr);

private:
    std::filesystem::path m_root;
    double m_contentScale;
    // Shared with the picture files handed out, which may outlive the loader.
    std::shared_ptr<PictureCache> m_cache = std::make_shared<PictureCache>();

    ImageVariants::Choice choose(const std::string& path) const;
};

} // namespace velmora::engine
