// SPDX-License-Identifier: MIT
#include "service/sandboxes/SandboxCommand.h"

#include "service/common/HttpServing.h"
#include "service/common/ServerOptions.h"
#include "service/sandboxes/RequestRecorder.h"

#include <cstdlib>

namespace velmora::service {

// Turns the options of a sandbox tool into a running server. options() joins the common options
// with those of the subclass, and execute() reads the address and the limits, builds the recorder
// and the server, lets install() add the routes and then serves. The recorder and the server are
// locals of execute(), so references that install() keeps to them are valid only until it returns.
std::string SandboxCommand::secretFromEnvironment(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}

std::vector<cli::OptionSpec> SandboxCommand::options() const
{
    std::vector<cli::OptionSpec> all = {listenOption(),
                                        {.name = "record",
                                         .help = "append every request received to this file, "
                                                 "one JSON object per line"}};
    const auto limits = limitOptions();
    all.insert(all.end(), limits.begin(), limits.end());
    const auto own = sandboxOptions();
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

int SandboxCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const auto address = listenAddressFrom(options, err);
    if (!address)
        return cli::ExitUsage;
    const auto limits = limitsFrom(options, err);
    if (!limits)
        return cli::ExitUsage;
    // Built only once the address and limits are accepted, so a usage error neither creates nor
    // opens the record file.
    RequestRecorder recorder(
        options.has("record") ? std::optional<std::filesystem::path>(options.value("record")) : std::nullopt);
    HttpServer server(*limits, err);
    install(options, recorder, server);
    return serveUntilSignal(server, *address, out, err);
}

} // namespace velmora::service
