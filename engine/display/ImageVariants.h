// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::engine {

/// One variant of a picture file: the suffix its file name carries before the extension, the
/// smallest content scale (device pixels per content unit) that picks it, and its density (pixels
/// per content unit), at which the asset pipeline renders it.
struct ImageVariant {
    std::string_view suffix;
    double minScale;
    double density;
};

/// The rule that picks a picture file by the device's content scale.
///
///   suffix    picked from scale   density
///   "-hd"     2.8                 3
///   ""        1.9                 2
///   "-hdpi"   1.4                 1.5
///   "-sd"     1.1                 1.25
///
/// The variant with the largest minimum scale not above the device's scale is used; below 1.1 the
/// file without suffix is used. When the chosen variant's file is missing, the file without suffix
/// is used. A picture shown at its natural size is its pixel size divided by its density.
class ImageVariants {
public:
    static constexpr std::array<ImageVariant, 4> Table{{
        {"-hd", 2.8, 3.0},
        {"", 1.9, 2.0},
        {"-hdpi", 1.4, 1.5},
        {"-sd", 1.1, 1.25},
    }};

    /// The variant for a content scale.
    static const ImageVariant& forScale(double contentScale);
    /// "graphics/a.png" with "-hd" gives "graphics/a-hd.png"; a name without extension gets the suffix
    /// at its end.
    static std::string withSuffix(const std::string& path, std::string_view suffix);

    struct Choice {
        std::string path;
        double density;
    };
    /// The file to load for `path` at a content scale, given a test for existing files.
    static Choice choose(const std::string& path, double contentScale,
                         const std::function<bool(const std::string&)>& exists);
};

} // namespace velmora::engine
