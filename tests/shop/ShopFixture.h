// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace velmora::test {

/// Writes a small shop folder that publishes: a pizza category with sizes, a dough and a supplement, a
/// drinks category, a menu with a pizza slot, a delivery area with a 2 € surcharge in 75002, the hour
/// file, payment identifiers, pages and pictures.
void writeShopFixture(const std::filesystem::path& root, const std::string& shopId = "7");

void writeText(const std::filesystem::path& path, const std::string& text);

} // namespace velmora::test
