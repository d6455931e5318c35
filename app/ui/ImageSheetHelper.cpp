// SPDX-License-Identifier: MIT
#include "app/ui/ImageSheetHelper.h"

#include "engine/display/Image.h"
#include "engine/display/ImageLoader.h"
#include "engine/display/SheetImage.h"
#include "engine/display/Touch.h"

namespace velmora::app {

namespace {
// The order in which Image() searches the sheets.
constexpr const char* SearchOrder[] = {ImageSheetHelper::static0, ImageSheetHelper::static1,
                                       ImageSheetHelper::static2};
} // namespace

const std::vector<ImageSheetHelper::AnimationEntry>& ImageSheetHelper::animationsList()
{
    // Twelve frames in 1500 ms give 125 ms for each frame.
    static const std::vector<AnimationEntry> list{{"init", 12, 1500}};
    return list;
}

// A sheet that fails to load does not stop construction: its message goes to m_errors, its name
// gets no map entry, and loading goes on with the next one. Lookups by that name then report it as
// absent.
ImageSheetHelper::ImageSheetHelper(const engine::Runtime& runtime, engine::ImageLoader& loader)
    : m_runtime(runtime)
    , m_loader(loader)
{
    for (const char* name : {static0, static1, static2, combobox}) {
        std::string error;
        if (auto loaded = engine::ImageSheet::loadNamed(loader, name, &error))
            m_sheets[name] = std::move(loaded);
        else
            m_errors.push_back(error);
    }
    for (const AnimationEntry& entry : animationsList()) {
        std::string error;
        // The entry "init" is read from the sheet "animation_init" but stored under the plain name
        // "init", which is what animationSprite() expects.
        auto loaded = engine::ImageSheet::loadNamed(loader, "animation_" + entry.name, &error);
        if (!loaded) {
            m_errors.push_back(error);
            continue;
        }
        // The sequence starts at frame 1 and runs for framesCount frames, so for "init" it covers
        // 1 to 12. It counts in the name-sorted sheet stored below, not in the order in which the
        // frames lie in the file.
        engine::SpriteSequence regular{"regular", 1, entry.framesCount, entry.time, 0};
        m_animations[entry.name] = Animation{loaded->sortedByName(), {regular}};
    }
}

std::shared_ptr<const engine::ImageSheet> ImageSheetHelper::sheet(const std::string& name) const
{
    // find() is used because operator[] would insert an empty entry, which a const method cannot
    // do.
    const auto found = m_sheets.find(name);
    return found == m_sheets.end() ? nullptr : found->second;
}

std::optional<std::string> ImageSheetHelper::sheetOf(const std::string& name) const
{
    // The first match wins, so a name held by both static0 and static2 comes from static0. Sheets
    // that failed to load are skipped.
    for (const char* candidate : SearchOrder)
        if (const auto s = sheet(candidate); s && s->indexOf(name))
            return std::string(candidate);
    return std::nullopt;
}

std::unique_ptr<engine::DisplayObject> ImageSheetHelper::Image(const std::string& name) const
{
    const auto found = sheetOf(name);
    // A name found nowhere still goes to static0, so the caller gets an object rather than a null
    // pointer.
    return Image(name, found ? sheet(*found) : sheet(static0));
}

std::unique_ptr<engine::DisplayObject> ImageSheetHelper::Image(const std::string& name, double width,
                                                               double height) const
{
    return std::make_unique<engine::Image>(m_loader, "graphics/" + name, width, height);
}

std::unique_ptr<engine::DisplayObject>
ImageSheetHelper::Image(const std::string& name,
                        const std::shared_ptr<const engine::ImageSheet>& fromSheet) const
{
    return std::make_unique<engine::SheetImage>(fromSheet, name);
}

std::unique_ptr<engine::DisplayObject> ImageSheetHelper::segmentsImg(const std::string& name) const
{
    // No search and no fallback to the static sheets takes place here.
    return Image(name, sheet(combobox));
}

bool ImageSheetHelper::isWithinBounds(const engine::TouchEvent& event)
{
    // A touch without a target counts as outside.
    return event.target && event.target->contentBounds().contains({event.x, event.y});
}

std::unique_ptr<engine::Sprite> ImageSheetHelper::animationSprite(const std::string& name) const
{
    const auto found = m_animations.find(name);
    if (found == m_animations.end())
        return nullptr;
    // Each call makes a new sprite that the caller owns, built from the sheet and sequences stored
    // under this name.
    auto sprite = std::make_unique<engine::Sprite>(m_runtime, found->second.sheet, found->second.sequences);
    sprite->setSequence("regular");
    return sprite;
}

} // namespace velmora::app
