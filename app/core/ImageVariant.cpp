// SPDX-License-Identifier: MIT
#include "app/core/ImageVariant.h"

namespace velmora::app {

// Picks a picture's file name for the screen's content scale by inserting the matching suffix into
// the path.
std::string imageVariantSuffix(double contentScale)
{
    struct Variant {
        const char* suffix;
        double minimumScale;
    };
    static constexpr Variant variants[] = {{"-hd", 2.8}, {"", 1.9}, {"-hdpi", 1.4}, {"-sd", 1.1}};
    // The thresholds fall, so the first match is the highest one reached: 2.0 misses 2.8, meets
    // 1.9 and gets no suffix.
    for (const Variant& v : variants)
        if (contentScale >= v.minimumScale)
            return v.suffix;
    return {};
}

std::string imageVariantPath(const std::string& path, double contentScale)
{
    const std::string suffix = imageVariantSuffix(contentScale);
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/pic" becomes "a.b/pic-hd".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension)
        return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

} // namespace velmora::app
