// SPDX-License-Identifier: MIT
#pragma once

/// What the dialogs and popups share besides their colours (app/ui/Palette.h) and their OK button
/// (app/ui/OkButton.h).
namespace velmora::app::dialogLook {

inline constexpr double MessageSize = 14;

} // namespace velmora::app::dialogLook
