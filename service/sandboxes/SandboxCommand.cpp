// SPDX-License-Identifier: MIT
#include "service/sandboxes/SandboxCommand.h"

#include "httpserver/HttpServing.h"
#include "httpserver/ServerOptions.h"
#include "service/sandboxes/RequestRecorder.h"

#include <cstdlib>

namespace velmora::service {

// Carries a sandbox tool from its options to a served address. options joins the shared options
// with those of the subclass, and execute turns them into an address, limits, a recorder and a
// server, lets install add the routes, then blocks until a signal.
std::string SandboxCommand::secretFromEnvironment(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // getenv gives null for an unset variable, so the pointer is tested before its first
    // character.
    return value && *value ? value : fallback;
}

std::vector<cli::OptionSpec> SandboxCommand::options() const
{
    std::vector<cli::OptionSpec> all = {http::listenOption(),
                                        {.name = "record",
                                         .help = "append every request received to this file, "
                                                 "one JSON object per line"}};
    const auto limits = http::limitOptions();
    all.insert(all.end(), limits.begin(), limits.end());
    const auto own = sandboxOptions();
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

int SandboxCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const auto address = http::listenAddressFrom(options, err);
    if (!address)
        return cli::ExitUsage;
    const auto limits = http::limitsFrom(options, err);
    if (!limits)
        return cli::ExitUsage;
    // Opened only after the address and limits parsed, so a usage error creates no record file.
    // Declared before the server, it also outlives it.
    RequestRecorder recorder(
        options.has("record") ? std::optional<std::filesystem::path>(options.value("record")) : std::nullopt);
    http::HttpServer server(*limits, err);
    install(options, recorder, server);
    return http::serveUntilSignal(server, *address, out, err);
}

} // namespace velmora::service
