// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Picture.h"
#include "engine/display/PictureFile.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {

class ImageLoader;

/// One picture packed in a sheet. All numbers are content units: the trimmed part lies at x/y in the
/// sheet and is width × height; the untrimmed picture, the size it is shown at, is
/// sourceWidth × sourceHeight, with the trimmed part at sourceX/sourceY inside it.
struct SheetFrame {
    std::string name;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double sourceX = 0;
    double sourceY = 0;
    double sourceWidth = 0;
    double sourceHeight = 0;
};

/// A packed sheet of pictures: one sheet image and the table of its frames.
///
/// The definition, as the asset pipeline writes it to graphics/imagesheet/<sheet>.json beside the
/// sheet image graphics/imagesheet/<sheet>.png (and its scale variants, see ImageVariants):
///
///   {"spriteInfo": {"frames": [{"name": "btn-ok-en", "x": 0, "y": 0, "width": 93, "height": 34,
///                               "sourceX": 0, "sourceY": 0, "sourceWidth": 93.5, "sourceHeight": 34},
///                              ...],
///                   "sheetContentWidth": 256, "sheetContentHeight": 256},
///    "frameInfo": {"btn-ok-en.png": 1, ...}}
///
/// frameInfo maps a picture name to the 1-based position of its frame. The numbers are content
/// units; the sheet image may have any pixel density, read at load as its pixel width divided by
/// sheetContentWidth.
///
/// A sheet read through the loader holds its definition only: the sheet image is measured at load and
/// decoded when a frame first shows one of its pictures, held by the objects that show them, and freed
/// once none does.
class ImageSheet {
public:
    /// Reads a definition and its sheet image (through the loader, so the variant follows the content
    /// scale). nullptr with a message in `error` when either is missing or malformed.
    static std::shared_ptr<const ImageSheet> load(ImageLoader& loader, const std::string& definitionPath,
                                                  const std::string& imagePath, std::string* error = nullptr);
    /// The sheet of that name from graphics/imagesheet/ below the loader's root.
    static std::shared_ptr<const ImageSheet> loadNamed(ImageLoader& loader, const std::string& sheetName,
                                                       std::string* error = nullptr);
    /// Builds a sheet from the text of a definition and a decoded sheet image.
    static std::shared_ptr<const ImageSheet> fromDefinition(const std::string& definitionText,
                                                            std::shared_ptr<const Picture> image,
                                                            std::string* error = nullptr);

    std::size_t frameCount() const { return m_frames.size(); }
    const std::vector<SheetFrame>& frames() const { return m_frames; }
    /// The frame at a 1-based position, or nullptr.
    const SheetFrame* frame(int index) const;
    /// The 1-based position of a picture name ("btn-ok-en.png") in frameInfo.
    std::optional<int> indexOf(const std::string& pictureName) const;
    const SheetFrame* find(const std::string& pictureName) const;

    /// A copy with its frames in ascending order of name (frameInfo follows the frames), for
    /// animations whose frames are numbered by name.
    std::shared_ptr<const ImageSheet> sortedByName() const;

    /// The decoded sheet image, shared with every object showing the sheet; the caller holds it.
    /// nullptr when it cannot be decoded.
    std::shared_ptr<const Picture> picture() const;
    double contentWidth() const { return m_contentWidth; }
    double contentHeight() const { return m_contentHeight; }
    /// Sheet image pixels per content unit.
    double pixelScale() const;

private:
    static std::shared_ptr<ImageSheet> parse(const std::string& definitionText, std::string* error);

    std::vector<SheetFrame> m_frames;
    std::map<std::string, int> m_frameInfo;
    std::shared_ptr<const Picture> m_image; // a sheet built from decoded pixels
    PictureFile m_file;                     // else the sheet image, decoded on demand
    double m_contentWidth = 0;
    double m_contentHeight = 0;
};

} // namespace velmora::engine
