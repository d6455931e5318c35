// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/runtime/Record.h"

#include <functional>
#include <optional>

namespace velmora::app {

/// `filterAdder`: puts a tint on a picture and takes it off again (touched rows are highlighted so).
namespace filterAdder {

/// Gives the target the effect, or the sepia tint without one; nothing for an absent target.
void setEffect(engine::DisplayObject* target, std::optional<engine::Filter> effect = std::nullopt);
/// The same for a record with the fields `object` (engine::DisplayObject*) and optional `effect`
/// (engine::Filter); a record without an object changes nothing.
void setEffect(const engine::Record& target);
/// Leaves the target with no filter at all; nothing for an absent target.
void removeEffect(engine::DisplayObject* target);

/// Makes a row's picture touchable: highlighted while pressed, plain again when the touch ends or is
/// cancelled; a touch that ends on it calls `released`.
void highlightWhilePressed(engine::DisplayObject& picture, std::function<void()> released);

} // namespace filterAdder

} // namespace velmora::app
