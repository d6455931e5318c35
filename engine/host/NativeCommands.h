// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

namespace velmora::engine {

class Driver;
class NativeLayer;

/// Registers the driver commands of the native objects: type, submit, alert and natives, and adds
/// the native objects to the answer of tree (as "natives").
void registerNativeCommands(Driver& driver, NativeLayer& natives);

/// The native objects as the driver reports them: text fields, the alert shown, web views, the
/// activity indicator, the keyboard focus, exit and store page requests.
nlohmann::ordered_json describeNatives(const NativeLayer& natives);

} // namespace velmora::engine
