// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/PictureFile.h"

#include <memory>
#include <string>

namespace velmora::engine {

class ImageLoader;

/// A picture from a file, at its natural size or at a given size. A picture that cannot be read
/// leaves an empty image (nothing painted) whose error() says why. A picture from the loader is
/// measured at once and decoded when a frame first paints it (or picture() is asked for).
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<const Picture> picture);
    Image(std::shared_ptr<const Picture> picture, double width, double height);
    Image(ImageLoader& loader, const std::string& path);
    Image(ImageLoader& loader, const std::string& path, double width, double height);

    std::string kind() const override { return "image"; }
    bool isValid() const { return m_picture != nullptr || !m_file.isNull(); }
    const std::string& error() const { return m_error; }
    /// The decoded pixels, decoding them now if no frame has yet; nullptr when they cannot be read.
    const Picture* picture() const;

protected:
    void paint(QPainter& painter) const override;

private:
    mutable std::string m_error; // before m_file: the loading constructors fill it while loading
    mutable PictureFile m_file;  // until decoded
    mutable std::shared_ptr<const Picture> m_picture;
};

} // namespace velmora::engine
