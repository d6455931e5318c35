// SPDX-License-Identifier: MIT
#include "service/cli/ServeCommand.h"

#include "service/api/ServiceApi.h"
#include "service/api/ServiceRoutes.h"
#include "service/cli/DatabaseOption.h"
#include "service/common/HttpServing.h"
#include "service/common/ServerOptions.h"

#include <ostream>

namespace velmora::service {

std::string ServeCommand::summary() const
{
    return "Serves POST /VerifyKeyCode and POST /AccountSave from the database.";
}

std::vector<cli::OptionSpec> ServeCommand::options() const
{
    std::vector<cli::OptionSpec> all = {databaseOption(), listenOption()};
    const auto limits = limitOptions();
    all.insert(all.end(), limits.begin(), limits.end());
    return all;
}

int ServeCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const auto address = listenAddressFrom(options, err);
    if (!address)
        return cli::ExitUsage;
    // An account record is a few hundred bytes and a verification form far less: the default limits
    // leave room for both.
    const auto limits = limitsFrom(options, err);
    if (!limits)
        return cli::ExitUsage;
    ServiceApi api(options.value("db"));
    HttpServer server(*limits, err);
    installServiceRoutes(server, api);
    return serveUntilSignal(server, *address, out, err);
}

} // namespace velmora::service
