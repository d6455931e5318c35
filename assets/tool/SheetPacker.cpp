// SPDX-License-Identifier: MIT
#include "assets/tool/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora::assets {

// Lays frames out in left-to-right rows on a roughly square sheet. pack rounds each size plus gap
// up to whole grid cells, derives a row width from their total area, then fills the rows through a
// sorted index. Positions go into its own copy of the frames, which is returned sorted by name.
// The alignment must be positive, since alignUp divides by it.
SheetPacker::SheetPacker(int alignment, int gap)
    : m_alignment(alignment)
    , m_gap(gap) {}

int SheetPacker::alignUp(int value) const {
    // With an alignment of 4, 13 becomes 16 and 12 stays 12.
    return (value + m_alignment - 1) / m_alignment * m_alignment;
}

SheetLayout SheetPacker::pack(std::vector<PackedFrame> frames) const {
    SheetLayout layout;
    if (frames.empty())
        return layout;

    long long area = 0;
    int widest = 0;
    for (const auto& frame : frames) {
        if (frame.width <= 0 || frame.height <= 0)
            throw std::invalid_argument("frame " + frame.name + " has no area");
        area += static_cast<long long>(alignUp(frame.width + m_gap)) * alignUp(frame.height + m_gap);
        widest = std::max(widest, alignUp(frame.width + m_gap));
    }
    // A roughly square sheet; rows waste some space, hence the margin over the square root.
    const int rowWidth = std::max(widest, alignUp(static_cast<int>(std::ceil(std::sqrt(area * 1.2)))));

    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Tallest first keeps the heights within a row close. The width and name ties make the layout
    // independent of the input order as long as names differ.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (frames[a].height != frames[b].height)
            return frames[a].height > frames[b].height;
        if (frames[a].width != frames[b].width)
            return frames[a].width > frames[b].width;
        return frames[a].name < frames[b].name;
    });

    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int usedWidth = 0;
    for (const std::size_t index : order) {
        auto& frame = frames[index];
        const int cellWidth = alignUp(frame.width + m_gap);
        // rowWidth is at least the widest cell, so a cell that does not fit here fits an empty
        // row.
        if (x > 0 && x + cellWidth > rowWidth) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        frame.x = x;
        frame.y = y;
        x += cellWidth;
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, alignUp(frame.height + m_gap));
    }

    // Sorting has to wait until here, as order holds indexes into the earlier sequence.
    std::sort(frames.begin(), frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    layout.frames = std::move(frames);
    layout.width = usedWidth;
    layout.height = y + rowHeight;
    return layout;
}

} // namespace velmora::assets
