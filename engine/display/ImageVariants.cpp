// SPDX-License-Identifier: MIT
#include "engine/display/ImageVariants.h"

namespace velmora::engine {

// Picks a picture file by content scale: choose() takes a variant from forScale(), builds its name
// with withSuffix() and keeps it only if the caller's test finds the file.
const ImageVariant& ImageVariants::forScale(double contentScale)
{
    // Relies on Table running from the largest minScale down: 2.0 fails 2.8 and stops at 1.9.
    for (const ImageVariant& v : Table)
        if (contentScale >= v.minScale)
            return v;
    return Table[1]; // the file without suffix
}

std::string ImageVariants::withSuffix(const std::string& path, std::string_view suffix)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "a.b/c" counts as having no
    // extension.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension)
        return path + std::string(suffix);
    return path.substr(0, dot) + std::string(suffix) + path.substr(dot);
}

ImageVariants::Choice ImageVariants::choose(const std::string& path, double contentScale,
                                            const std::function<bool(const std::string&)>& exists)
{
    const ImageVariant& variant = forScale(contentScale);
    if (!variant.suffix.empty()) {
        std::string candidate = withSuffix(path, variant.suffix);
        if (exists(candidate))
            return {std::move(candidate), variant.density};
    }
    return {path, Table[1].density};
}

} // namespace velmora::engine
