// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandOptions.h"
#include "httpserver/HttpLimits.h"
#include "httpserver/ListenAddress.h"

#include <iosfwd>
#include <optional>
#include <vector>

namespace velmora::http {

/// The --listen option of every server tool, 127.0.0.1:8080 unless the tool says otherwise.
cli::OptionSpec listenOption(const std::string& fallback = "127.0.0.1:8080");

/// The address given with --listen, or the fallback; nothing (and a message on err) when malformed.
std::optional<ListenAddress> listenAddressFrom(const cli::CommandOptions& options, std::ostream& err,
                                               const std::string& fallback = "127.0.0.1:8080");

/// The options that bound what one client may cost a server (--max-body, --max-header-bytes,
/// --max-headers, --request-timeout, --idle-timeout, --max-connections), their defaults in the help.
std::vector<cli::OptionSpec> limitOptions(const HttpLimits& defaults = {});

/// The limits given, each absent one taken from the defaults; nothing (and a message on err) when one
/// is not a positive number.
std::optional<HttpLimits> limitsFrom(const cli::CommandOptions& options, std::ostream& err,
                                     const HttpLimits& defaults = {});

} // namespace velmora::http
