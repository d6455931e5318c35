// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <string>

namespace velmora::engine {

/// Decoded pixels of an image file and their density: how many pixels make one content unit.
/// Pictures are shared between every display object that shows the same file.
struct Picture {
    QImage pixels; // premultiplied ARGB
    double density = 1;
    std::string file;

    double contentWidth() const { return pixels.width() / density; }
    double contentHeight() const { return pixels.height() / density; }
};

} // namespace velmora::engine
