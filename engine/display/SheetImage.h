// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageSheet.h"

#include <memory>

namespace velmora::engine {

/// A frame of an image sheet, shown at its untrimmed size (sourceWidth × sourceHeight) unless
/// resized; the trimmed pixels sit at sourceX/sourceY inside that box. An unknown frame shows nothing.
class SheetImage : public DisplayObject {
public:
    SheetImage(std::shared_ptr<const ImageSheet> sheet, int frameIndex);
    SheetImage(std::shared_ptr<const ImageSheet> sheet, const std::string& pictureName);

    std::string kind() const override { return "sheetImage"; }
    const ImageSheet& sheet() const { return *m_sheet; }
    bool isValid() const { return m_sheet && m_sheet->frame(m_frameIndex); }
    /// The 1-based position in the sheet of the frame shown now.
    virtual int sheetFrameIndex() const { return m_frameIndex; }

protected:
    void paint(QPainter& painter) const override;

private:
    std::shared_ptr<const ImageSheet> m_sheet;
    // The sheet image, from the first frame that paints this object for as long as it lives.
    mutable std::shared_ptr<const Picture> m_picture;
    int m_frameIndex;
    // The untrimmed size of the frame the object was made with: the object's size scales frames.
    double m_baseWidth = 0;
    double m_baseHeight = 0;
};

} // namespace velmora::engine
