// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velmora::app::accentHelper {

/// Replaces each accented Latin letter of the app's table by its plain letter and each space by "_".
/// The text is cut into characters byte by byte: a character starts at a byte from 0 to 127 or from
/// 194 to 244 and takes the bytes from 128 to 191 that follow; a byte that can neither start nor
/// continue a character is left out. Letters outside the table pass through unchanged.
std::string removeAccent(std::string_view text);

} // namespace velmora::app::accentHelper
