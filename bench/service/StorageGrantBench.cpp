// SPDX-License-Identifier: MIT
// How many storage requests the service signs per second: the signature alone, and a whole grant as
// a device asks for it (the body decoded, the request counted per address and per account in the
// database, the account's secret checked, the request judged and signed), for a read of the shop's
// content (no account) and for an order message (with the account). The accounts and addresses turn
// so that no measured grant meets the service's limits.
#include "service/api/ServiceApi.h"
#include "service/storage/StorageSigner.h"
#include "service/store/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using velmora::service::ServiceApi;
using velmora::service::StorageAccess;
using velmora::service::StorageSigner;
using Json = nlohmann::ordered_json;

constexpr int Accounts = 400;
const std::string Secret(64, 'c');

StorageAccess access()
{
    return {"http://127.0.0.1:4568", "velmora", "VELMORALOCALKEY00001",
            "velmora-local-storage-sandbox-secret"};
}

void BM_PresignAlone(benchmark::State& state)
{
    const StorageSigner signer(access());
    std::int64_t now = 1'900'000'000;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            signer.presign("PUT", "v1.0/pizza-shops/orders-42/dupont75_101_202437_1830.json",
                           "1B2M2Y8AsgTpgAmY7PhCfg==", "application/json; charset=UTF-8", ++now));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresignAlone);

/// A service on a fresh database with shop 42 and `Accounts` accounts that have a secret.
struct Service {
    QTemporaryDir dir;
    std::filesystem::path dbPath = std::filesystem::path(dir.path().toStdString()) / "service.db";
    ServiceApi api{dbPath};
    std::vector<std::string> ids;

    Service()
    {
        velmora::service::Database db(dbPath);
        db.prepare("INSERT INTO shops (code, shop_id, description) VALUES ('code42', '42', ?1)")
            .bind(1, Json{{"id", "42"},
                          {"label", "Shop 42"},
                          {"home_msg", Json::object()},
                          {"global_event_folder", "orders-42"}}
                         .dump())
            .run();
        api.setStorageAccess(access());
        for (int n = 0; n < Accounts; ++n) {
            const Json record = {{"name", "Client" + std::to_string(n)},
                                 {"firstName", "A"},
                                 {"adress", "1 rue"},
                                 {"town", "Lyon"},
                                 {"postalCode", "69006"},
                                 {"phone", "0102030405"},
                                 {"mail", "a@b.fr"},
                                 {"account_id", "#empty#"},
                                 {"device_id", "device-" + std::to_string(n)}};
            const auto saved = api.accountSave("application/json", record.dump(), "Bearer " + Secret);
            ids.push_back(saved.body["result"].get<std::string>());
        }
    }
};

void BM_GrantWholeRequest(benchmark::State& state)
{
    const bool withAccount = state.range(0) == 1;
    Service service;
    const std::int64_t now = std::time(nullptr);
    std::vector<std::string> bodies;
    for (int n = 0; n < Accounts; ++n) {
        Json body = {{"shop_id", "42"}};
        if (withAccount) {
            body["account_id"] = service.ids[n];
            body["device_id"] = "device-" + std::to_string(n);
            body["requests"] = Json::array(
                {{{"method", "PUT"},
                  {"key", "v1.0/pizza-shops/orders-42/" + service.ids[n] + "_101_202437_1830.json"},
                  {"content_md5", "1B2M2Y8AsgTpgAmY7PhCfg=="},
                  {"content_type", "application/json; charset=UTF-8"}}});
        } else {
            body["requests"] = Json::array(
                {{{"method", "GET"}, {"key", "v1.0/pizza-shops/42/content-updates/content-version.json"}}});
        }
        bodies.push_back(body.dump());
    }
    std::int64_t n = 0;
    std::int64_t refused = 0;
    for (auto _ : state) {
        const std::string peer = "10." + std::to_string(n / 65536 % 256) + "." +
                                 std::to_string(n / 256 % 256) + "." + std::to_string(n % 256);
        const auto answer = service.api.storageGrant("application/json", bodies[n % Accounts],
                                                     withAccount ? "Bearer " + Secret : "", peer, now);
        refused += answer.status != 200;
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["refused"] = double(refused);
    state.SetLabel(withAccount ? "order message, with the account" : "content read, no account");
}
// Each account may ask 120 times a minute: 400 accounts cover 48 000 grants.
BENCHMARK(BM_GrantWholeRequest)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
