// SPDX-License-Identifier: MIT
#include "assets/tool/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora::assets {

SheetPacker::SheetPacker(int alignment, int gap)
    : m_alignment(alignment)
    , m_gap(gap)
{
}

int SheetPacker::alignUp(int value) const
{
    return (value + m_alignment - 1) / m_alignment * m_alignment;
}

SheetLayout SheetPacker::packRows(std::vector<PackedFrame> frames, int rowWidth) const
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int usedWidth = 0;
    for (auto& frame : frames) {
        const int cellWidth = alignUp(frame.width + m_gap);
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
    SheetLayout layout;
    layout.frames = std::move(frames);
    layout.width = usedWidth;
    layout.height = y + rowHeight;
    return layout;
}

SheetLayout SheetPacker::pack(std::vector<PackedFrame> frames) const
{
    if (frames.empty())
        return {};

    long long area = 0;
    int widest = 0;
    for (const auto& frame : frames) {
        if (frame.width <= 0 || frame.height <= 0)
            throw std::invalid_argument("frame " + frame.name + " has no area");
        area += static_cast<long long>(alignUp(frame.width + m_gap)) * alignUp(frame.height + m_gap);
        widest = std::max(widest, alignUp(frame.width + m_gap));
    }

    // Rows, tallest frames first. Of the row widths tried, the one that wastes least area wins, with a
    // penalty for long thin sheets: textures have a size limit on each side, not just on their area.
    auto cost = [](const SheetLayout& layout) {
        const double width = layout.width;
        const double height = layout.height;
        return width * height * (1 + 0.25 * std::abs(std::log(width / height)));
    };
    std::sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        if (a.height != b.height)
            return a.height > b.height;
        if (a.width != b.width)
            return a.width > b.width;
        return a.name < b.name;
    });
    const int widestTried = std::max(widest, alignUp(static_cast<int>(std::ceil(std::sqrt(area) * 2))));
    SheetLayout best;
    for (int rowWidth = widest; rowWidth <= widestTried; rowWidth += m_alignment) {
        SheetLayout candidate = packRows(frames, rowWidth);
        if (best.frames.empty() || cost(candidate) < cost(best))
            best = std::move(candidate);
    }

    std::sort(best.frames.begin(), best.frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    return best;
}

} // namespace velmora::assets
