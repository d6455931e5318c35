// SPDX-License-Identifier: MIT
#include "service/common/ServerOptions.h"

#include <ostream>

namespace velmora::service {

cli::OptionSpec listenOption(const std::string& fallback)
{
    return {.name = "listen",
            .help = "HOST:PORT to listen on, port 0 for a free one (default " + fallback + ")"};
}

std::optional<ListenAddress> listenAddressFrom(const cli::CommandOptions& options, std::ostream& err,
                                               const std::string& fallback)
{
    // The fallback is parsed like a given address, so a malformed one is refused too.
    auto address = ListenAddress::parse(options.value("listen", fallback));
    if (!address)
        err << "the listen address must be HOST:PORT\n";
    return address;
}

} // namespace velmora::service
