// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/ImageSheet.h"
#include "engine/display/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class DisplayObject;
class ImageLoader;
class Runtime;
struct TouchEvent;
} // namespace velmora::engine

namespace velmora::app {

/// `imageSheetHelper`: the app's image sheets, loaded once, and the pictures made from them or from
/// files under "graphics/".
///
/// A picture name without a size is a frame of one of the three static sheets, searched in order;
/// the combobox sheet is reached only through segmentsImg(). A name that no sheet holds gives an
/// empty sheet image (nothing painted).
class ImageSheetHelper {
public:
    static constexpr const char* static0 = "imagesheet_static0";
    static constexpr const char* static1 = "imagesheet_static1";
    static constexpr const char* static2 = "imagesheet_static2";
    static constexpr const char* combobox = "imagesheet_combobox";

    /// One frame-by-frame animation: the sheet "animation_" + name, its frames played in `time` ms.
    struct AnimationEntry {
        std::string name;
        int framesCount;
        double time;
    };
    /// `animationsList`.
    static const std::vector<AnimationEntry>& animationsList();

    /// A loaded animation: its sheet (frames in name order) and the sequence "regular" that plays
    /// them all and repeats without end.
    struct Animation {
        std::shared_ptr<const engine::ImageSheet> sheet;
        std::vector<engine::SpriteSequence> sequences;
    };

    /// Loads every sheet through the loader (its root is the resource folder).
    ImageSheetHelper(const engine::Runtime& runtime, engine::ImageLoader& loader);

    /// With a width: the file "graphics/" + name at width × height. Without: the named frame, at its
    /// untrimmed size, from `sheet` when given, else from the first static sheet that holds it.
    std::unique_ptr<engine::DisplayObject> Image(const std::string& name) const;
    std::unique_ptr<engine::DisplayObject> Image(const std::string& name, double width, double height) const;
    std::unique_ptr<engine::DisplayObject>
    Image(const std::string& name, const std::shared_ptr<const engine::ImageSheet>& sheet) const;
    /// A frame of the combobox sheet.
    std::unique_ptr<engine::DisplayObject> segmentsImg(const std::string& name) const;

    /// Whether the touch lies inside the on-screen bounds of its target, edges included.
    static bool isWithinBounds(const engine::TouchEvent& event);

    /// `animations`, by name.
    const std::map<std::string, Animation>& animations() const { return m_animations; }
    /// A sprite playing the animation's "regular" sequence; an unknown name gives nullptr.
    std::unique_ptr<engine::Sprite> animationSprite(const std::string& name) const;

    /// A loaded sheet by name (nullptr when it could not be read).
    std::shared_ptr<const engine::ImageSheet> sheet(const std::string& name) const;
    /// The static sheet that a name is found in by Image(), if any.
    std::optional<std::string> sheetOf(const std::string& name) const;
    /// Why sheets could not be read; empty when all were.
    const std::vector<std::string>& errors() const { return m_errors; }

private:
    const engine::Runtime& m_runtime;
    engine::ImageLoader& m_loader;
    std::map<std::string, std::shared_ptr<const engine::ImageSheet>> m_sheets;
    std::map<std::string, Animation> m_animations;
    std::vector<std::string> m_errors;
};

} // namespace velmora::app
