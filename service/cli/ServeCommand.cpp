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

namespace {

// The storage options and the key pair of the environment (never a command line, which any user
// can read in the process list); nothing, with a message on err, when one is missing or wrong.
std::optional<StorageAccess> storageAccessFrom(const cli::CommandOptions& options, std::ostream& err)
{
    const char* keyId = std::getenv("VELMORA_STORAGE_ACCESS_KEY_ID");
    const char* secret = std::getenv("VELMORA_STORAGE_SECRET");
    // A variable set to empty text counts as missing.
    if (!keyId || !*keyId || !secret || !*secret) {
        err << "velmora-service serve: --storage-endpoint needs VELMORA_STORAGE_ACCESS_KEY_ID and "
               "VELMORA_STORAGE_SECRET\n";
        return std::nullopt;
    }
    // "velmora" is the default bucket, replaced below when --storage-bucket is given.
    StorageAccess access{options.value("storage-endpoint"), "velmora", keyId, secret};
    const std::string signature = options.value("storage-signature", "v2");
    if (signature != "v2" && signature != "v4") {
        err << "velmora-service serve: --storage-signature must be v2 or v4\n";
        return std::nullopt;
    }
    access.v4 = signature == "v4";
    access.region = options.value("storage-region");
    // Only version 4 needs the region, so version 2 leaves it unchecked. The empty text is tested
    // separately because find_first_not_of finds nothing wrong in it; "eu-west-3" passes, "EU
    // West" does not.
    if (access.v4 &&
        (access.region.empty() ||
         access.region.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)) {
        err << "velmora-service serve: --storage-signature v4 needs --storage-region, e.g. eu-west-3\n";
        return std::nullopt;
    }
    const std::string addressing = options.value("storage-addressing", "path");
    if (addressing != "path" && addressing != "virtual-host") {
        err << "velmora-service serve: --storage-addressing must be path or virtual-host\n";
        return std::nullopt;
    }
    access.pathStyle = addressing == "path";
    if (options.has("storage-bucket"))
        access.bucket = options.value("storage-bucket");
    if (options.has("storage-grant-seconds")) {
        const std::string text = options.value("storage-grant-seconds");
        char* end = nullptr;
        const long seconds = std::strtol(text.c_str(), &end, 10);
        // `end` must reach the end of the text, so "300s" is refused. Empty text would pass that
        // test and has its own. A number too large for long becomes LONG_MAX and fails the upper
        // bound.
        if (text.empty() || *end != '\0' || seconds < 1 || seconds > 3600) {
            err << "velmora-service serve: --storage-grant-seconds must be 1 to 3600\n";
            return std::nullopt;
        }
        access.validSeconds = seconds;
    }
    // Each pair joins an option's name to the address of the field it sets, so one loop checks
    // both limits. An option not given leaves the default of StorageAccess in place.
    for (auto [name, limit] : {std::pair{"storage-asks-per-account", &access.asksPerAccount},
                               std::pair{"storage-asks-per-address", &access.asksPerAddress}}) {
        if (!options.has(name))
            continue;
        const std::string text = options.value(name);
        char* end = nullptr;
        const long most = std::strtol(text.c_str(), &end, 10);
        // The same strict parsing as for the grant seconds; the upper bound also keeps the later
        // cast to int free of loss.
        if (text.empty() || *end != '\0' || most < 1 || most > 1000000) {
            err << "velmora-service serve: --" << name << " must be 1 to 1000000\n";
            return std::nullopt;
        }
        *limit = static_cast<int>(most);
    }
    return access;
}

} // namespace

std::string ServeCommand::summary() const
{
    return "Serves POST /VerifyKeyCode, POST /AccountSave, POST /StorageGrant, POST /StorageList and POST "
           "/NotifyShop from the database. With --push-host it sends the shops' notifications, with the REST "
           "key of the environment's VELMORA_PUSH_REST_KEY; with --storage-endpoint it signs and lists the "
           "devices' storage requests with the key pair of VELMORA_STORAGE_ACCESS_KEY_ID and "
           "VELMORA_STORAGE_SECRET.";
}

std::vector<cli::OptionSpec> ServeCommand::options() const
{
    // The push and storage options are not marked required, because each group matters only once
    // its host or endpoint is given; execute and storageAccessFrom check what then has to come
    // with it.
    std::vector<cli::OptionSpec> all = {
        databaseOption(),
        http::listenOption(),
        {.name = "push-host", .help = "the push service's REST host, e.g. https://push.example"},
        {.name = "push-app-id", .help = "the push application the shops' devices belong to"},
        {.name = "storage-endpoint",
         .help = "the storage the devices' requests are signed for, e.g. "
                 "http://127.0.0.1:4568"},
        {.name = "storage-bucket", .help = "the devices' bucket (default velmora)"},
        {.name = "storage-signature", .help = "the storage's signature version: v2 (the default) or v4"},
        {.name = "storage-region", .help = "the signing region of version 4, e.g. eu-west-3"},
        {.name = "storage-addressing",
         .help = "path (the default) or virtual-host (the bucket in the host name)"},
        {.name = "storage-grant-seconds", .help = "how long a signed request stays valid (default 300)"},
        {.name = "storage-asks-per-account",
         .help = "storage asks one account may make a minute (default 120)"},
        {.name = "storage-asks-per-address",
         .help = "storage asks one client address may make a minute (default 600; behind a balancer, "
                 "every client has its address)"}};
    // The HTTP limits are defined with the server, and limitsFrom reads them back in execute.
    const auto limits = http::limitOptions();
    all.insert(all.end(), limits.begin(), limits.end());
    return all;
}

// Checks the address, the limits and the push settings before it opens the database, so a usage
// error in those leaves no new database file behind. Then it builds the notifier, the API and the
// server, and blocks until the server stops.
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
    // Stays empty without --push-host; the routes then get a null pointer and /NotifyShop answers
    // 503.
    std::optional<ShopNotifier> notifier;
    if (options.has("push-host")) {
        // A secret never travels on a command line, which any user can read in the process list.
        const char* key = std::getenv("VELMORA_PUSH_REST_KEY");
        // The host alone is not enough: the application id and the key must be there too, or the
        // command stops instead of serving without notifications.
        if (!key || !*key || !options.has("push-app-id")) {
            err << "velmora-service serve: --push-host needs --push-app-id and VELMORA_PUSH_REST_KEY\n";
            return cli::ExitUsage;
        }
        notifier.emplace(PushSettings{options.value("push-host"), options.value("push-app-id"), key}, err);
    }
    // Opens the database, creating an SQLite file when it is missing.
    ServiceApi api(options.value("db"));
    // Without an endpoint no access is set, and the storage operations answer 503 while the others
    // work as usual.
    if (options.has("storage-endpoint")) {
        const auto access = storageAccessFrom(options, err);
        if (!access)
            return cli::ExitUsage;
        // Has to happen before serving starts, because storageList goes on using the signer and
        // the lister after it has released the API's mutex.
        api.setStorageAccess(*access);
    }
    // Declared after the notifier and the API, so it is destroyed before them: its routes refer to
    // both.
    http::HttpServer server(*limits, err);
    installServiceRoutes(server, api, notifier ? &*notifier : nullptr);
    // Returns only when the server has stopped or could not listen; its result becomes the exit
    // code.
    return http::serveUntilSignal(server, *address, out, err);
}

} // namespace velmora::service
