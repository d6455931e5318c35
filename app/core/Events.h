// SPDX-License-Identifier: MIT
#pragma once

// The names of the application events on the global event bus, letter for letter: modules that must
// not know each other meet only through these.

namespace velmora::app::events {

inline constexpr const char* networkStatusChanged = "networkStatusChanged";
inline constexpr const char* showPlaceCodeDialog = "eventTypeShowPlaceCodeDialog";
inline constexpr const char* goToHomePage = "eventTypeGoToHomePage";
inline constexpr const char* onLoadData = "eventTypeOnLoadData";
inline constexpr const char* showWaitingDialog = "eventTypeShowWaitingDialog";
inline constexpr const char* hideWaitingDialog = "eventTypeHideWaitingDialog";
inline constexpr const char* hideAllDialogs = "eventTypeHideAllDialogs";
inline constexpr const char* openMenu = "eventTypeOpenMenu";
inline constexpr const char* menuOpened = "eventTypeMenuOpened";
inline constexpr const char* closeMenu = "eventTypeCloseMenu";
inline constexpr const char* onRowInMenuClicked = "eventTypeOnRowInMenuClicked";
inline constexpr const char* goToInfoPage = "eventTypeGoToInfoPage";
inline constexpr const char* onUpdateBasket = "eventTypeOnUpdateBasket";
inline constexpr const char* orderChangeScene = "eventTypeOrderChangeScene";
inline constexpr const char* confirmOrderChangeScene = "eventTypeConfirmOrderChangeScene";
inline constexpr const char* goToAccountScreen = "eventTypeGoToAccountScreen";
inline constexpr const char* onApplicacionSuspend = "eventTypeOnApplicacionSuspend";
// The name keeps its trailing blank: the home page listens for it spelt so.
inline constexpr const char* blockMyOrderAfterBasketClean = "blockMyOrderAfterBasketClean ";
inline constexpr const char* activateSlideButton = "eventTypeActivateSlideButton";
inline constexpr const char* showProgressPopup = "eventShowProgressPopup";
inline constexpr const char* progressPopupStepUp = "eventProgressPopupStepUp";
inline constexpr const char* progressPopupProgressUp = "eventProgressPopupProgressUp";
inline constexpr const char* removeProgressPopup = "eventRemoveProgressPopup";
inline constexpr const char* showLoadingPopup = "eventShowLoadingPopup";
inline constexpr const char* removeLoadingPopup = "eventRemoveLoadingPopup";

} // namespace velmora::app::events
