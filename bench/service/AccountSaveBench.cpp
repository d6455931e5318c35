// SPDX-License-Identifier: MIT
// One account save from a new device, after many devices already saved the same name and postal
// code: the service must find the first id of that name ("dupont75", "dupont75-2", ...) that no
// device holds. Each measured save is taken back before the next one, so every iteration meets the
// same number of earlier accounts.
#include "service/api/ServiceApi.h"
#include "service/store/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using velmora::service::Database;
using velmora::service::ServiceApi;
using velmora::service::Statement;
using velmora::service::Transaction;
using Json = nlohmann::ordered_json;

Json account(const std::string& accountId, const std::string& deviceId)
{
    return {{"name", "Dupont"}, {"firstName", "Jean"},     {"adress", "1 rue Haute"},
            {"town", "Paris"},  {"postalCode", "75011"},   {"phone", "0102030405"},
            {"mail", "j@d.fr"}, {"account_id", accountId}, {"device_id", deviceId},
            {"push_os", "ios"}, {"push_token", ""}};
}

/// The id the service gives the n-th device (from 0) that saves Dupont, 75011.
std::string idOfSave(int n)
{
    return n == 0 ? std::string("dupont75") : "dupont75-" + std::to_string(n + 1);
}

/// The rows that `count` saves of Dupont, 75011 from as many devices leave, written at once.
void fillEarlierSaves(Database& db, int count)
{
    Transaction transaction(db);
    for (int n = 0; n < count; ++n) {
        const std::string id = idOfSave(n);
        const std::string device = "earlier-" + std::to_string(n);
        Statement insert =
            db.prepare("INSERT INTO accounts (account_id, device_id, record) VALUES (?1, ?2, ?3)");
        insert.bind(1, id).bind(2, device).bind(3, account(id, device).dump());
        insert.run();
    }
    transaction.commit();
}

void BM_AccountSaveAfterSavesOfOneName(benchmark::State& state)
{
    const int earlier = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const std::filesystem::path dbPath = std::filesystem::path(dir.path().toStdString()) / "service.db";
    Database db(dbPath);
    fillEarlierSaves(db, earlier);
    ServiceApi api(dbPath);

    const std::string body = account("dupont75", "bench-device").dump();
    const std::string expected = idOfSave(earlier);
    for (auto _ : state) {
        const velmora::http::ApiAnswer answer = api.accountSave("application/json", body);
        state.PauseTiming();
        if (answer.status != 201 || answer.body.value("result", "") != expected) {
            state.SkipWithError(("unexpected answer " + answer.body.dump()).c_str());
            break;
        }
        Statement takeBack = db.prepare("DELETE FROM accounts WHERE device_id = 'bench-device'");
        takeBack.run();
        state.ResumeTiming();
    }
    state.counters["earlier saves"] = earlier;
}
BENCHMARK(BM_AccountSaveAfterSavesOfOneName)
    ->ArgName("earlier")
    ->Arg(0)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
