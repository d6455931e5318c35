// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace velmora::test {

/// Writes a small shop folder that publishes: a pizza category with sizes, a dough and a supplement, a
/// drinks category, a menu with a pizza slot, a delivery area with a 2 € surcharge in 75002, the hour
/// file, payment identifiers, pages and pictures.
void writeShopFixture(const std::filesystem::path& root, const std::string& shopId = "7");

void writeText(const std::filesystem::path& path, const std::string& text);

/// A new order of the fixture shop (id 1002) as the app sends it: two large margheritas with olives
/// (13 € each), the duo menu (15 €), delivery to 75002 with its 2 € surcharge, 43 € in all; the card
/// token as given ("" for a business shop's order).
nlohmann::ordered_json fixtureOrder(const std::string& token,
                                    const std::string& orderId = "dupont75_202437_95");

/// The customer's acceptance (112) of a period the shop proposed for that order.
nlohmann::ordered_json fixtureAcceptance(const std::string& orderId = "dupont75_202437_95");

} // namespace velmora::test
