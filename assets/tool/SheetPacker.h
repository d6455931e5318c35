// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace velmora::assets {

/// A frame placed in a sheet; every number in content units.
struct PackedFrame {
    std::string name;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

/// The frames of one sheet with their places and the size of the sheet that holds them.
struct SheetLayout {
    std::vector<PackedFrame> frames; ///< in ascending name order
    int width = 0;
    int height = 0;
};

/// Places frames in rows, tallest first, on a grid of `alignment` units, with at least `gap` units
/// between neighbours so that filtering at fractional scales never bleeds one frame into another.
/// An alignment of 4 keeps every corner on a whole pixel at scales 1.25, 1.5, 2 and 3.
class SheetPacker {
public:
    explicit SheetPacker(int alignment = 4, int gap = 2);

    /// Frames keep their names and sizes; their x and y are filled in. Sizes must be positive.
    SheetLayout pack(std::vector<PackedFrame> frames) const;

private:
    int alignUp(int value) const;

    int m_alignment;
    int m_gap;
};

} // namespace velmora::assets
