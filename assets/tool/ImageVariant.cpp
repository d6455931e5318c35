// SPDX-License-Identifier: MIT
#include "assets/tool/ImageVariant.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::assets {

std::span<const ImageVariant> imageVariants() {
    // The app picks a variant by the device's content scale (the base file from 1.9, "-hd" from 2.8,
    // "-hdpi" from 1.4, "-sd" from 1.1); each is drawn at the usual scale of the devices in its range.
    static const std::array<ImageVariant, 4> variants{{
        {"", 2.0},
        {"-hd", 3.0},
        {"-hdpi", 1.5},
        {"-sd", 1.25},
    }};
    return variants;
}

std::string variantFileName(const std::string& fileName, const std::string& suffix) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName + suffix;
    return fileName.substr(0, dot) + suffix + fileName.substr(dot);
}

int pixelLength(double contentLength, double scale) {
    return std::max(1, static_cast<int>(std::lround(contentLength * scale)));
}

} // namespace velmora::assets
