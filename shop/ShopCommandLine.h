// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora::shop {

/// Runs velmora-shop with its arguments (without the program name); needs a QCoreApplication.
int runShopCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace velmora::shop
