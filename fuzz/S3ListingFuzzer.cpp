// SPDX-License-Identifier: MIT
// The bucket listings storage answers, read as XML.
#include "engine/net/S3Listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    (void)velmora::engine::parseS3Listing(std::string_view(reinterpret_cast<const char*>(data), size),
                                          &error);
    return 0;
}
