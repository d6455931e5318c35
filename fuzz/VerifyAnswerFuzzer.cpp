// SPDX-License-Identifier: MIT
// The web service's answer to a shop code.
#include "app/content/sync/VerifyKeyCodeAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)velmora::app::VerifyKeyCodeAnswer::decode(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
