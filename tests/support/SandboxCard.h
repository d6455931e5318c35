// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::test {

/// A single-use card token from the payment sandbox listening on this port, as the app's card screen
/// gets one (a card the sandbox accepts); empty when the sandbox made none.
std::string sandboxCardToken(int paymentPort);

} // namespace velmora::test
