// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::shop {

/// The chime the board plays when an order arrives: a short two-note WAV file (16-bit mono PCM),
/// made here so that the page needs nothing from outside.
std::string newOrderSound();

} // namespace velmora::shop
