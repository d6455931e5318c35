// SPDX-License-Identifier: MIT
#pragma once

class QImage;

namespace velmora::engine {

class NativeLayer;

/// Paints the shown native objects over a rendered frame of their stage, as a window lays its
/// widgets over the drawn content: text fields, web views, the activity cover and the alert on top.
/// Headless there are no widgets, so a screenshot would otherwise leave out what a user sees.
void paintNatives(QImage& frame, const NativeLayer& natives);

} // namespace velmora::engine
