// SPDX-License-Identifier: MIT
#pragma once

// The names screens reach each other by. A screen that is not part of the app yet is simply not
// registered: going to it does nothing.

namespace velmora::app::sceneNames {

inline constexpr const char* initScene = "initScene";
inline constexpr const char* homePage = "homePage";
inline constexpr const char* infoScene = "infoScene";
inline constexpr const char* creditsScene = "creditsScene";
inline constexpr const char* tmpScene = "tmpScene";
inline constexpr const char* menuCardScene = "menuCardScene";
inline constexpr const char* categoriesCardScene = "categoriesCardScene";
inline constexpr const char* quantitySelectionScene = "quantitySelectionScene";
inline constexpr const char* quantityPizzaScene = "quantityPizzaScene";
inline constexpr const char* quantityMenuScene = "quantityMenuScene";
inline constexpr const char* orderScene = "orderScene";
inline constexpr const char* orderSceneHistory = "orderSceneHistory";
inline constexpr const char* confirmOrderScene = "confirmOrderScene";
inline constexpr const char* payForOrder = "payForOrder";
inline constexpr const char* paymentUI = "paymentUI";
inline constexpr const char* historyScene = "historyScene";
inline constexpr const char* myAccountScene = "myAccountScene";
inline constexpr const char* siteInfo = "siteInfo";

} // namespace velmora::app::sceneNames

/// The navigation parameters of the catalog screens, by field name and the type each travels as:
///   title         std::string   the category's title (menu card to category card and back)
///   index         int           the category's position from 1; to a composition screen the product's
///   lastIndex     int           the category card's own index, handed back as index on return
///   target        ProductPtr    the product record (std::shared_ptr<const Product>)
///   subTitle      std::string   the product's subtitle, absent when it has none
///   numOfVariants std::string   the category's variant_list_display
///   categoriesId  std::string   the menu product's id (menu composition only)
///   sizePosition  int           the variant the row showed, from 1 (pizza screen; absent: the first)
///   type, name, options         to the order screen: "viewer", the card's name, its own parameters
/// The order screen's `options` may also be the text "history" (a past order, read-only) or
/// "historyPrev" (the basket after ordering a past order again); the account screen takes `state`.
namespace velmora::app::catalogParams {

inline constexpr const char* title = "title";
inline constexpr const char* index = "index";
inline constexpr const char* lastIndex = "lastIndex";
inline constexpr const char* target = "target";
inline constexpr const char* subTitle = "subTitle";
inline constexpr const char* numOfVariants = "numOfVariants";
inline constexpr const char* categoriesId = "categoriesId";
inline constexpr const char* sizePosition = "sizePosition";
inline constexpr const char* type = "type";
inline constexpr const char* name = "name";
inline constexpr const char* options = "options";
inline constexpr const char* state = "state";

} // namespace velmora::app::catalogParams
