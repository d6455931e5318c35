// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace velmora::test {

/// Processes Qt events (network answers) until `done` holds, for at most maxWallMs of wall time.
/// For answers from real peers only: engine timers are moved with Runtime::advance(), never waited for.
bool waitUntil(const std::function<bool()>& done, int maxWallMs = 15000);

} // namespace velmora::test
