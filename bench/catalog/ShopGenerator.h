// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::bench {

/// Writes a shop's data folder of `productCount` products, in English and French, in the file formats
/// the catalog reads: pizzas with sizes, doughs, ingredients and supplements; drinks in two columns;
/// single-price, detail-list and default-item categories; and menus of two slots, each slot a menu
/// group file. Categories hold 500 products each. Returns the names of the files written, which are
/// the files a catalog load reads.
std::vector<std::string> writeGeneratedShop(const std::filesystem::path& dataFolder,
                                            std::size_t productCount);

} // namespace velmora::bench
