// SPDX-License-Identifier: MIT
// The order polling over the storage peer: the CPU of one poll cycle with an answer folder of 100 keys,
// the memory after 10 000 poll cycles against after 100, and the time from an answer stored by the
// shop's side to the update dialog, p50 and p99 (goal: poll interval + 200 ms at p99).
#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/Events.h"
#include "app/core/LocalPushPlugin.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "shop/S3ContentStore.h"
#include "tests/support/EventWait.h"
#include "tests/support/S3Peer.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>

using namespace velmora;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Drives the app's order exchange against a storage peer and reports CPU, resident memory and
// latency as benchmark counters. The peer and its pre-filled answer folder are built once in main
// and shared through a global pointer, while each benchmark builds its own device with its own
// account id, documents folder and engine runtime. Two benchmarks ask for polls one at a time and
// wait for the event that ends each listing. The third lets the exchange poll by itself, stores
// answers at random moments and takes a rise in the error count as the sign that the dialog came
// up.
constexpr const char* AnswerFolder = "v1.0/pizza-shops/42/EVENT_CONSUMERS/";

// Drops alerts and does not call the Closed callback, so nothing that waits for an alert to close
// goes on.
class NoAlerts : public app::AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override
    {
    }
};

// Counts each error shown, whatever its text, and leaves the Dismissed callback uncalled. The
// latency benchmark compares the count before and after an answer is stored.
class CountingErrors : public app::ErrorPresenter {
public:
    void showError(const std::string&, Dismissed) override { ++shown; }
    int shown = 0;
};

// Resident memory of the whole process, read from Linux's status file. The +6 skips "VmRSS:", then
// atof passes over the blanks and stops at the unit, so "VmRSS:   51234 kB" gives 51234. Without
// that file or line the result is 0.
double residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

// On Linux std::clock adds up the CPU time of all the process's threads, so work done off the main
// thread counts while time spent asleep in a wait does not.
double processCpuMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

/// One device polling shop 42's answer folder on the storage peer.
struct Device {
    test::S3Peer& peer;
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    fs::path docs = fs::path(dir.path().toStdString());
    // Listens on a free local port that is handed to the app as its probe target, so the probe has
    // something to connect to on this machine.
    QTcpServer probe;
    engine::Runtime runtime;
    engine::ManualNetworkReports reports{engine::NetworkReach::Online};
    NoAlerts alerts;
    CountingErrors errors;
    // These three are built in this order, each from the ones before it. The runtime, reports,
    // alerts and errors they are given are declared above and so outlive them.
    std::unique_ptr<app::AppContext> app;
    std::unique_ptr<app::ContentContext> content;
    std::unique_ptr<app::OrdersContext> orders;
    int listings = 0;
    engine::Subscription listed;

    explicit Device(test::S3Peer& storage, const std::string& accountId)
        : peer(storage)
    {
        probe.listen(QHostAddress::LocalHost);
        runtime.setPump([] { QCoreApplication::processEvents(); });
        const json settings = {{app::settingsKeys::isPizzaDataSet, true},
                               {app::settingsKeys::accountId, accountId},
                               {app::settingsKeys::currentPizzaKeyCode, "42"},
                               {app::settingsKeys::orderStatus, app::eventType::newOrder}};
        // The temporary stream closes at the end of this statement, so the settings are complete
        // on disk before the context is given this folder.
        std::ofstream(docs / "UserDefaultData.json") << settings.dump();
        app::AppContextSetup setup;
        setup.configuration.storage.accessKeyId = peer.accessKeyId();
        setup.configuration.storage.secretAccessKey = peer.secret();
        setup.configuration.storage.endpoint = peer.endpoint();
        setup.configuration.probe.host = "127.0.0.1";
        setup.configuration.probe.port = probe.serverPort();
        setup.documentsDir = docs;
        setup.resourcesDir = test::resourcesDir();
        setup.device.uiLanguage = "en";
        setup.pushPlugin = std::make_unique<app::LocalPushPlugin>("bench-player");
        app = std::make_unique<app::AppContext>(std::move(setup), runtime, alerts);
        content = std::make_unique<app::ContentContext>(*app, reports, errors);
        app->dataContext().setVerifyStoredShop({});
        app->dataContext().init();
        orders = std::make_unique<app::OrdersContext>(
            *app, *content, app::OrdersContextParts{.errors = errors, .alerts = alerts});
        // This event marks the end of a listing for pollCycle. The handler holds this, so the
        // device must stay where it was built for as long as the subscription lives.
        listed = engine::Subscription(runtime.events(), app::events::hideWaitingDialog,
                                      [this](const engine::Event&) { ++listings; });
    }
    ~Device()
    {
        // Teardown runs against the order of construction: orders was built from content and app,
        // and content from app.
        orders.reset();
        content.reset();
        app.reset();
    }

    /// One poll, waited for to its listing's end.
    bool pollCycle()
    {
        // Read before the request, so that an event raised inside getDataFromServer itself still
        // counts as this poll's end.
        const int before = listings;
        orders->exchange().getDataFromServer();
        return test::waitUntil([&] { return listings > before; }, 15000);
    }
};

struct Peers {
    test::S3Peer peer;
    std::unique_ptr<shop::S3ContentStore> store;
    std::string error;

    bool setUp()
    {
        if (!peer.start(&error))
            return false;
        // The store is configured only after the peer has started, from the endpoint the peer then
        // reports.
        store = std::make_unique<shop::S3ContentStore>(shop::StorageConfig{.accessKeyId = peer.accessKeyId(),
                                                                           .secretAccessKey = peer.secret(),
                                                                           .endpoint = peer.endpoint()});
        // Other customers' answers: the folder a busy shop leaves behind.
        for (int n = 0; n < 100; ++n) {
            // Gives keys from "other1000_..." to "other1099_...". None starts with a bench account
            // id, so the devices have to list them without owning any.
            const auto put = store->put(std::string(AnswerFolder) + "other" + std::to_string(1000 + n) +
                                            "_102_2024101_1230.json",
                                        R"({"event_type": 102})", {});
            if (!put.ok) {
                error = put.error;
                return false;
            }
        }
        return true;
    }
};

// Set by main only when set-up succeeded. Each benchmark tests it first and skips with an error
// when it is null.
Peers* g_peers = nullptr;

void BM_PollCycleOver100Keys(benchmark::State& state)
{
    if (!g_peers)
        return state.SkipWithError("no storage peer");
    // Built outside the timed loop, so starting the app is not part of the poll figures.
    Device device(g_peers->peer, "bench1");
    double cpu = 0;
    for (auto _ : state) {
        const double start = processCpuMs();
        if (!device.pollCycle())
            return state.SkipWithError("a poll did not end");
        cpu += processCpuMs() - start;
    }
    // Mean per poll: 500 ms over 200 polls reports 2.5.
    state.counters["process_cpu_ms"] = cpu / double(state.iterations());
}
BENCHMARK(BM_PollCycleOver100Keys)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MemoryAcrossPollCycles(benchmark::State& state)
{
    if (!g_peers)
        return state.SkipWithError("no storage peer");
    // The environment can shorten or lengthen the run. It takes at least 100 cycles for the growth
    // figure to mean anything, because the baseline is read at cycle 100.
    const int total =
        std::getenv("VELMORA_BENCH_POLLS") ? std::atoi(std::getenv("VELMORA_BENCH_POLLS")) : 10000;
    for (auto _ : state) {
        Device device(g_peers->peer, "bench2");
        double after100 = 0;
        for (int cycle = 1; cycle <= total; ++cycle) {
            if (!device.pollCycle())
                return state.SkipWithError("a poll did not end");
            if (cycle == 100)
                after100 = residentKb();
        }
        state.counters["rss_kb_after_100"] = after100;
        state.counters["rss_kb_after_all"] = residentKb();
        state.counters["growth_kb"] = residentKb() - after100;
        state.counters["cycles"] = total;
    }
}
BENCHMARK(BM_MemoryAcrossPollCycles)->Unit(benchmark::kSecond)->Iterations(1);

void BM_AnswerToUpdateDialog(benchmark::State& state)
{
    if (!g_peers)
        return state.SkipWithError("no storage peer");
    const int answers =
        std::getenv("VELMORA_BENCH_ANSWERS") ? std::atoi(std::getenv("VELMORA_BENCH_ANSWERS")) : 200;
    std::vector<double> latencies;
    // A fixed seed repeats the same waits on each run. Drawing them from the whole poll interval
    // spreads the answers over it, so the latencies include short and long waits for the next
    // poll.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> phase(0, app::OrderExchange::PollIntervalMs);
    for (auto _ : state) {
        Device device(g_peers->peer, "bench3");
        QElapsedTimer wall;
        wall.start();
        double clock = 0;
        // The app's frame tick: the engine clock follows wall time.
        const auto runFor = [&](const std::function<bool()>& until, double limitMs) {
            const double end = double(wall.elapsed()) + limitMs;
            // The condition is tested before the first sleep, so one that already holds returns at
            // once. A condition that is always false turns this into a plain wait during which
            // polling goes on.
            while (!until() && double(wall.elapsed()) < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                QCoreApplication::processEvents();
                const double now = double(wall.elapsed());
                // elapsed() counts whole milliseconds, so several passes can read the same value;
                // the engine clock moves only when it has grown.
                if (now > clock) {
                    device.runtime.advanceTo(now);
                    clock = now;
                }
            }
            return until();
        };
        device.orders->exchange().startPolling(app::eventType::newOrder);
        for (int n = 0; n < answers; ++n) {
            runFor([] { return false; }, phase(random));
            const int shown = device.errors.shown;
            const auto put =
                g_peers->store->put(std::string(AnswerFolder) + "bench3_102_" + std::to_string(n) + ".json",
                                    R"({"event_type": 102})", {});
            if (!put.ok)
                return state.SkipWithError("cannot store an answer");
            // Started once the store has confirmed the answer, so the upload is not part of the
            // latency.
            QElapsedTimer since;
            since.start();
            if (!runFor([&] { return device.errors.shown > shown; }, 10000))
                return state.SkipWithError("no update dialog");
            latencies.push_back(double(since.nsecsElapsed()) / 1e6);
            // The next poll must not find this answer again while its deletion is on its way.
            const std::string key = std::string(AnswerFolder) + "bench3_102_" + std::to_string(n) + ".json";
            // Waiting through runFor keeps Qt events and the engine clock moving, which lets the
            // device carry out the deletion being waited for.
            runFor([&] { return !g_peers->store->get(key).found; }, 10000);
            // Puts the stored status back to the one the device started with before polling
            // restarts, so each round begins from the same state.
            device.app->dataContext().setUserDefault(app::settingsKeys::orderStatus,
                                                     app::eventType::newOrder);
            device.orders->exchange().startPolling(app::eventType::newOrder);
        }
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
        // Takes the sample at the rank rounded down, from a sorted list that must not be empty:
        // with 200 answers, p50 is index 99 and p99 index 197.
        return latencies[std::size_t(q * double(latencies.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["answers"] = double(latencies.size());
}
BENCHMARK(BM_AnswerToUpdateDialog)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// The Qt application object comes first because the peer and the devices rely on its event loop.
// peers lives on this stack until the benchmarks have finished, which keeps g_peers valid. After a
// failed set-up the reason goes to stderr and the benchmarks still run, each reporting itself as
// skipped.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Peers peers;
    if (peers.setUp())
        g_peers = &peers;
    else
        std::fprintf(stderr, "set-up: %s\n", peers.error.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
