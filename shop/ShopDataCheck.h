// SPDX-License-Identifier: MIT
#pragma once

#include "shop/ShopFolder.h"

#include <string>
#include <vector>

namespace velmora::shop {

/// Checks a shop folder before anything is published: a file the app cannot read would reach every
/// customer's device. Each problem names its file and what is wrong; no problem means publishable.
class ShopDataCheck {
public:
    static std::vector<std::string> problems(const ShopFolder& shop);
};

} // namespace velmora::shop
