// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

#include <memory>
#include <string>

namespace velmora::engine {

class ImageLoader;

/// A picture from a file, at its natural size or at a given size. A picture that cannot be read
/// leaves an empty image (nothing painted) whose error() says why.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<const Picture> picture);
    Image(std::shared_ptr<const Picture> picture, double width, double height);
    Image(ImageLoader& loader, const std::string& path);
    Image(ImageLoader& loader, const std::string& path, double width, double height);

    std::string kind() const override { return "image"; }
    bool isValid() const { return m_picture != nullptr; }
    const std::string& error() const { return m_error; }
    const Picture* picture() const { return m_picture.get(); }

protected:
    void paint(QPainter& painter) const override;

private:
    std::string m_error; // before m_picture: the loading constructors fill it while loading
    std::shared_ptr<const Picture> m_picture;
};

} // namespace velmora::engine
