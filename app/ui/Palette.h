// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"

/// The app's colours, one name per colour: dialogs, screens and the gallery take them from here, so
/// the brand changes in one place.
namespace velmora::app::palette {

/// Ordinary texts on light backgrounds (the cream popup picture, the screens).
inline constexpr engine::Color Ink{0.29, 0.17, 0.12};
/// Secondary texts and hints on light backgrounds.
inline constexpr engine::Color Muted{0.52, 0.43, 0.37};
/// The brand red: the popup picture's band, titles and headers, the home page's bar.
inline constexpr engine::Color Tomato{0.78, 0.22, 0.14};
/// The labels of the home page's menu buttons.
inline constexpr engine::Color MenuLabel{1, 0.32, 0.28};
/// The light page behind the app's own panels.
inline constexpr engine::Color Cream{1.0, 0.973, 0.925};
/// Rules and frames on light backgrounds.
inline constexpr engine::Color Border{0.90, 0.78, 0.58};
/// `headerFontColor`: a light grey for texts on dark backgrounds.
inline constexpr engine::Color headerFontColor{0.78, 0.78, 0.75};
/// The grey behind the account screen's input boxes.
inline constexpr engine::Color FieldGrey{0.91, 0.91, 0.90};
inline constexpr engine::Color White{1, 1, 1};
inline constexpr engine::Color Black{0, 0, 0};

} // namespace velmora::app::palette
