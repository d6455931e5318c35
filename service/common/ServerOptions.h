// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandOptions.h"
#include "service/common/ListenAddress.h"

#include <iosfwd>
#include <optional>

namespace velmora::service {

/// The --listen option of every server tool, 127.0.0.1:8080 unless the tool says otherwise.
cli::OptionSpec listenOption(const std::string& fallback = "127.0.0.1:8080");

/// The address given with --listen, or the fallback; nothing (and a message on err) when malformed.
std::optional<ListenAddress> listenAddressFrom(const cli::CommandOptions& options, std::ostream& err,
                                               const std::string& fallback = "127.0.0.1:8080");

} // namespace velmora::service
