// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>

namespace velmora::assets {

/// One rendered variant of a picture: the suffix its file names carry before the extension and the
/// number of pixels per content unit it is rendered at.
struct ImageVariant {
    std::string suffix;
    double scale;
};

/// The variants every picture is rendered into, the base file first.
std::span<const ImageVariant> imageVariants();

/// "large/top-bar.jpg" with suffix "-hd" gives "large/top-bar-hd.jpg".
std::string variantFileName(const std::string& fileName, const std::string& suffix);

/// Pixels for a length in content units at a scale, rounded to the nearest whole pixel (at least 1).
int pixelLength(double contentLength, double scale);

} // namespace velmora::assets
