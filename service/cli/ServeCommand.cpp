// SPDX-License-Identifier: MIT
#include "service/cli/ServeCommand.h"

#include "service/api/ServiceApi.h"
#include "service/api/ServiceRoutes.h"
#include "service/cli/DatabaseOption.h"
#include "service/common/HttpServing.h"
#include "service/common/ServerOptions.h"

#include <httplib.h>

#include <charconv>
#include <ostream>

namespace velmora::service {

namespace {

// An account record is a few hundred bytes and a verification form far less.
constexpr std::size_t DefaultMaxBodyBytes = 16 * 1024;

} // namespace

std::string ServeCommand::summary() const
{
    return "Serves POST /VerifyKeyCode and POST /AccountSave from the database.";
}

std::vector<cli::OptionSpec> ServeCommand::options() const
{
    return {databaseOption(),
            listenOption(),
            {.name = "max-body", .help = "largest request body in bytes (default 16384)"}};
}

int ServeCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const auto address = listenAddressFrom(options, err);
    if (!address)
        return cli::ExitUsage;
    std::size_t maxBody = DefaultMaxBodyBytes;
    if (options.has("max-body")) {
        const std::string text = options.value("max-body");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), maxBody);
        if (ec != std::errc() || end != text.data() + text.size() || maxBody == 0) {
            err << "--max-body must be a positive number of bytes\n";
            return cli::ExitUsage;
        }
    }
    ServiceApi api(options.value("db"));
    httplib::Server server;
    configureServer(server, maxBody, err);
    installServiceRoutes(server, api);
    return serveUntilSignal(server, *address, out, err);
}

} // namespace velmora::service
