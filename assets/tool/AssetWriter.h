// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace velmora::assets {

/// Writes the app's pictures from their SVG sources, every image variant of each.
/// Each operation returns an empty text on success, else what went wrong; files that were already
/// complete are never left half written.
class AssetWriter {
public:
    /// Renders one picture to `target` ("…/graphics/large/top-bar.jpg") and its variants. The
    /// target's extension picks the format; a JPEG gets a white ground, having no transparency.
    static QString renderPicture(const QString& svgPath, const QString& target);

    /// Packs the SVG files into the sheet `name` in `directory`: "<name>.png" and its variants, and
    /// the frame table "<name>.json". Each file is one frame, named after it without ".svg"; sizes
    /// must be whole content units. Animation sheets ("animation_…") index their frames as ".gif".
    static QString packSheet(const QString& name, const QStringList& svgPaths, const QString& directory);

    /// A page per `pageHeight` pixels showing every picture with its name and size over a chequered
    /// ground, for looking at the whole set at once: "<prefix>-1.png", "<prefix>-2.png", …
    static QString renderContactSheet(const QStringList& svgPaths, const QString& prefix, double scale,
                                      int pageWidth, int pageHeight);
};

} // namespace velmora::assets
