// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace velmora::app {

class UiContext;

/// The delivery popup of the basket view, above every screen on a black cover at 75% that takes
/// every touch, titled with the text of "Dlvry". It is no part of the screen and has no time-out:
/// only its buttons remove it, each running its action once the popup has closed.
///
/// The minimum form tells the smallest basket accepted for delivery ("DlvryMnm", id
/// "deliveryPopupMessage") and, under it, how much is still missing ("DlvryMissing",
/// "deliveryPopupDetail"), with "takeAwayText" ("deliveryPopupTakeAway") and "backBtn"
/// ("deliveryPopupBack"). The area form says the shop does not deliver there ("notInDeliveryArea")
/// and which postal code it was ("notInDeliveryAreaCode"), with "changePostalCode"
/// ("deliveryPopupPostalCode"), "takeAwayText" and "backBtn". The surcharge form tells the
/// delivery's extra price ("DlvryExtra") with "cancelTextButton" ("deliveryPopupCancel") and
/// "acceptBtn" ("deliveryPopupAccept"). The minimum and the extra price are shown as the shop's data
/// gives them, then "€".
namespace deliveryPopup {

struct MinimumActions {
    std::function<void()> takeAway;
    /// After the back button.
    std::function<void()> closed;
};

struct AreaActions {
    std::function<void()> changePostalCode;
    std::function<void()> takeAway;
    /// After the back button.
    std::function<void()> closed;
};

/// `missing` is what the basket lacks, as money text.
void showMinimum(UiContext& ui, const std::string& minimum, const std::string& missing,
                 MinimumActions actions);
void showOutOfArea(UiContext& ui, const std::string& postalCode, AreaActions actions);
/// `closed` runs after cancel, `accepted` after accept.
void showSurcharge(UiContext& ui, const std::string& extraPrice, std::function<void()> closed,
                   std::function<void()> accepted);

} // namespace deliveryPopup

} // namespace velmora::app
