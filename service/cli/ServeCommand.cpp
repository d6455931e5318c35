// SPDX-License-Identifier: MIT
#include "service/cli/ServeCommand.h"

#include "service/api/ServiceApi.h"
#include "service/api/ServiceRoutes.h"
#include "service/cli/DatabaseOption.h"
#include "httpserver/HttpServing.h"
#include "httpserver/ServerOptions.h"
#include "service/push/ShopNotifier.h"

#include <cstdlib>
#include <optional>

#include <ostream>

namespace velmora::service {

std::string ServeCommand::summary() const
{
    return "Serves POST /VerifyKeyCode, POST /AccountSave and POST /NotifyShop from the database. With "
           "--push-host it sends the shops' notifications, with the REST key of the environment's "
           "VELMORA_PUSH_REST_KEY.";
}

std::vector<cli::OptionSpec> ServeCommand::options() const
{
    std::vector<cli::OptionSpec> all = {
        databaseOption(),
        http::listenOption(),
        {.name = "push-host", .help = "the push service's REST host, e.g. https://push.example"},
        {.name = "push-app-id", .help = "the push application the shops' devices belong to"}};
    const auto limits = http::limitOptions();
    all.insert(all.end(), limits.begin(), limits.end());
    return all;
}

int ServeCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const auto address = http::listenAddressFrom(options, err);
    if (!address)
        return cli::ExitUsage;
    // An account record is a few hundred bytes and a verification form far less: the default limits
    // leave room for both.
    const auto limits = http::limitsFrom(options, err);
    if (!limits)
        return cli::ExitUsage;
    std::optional<ShopNotifier> notifier;
    if (options.has("push-host")) {
        // A secret never travels on a command line, which any user can read in the process list.
        const char* key = std::getenv("VELMORA_PUSH_REST_KEY");
        if (!key || !*key || !options.has("push-app-id")) {
            err << "velmora-service serve: --push-host needs --push-app-id and VELMORA_PUSH_REST_KEY\n";
            return cli::ExitUsage;
        }
        notifier.emplace(PushSettings{options.value("push-host"), options.value("push-app-id"), key}, err);
    }
    ServiceApi api(options.value("db"));
    http::HttpServer server(*limits, err);
    installServiceRoutes(server, api, notifier ? &*notifier : nullptr);
    return http::serveUntilSignal(server, *address, out, err);
}

} // namespace velmora::service
