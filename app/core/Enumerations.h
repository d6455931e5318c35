// SPDX-License-Identifier: MIT
#pragma once

// The enumerations that several modules compare against. The texts of `orderState`, `basketState` and
// `orderDialogType` travel in the order files: the shop's side reads them as they are written here.

namespace velmora::app {

/// `eventType`: the order event codes. The entry for a code is the code itself.
namespace eventType {
inline constexpr int noOrder = 0;                ///< no order in progress
inline constexpr int newOrder = 101;             ///< the customer sent an order
inline constexpr int orderAccepted = 102;        ///< the shop accepted it
inline constexpr int otherPeriodProposed = 111;  ///< the shop proposes another hour period
inline constexpr int otherPeriodAccepted = 112;  ///< the customer accepted the proposed period
inline constexpr int otherPeriodConfirmed = 113; ///< the shop confirmed the order for that period
inline constexpr int orderCancelled = 114;       ///< the customer refused the proposed period

inline constexpr int all[] = {
    noOrder,       newOrder, orderAccepted, otherPeriodProposed, otherPeriodAccepted, otherPeriodConfirmed,
    orderCancelled};
constexpr bool isCode(int code)
{
    for (int c : all)
        if (c == code)
            return true;
    return false;
}
} // namespace eventType

namespace basketState {
inline constexpr const char* noBasket = "noBasket";
inline constexpr const char* productAdded = "productAdded";
} // namespace basketState

namespace orderState {
inline constexpr const char* building = "building";
inline constexpr const char* validated = "validated";
} // namespace orderState

/// How the customer gets the order; sent to the shop as "delivery_type".
namespace orderDialogType {
inline constexpr const char* none = "none";
inline constexpr const char* take = "take";
inline constexpr const char* deliver = "deliver";
} // namespace orderDialogType

/// The mode in which the account screen opens.
namespace myAccountDialogState {
inline constexpr const char* normal = "normal";
inline constexpr const char* create = "create";
inline constexpr const char* edit = "edit";
} // namespace myAccountDialogState

} // namespace velmora::app
