// SPDX-License-Identifier: MIT
#include "app/ui/FilterAdder.h"

namespace velmora::app::filterAdder {

// Tints a picture by setting its filter and clears it by setting the filter to None. The record
// form unpacks its fields and forwards to the pointer form, and the touch handler switches the
// tint on and off as the phases of a touch arrive.
void setEffect(engine::DisplayObject* target, std::optional<engine::Filter> effect)
{
    if (target)
        target->setFilter(effect.value_or(engine::Filter::Sepia));
}

void setEffect(const engine::Record& target)
{
    // The record hands back a pointer to the stored pointer; a stored null gets past this check
    // and is stopped by the overload called below.
    auto* const* object = target.get<engine::DisplayObject*>("object");
    if (!object)
        return;
    const engine::Filter* effect = target.get<engine::Filter>("effect");
    setEffect(*object, effect ? std::optional(*effect) : std::nullopt);
}

void removeEffect(engine::DisplayObject* target)
{
    if (target)
        target->setFilter(engine::Filter::None);
}

void highlightWhilePressed(engine::DisplayObject& picture, std::function<void()> released)
{
    picture.setTouchHandler([&picture, released = std::move(released)](const engine::TouchEvent& event) {
        switch (event.phase) {
        case engine::TouchPhase::Began:
            setEffect(&picture);
            return false;
        case engine::TouchPhase::Ended:
            removeEffect(&picture);
            if (released)
                released();
            return true;
        // Any other phase, a move included, removes the tint without calling `released`.
        default:
            removeEffect(&picture);
            return false;
        }
    });
}

} // namespace velmora::app::filterAdder
