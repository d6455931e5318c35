// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace velmora::app {

class UiContext;

/// The delivery popup of the basket view, above every screen on a black cover at 75% that takes
/// every touch, titled with the text of "Dlvry". It is no part of the screen: only its buttons remove
/// it.
///
/// The minimum form tells the smallest basket accepted for delivery ("DlvryMnm"), with one button
/// "backBtn" (id "deliveryPopupBack"). The surcharge form tells the delivery's extra price
/// ("DlvryExtra") with "cancelTextButton" ("deliveryPopupCancel") and "acceptBtn"
/// ("deliveryPopupAccept"). Both amounts are shown as the shop's data gives them, then "€".
namespace deliveryPopup {

/// `closed` runs when the back or cancel button closes the popup.
void showMinimum(UiContext& ui, const std::string& minimum, std::function<void()> closed);
/// `closed` runs after cancel, `accepted` after accept.
void showSurcharge(UiContext& ui, const std::string& extraPrice, std::function<void()> closed,
                   std::function<void()> accepted);

} // namespace deliveryPopup

} // namespace velmora::app
