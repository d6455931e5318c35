// SPDX-License-Identifier: MIT
#include "shop/ContentKeys.h"

#include <cstdio>

namespace velmora::shop {

// Builds an archive name with the version zero-padded to four digits; longer numbers stay whole,
// so 12345 gives "v12345".
std::string ContentKeys::archiveName(const std::string& kind, long long version) {
    char number[32];
    std::snprintf(number, sizeof number, "%04lld", version);
    return kind + "-v" + number + ".zip";
}

} // namespace velmora::shop
