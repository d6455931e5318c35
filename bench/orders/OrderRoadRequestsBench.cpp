// SPDX-License-Identifier: MIT
// What the storage mode costs one order: the requests the app makes to the web service and to
// storage (and the service to storage for it) from the new-order message to the history copy, in the
// direct mode (the app signs) and in the service mode (the service signs and lists). Counted by
// proxies in front of the storage peer and of the built velmora-service.
#include "bench/orders/BenchDevice.h"

#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/Events.h"
#include "app/core/LocalPushPlugin.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "shop/S3ContentStore.h"
#include "tests/support/EventWait.h"
#include "tests/support/FaultProxy.h"
#include "tests/support/S3Peer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolProcess.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

using namespace velmora;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// The shop's id is also written out in the two folders below and in the event folder given to the
// service and to the device's shop file, so all of them have to change together.
constexpr const char* ShopId = "42";
constexpr const char* EventFolder = "v1.0/pizza-shops/42/events/";
constexpr const char* AnswerFolder = "v1.0/pizza-shops/42/EVENT_CONSUMERS/";
constexpr const char* DeviceId = "bench-device";
// Sent when the account is created and stored in the device's settings. The two must match for the
// device to act as the owner of that account.
const std::string Secret(64, 'a');

/// Keeps the last dialog's dismissal, which the road presses as the customer would.
class KeptErrors : public app::ErrorPresenter {
public:
    // Only keeps the callback, so the exchange stays at the notice until orderRoad calls it. The
    // count tells a new dialog from an earlier one, which last alone could not.
    void showError(const std::string&, Dismissed dismissed) override
    {
        ++shown;
        last = std::move(dismissed);
    }
    int shown = 0;
    Dismissed last;
};

// The members are declared in the order they depend on each other. They are destroyed in reverse,
// so the proxies and the service end before the storage behind them, and the folder with the
// service's database goes last.
struct Peers {
    QTemporaryDir dir;
    test::S3Peer storage;
    std::unique_ptr<test::FaultProxy> storageProxy;
    std::unique_ptr<shop::S3ContentStore> store;
    std::unique_ptr<test::ServerProcess> service;
    std::unique_ptr<test::FaultProxy> serviceProxy;
    std::string accountId;
    std::string error;

    // On failure returns false with the reason in error, which main prints. Each step uses the one
    // before: the storage's port for its proxy, the shop's entry for the service, the service's
    // port for the second proxy.
    bool setUp()
    {
        if (!storage.start(&error))
            return false;
        storageProxy = std::make_unique<test::FaultProxy>(storage.port());
        // Talks to the storage directly and not through the proxy, so what the shop's side and the
        // checks in orderRoad ask for stays out of the counts.
        store =
            std::make_unique<shop::S3ContentStore>(shop::StorageConfig{.accessKeyId = storage.accessKeyId(),
                                                                       .secretAccessKey = storage.secret(),
                                                                       .endpoint = storage.endpoint()});
        const std::string db = (fs::path(dir.path().toStdString()) / "service.db").string();
        const test::ToolRun added =
            test::runTool(test::builtTool("service/velmora-service"),
                          {"shop", "add", "--db", db, "--code", "bench", "--id", ShopId, "--label", "Bench",
                           "--home-msg", "en=Hello", "--event-folder", "42/events"});
        if (added.exitCode != 0) {
            error = added.err;
            return false;
        }
        // The service process inherits these, so they are set before it is created and the secret
        // is removed again after.
        qputenv("VELMORA_STORAGE_ACCESS_KEY_ID", QByteArray::fromStdString(storage.accessKeyId()));
        qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(storage.secret()));
        // The service lists through the storage proxy too: its requests are the mode's cost as well.
        service = std::make_unique<test::ServerProcess>(
            test::builtTool("service/velmora-service"),
            std::vector<std::string>{"serve", "--db", db, "--storage-endpoint", storageProxy->endpoint()});
        qunsetenv("VELMORA_STORAGE_SECRET");
        if (!service->isReady()) {
            error = "the web service did not start: " + service->errors();
            return false;
        }
        serviceProxy = std::make_unique<test::FaultProxy>(service->port());
        return createAccount();
    }

    // Creates the one account that the devices of both modes use. It asks the service on its own
    // port, past the proxy, with a runtime that lives just for this request.
    bool createAccount()
    {
        engine::Runtime runtime;
        runtime.setPump([] { QCoreApplication::processEvents(); });
        engine::HttpClient http(runtime);
        engine::HttpRequest request;
        request.method = "POST";
        request.url = "http://127.0.0.1:" + std::to_string(service->port()) + "/AccountSave";
        request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + Secret}};
        request.body = json{{"name", "Bench"},  {"firstName", "B"},        {"adress", "1 rue"},
                            {"town", "Lyon"},   {"postalCode", "69006"},   {"phone", "0102030405"},
                            {"mail", "b@b.fr"}, {"account_id", "#empty#"}, {"device_id", DeviceId},
                            {"push_os", "ios"}, {"push_token", ""}}
                           .dump();
        std::optional<engine::HttpResponse> answer;
        http.send(std::move(request), [&](engine::HttpResponse response) { answer = std::move(response); });
        // The status is looked at only once an answer has come; after 15 seconds without one the
        // first test already fails.
        if (!test::waitUntil([&] { return answer.has_value(); }, 15000) || answer->status != 201) {
            error = "the account was not created";
            return false;
        }
        // A body without a result gives an empty id, which is reported as failure.
        accountId = json::parse(answer->body).value("result", "");
        return !accountId.empty();
    }
};

// Points to the Peers in main and owns nothing. It stays null when the setup failed, and the
// benchmark then skips itself with an error.
Peers* g_peers = nullptr;

/// One customer of shop 42 with an account, in either mode, over the proxies.
struct Device : bench::BenchDevice {
    KeptErrors errors;
    int listings = 0; ///< polls whose listing has come back
    engine::Subscription listed;

    Device(Peers& peers, bool throughService)
    {
        // Starts the device as one whose shop is already chosen and whose account exists, with no
        // order under way, so that neither step adds requests to the order's count.
        const json settings = {{app::settingsKeys::isPizzaDataSet, true},
                               {app::settingsKeys::accountId, peers.accountId},
                               {app::settingsKeys::accountSecret, Secret},
                               {app::settingsKeys::currentPizzaKeyCode, ShopId},
                               {app::settingsKeys::orderStatus, 0}};
        // The shop's file must be there before start, which runs the data load.
        const fs::path data = docs / "velmora" / "v1.0" / "pizza-shops" / ShopId / "data";
        fs::create_directories(data);
        std::ofstream(data / "pizza-info.json")
            << json{{"id", ShopId}, {"label", "Bench"}, {"global_event_folder", "42/events"}}.dump();
        app::Configuration configuration;
        configuration.storage.throughService = throughService;
        // Only the direct mode gives the app the storage keys, since there the app signs for
        // itself. Both modes use the two proxies, so their counts compare.
        if (!throughService) {
            configuration.storage.accessKeyId = peers.storage.accessKeyId();
            configuration.storage.secretAccessKey = peers.storage.secret();
        }
        configuration.storage.endpoint = peers.storageProxy->endpoint();
        configuration.wsVelmoraURL = peers.serviceProxy->endpoint();
        start(settings, std::move(configuration), errors, DeviceId);
        // Subscribed after start, so that events of the start itself are not counted. The event
        // also fires once for a sent order, which orderRoad allows for.
        listed = engine::Subscription(runtime.events(), app::events::hideWaitingDialog,
                                      [this](const engine::Event&) { ++listings; });
    }

    int status()
    {
        return static_cast<int>(app->dataContext().settings().number(app::settingsKeys::orderStatus));
    }
};

struct Counts {
    std::size_t service = 0;
    std::size_t storage = 0;
};

// The proxies keep every request line since they started, so these are running totals, and only
// the difference between two readings says what an order cost.
Counts countsNow(const Peers& peers)
{
    return {peers.serviceProxy->requestLines().size(), peers.storageProxy->requestLines().size()};
}

/// One order: the message, the polls until the shop's acceptance, its reading and deletion, the
/// dismissed notice and the history copy. False when a step did not come.
bool orderRoad(Peers& peers, Device& device, int& polls)
{
    // The proxy's list still holds the copies of earlier orders, so the end of this one is
    // recognized by the number rising above this count. Finding "PUT " at position 0 means the
    // line starts with it.
    int copiesBefore = 0;
    for (const std::string& line : peers.storageProxy->requestLines())
        copiesBefore += line.rfind("PUT ", 0) == 0 && line.find("history-basket.json") != std::string::npos;
    bool sent = false;
    device.orders->exchange().sendDataWithOrder(app::eventType::newOrder, [&] { sent = true; });
    // Sending hides the waiting dialog once, and the first poll follows at once.
    const int listedAtStart = device.listings;
    // Two events are needed, one for the sending and one for the first poll's listing. Without
    // waiting for the poll, the answer written below could already be found by it, and the number
    // of polls would vary.
    if (!test::waitUntil([&] { return sent && device.listings >= listedAtStart + 2; }, 15000))
        return false;
    // The shop's side takes the message and answers it.
    const shop::ListResult messages = peers.store->list(EventFolder);
    if (!messages.ok || messages.keys.empty())
        return false;
    // Clears the folder, so that the next order's check for a message cannot be met by this one's.
    for (const std::string& key : messages.keys)
        peers.store->remove(key);
    // Static, so the number keeps rising over all iterations and both modes and no answer reuses a
    // key: the first ends in 100001, the second in 100002.
    static int answerNumber = 0;
    const std::string answer = std::string(AnswerFolder) + peers.accountId + "_102_20240307_" +
                               std::to_string(100000 + ++answerNumber) + ".json";
    peers.store->put(answer, json{{"event_type", 102}, {"data", json::object()}}.dump(),
                     {"application/json"});
    // The next poll, 2 seconds on, once the last one has come back.
    const int shownBefore = device.errors.shown;
    device.runtime.advance(2000);
    // Waits for both signs of the acceptance, a new notice and the order status 102, the event
    // type the answer carries.
    if (!test::waitUntil([&] { return device.errors.shown > shownBefore && device.status() == 102; }, 15000))
        return false;
    // For example, with 5 events before the sending and 8 now, 3 have come, of which one is the
    // sending's, so 2 were polls.
    polls = device.listings - listedAtStart - 1; // the send hides the dialog once too
    // The callback is moved out before it is called: dismissing may show another dialog, which
    // would overwrite last while it runs.
    const auto dismissed = std::exchange(device.errors.last, {});
    if (dismissed)
        dismissed();
    const auto historyCopies = [&] {
        int n = 0;
        for (const std::string& line : peers.storageProxy->requestLines())
            n += line.rfind("PUT ", 0) == 0 && line.find("history-basket.json") != std::string::npos;
        return n;
    };
    // The road ends only when the copy has been written and the answer deleted, so both requests
    // fall within this order's count.
    const bool copied = test::waitUntil(
        [&] { return historyCopies() > copiesBefore && !peers.store->get(answer).found; }, 15000);
    return copied;
}

void BM_OrderRoadRequests(benchmark::State& state)
{
    if (!g_peers)
        return state.SkipWithError("no peers");
    const bool throughService = state.range(0) == 1;
    // One device serves all iterations. It is built before the first reading of the counts, which
    // keeps its start out of them.
    Device device(*g_peers, throughService);
    Counts total;
    int polls = 0;
    for (auto _ : state) {
        const Counts before = countsNow(*g_peers);
        int roadPolls = 0;
        if (!orderRoad(*g_peers, device, roadPolls))
            return state.SkipWithError("an order road did not end");
        const Counts after = countsNow(*g_peers);
        total.service += after.service - before.service;
        total.storage += after.storage - before.storage;
        polls += roadPolls;
    }
    // The counters are means per order: 120 requests over 10 iterations show as 12.
    const double n = double(state.iterations());
    state.counters["service_requests_per_order"] = double(total.service) / n;
    state.counters["storage_requests_per_order"] = double(total.storage) / n;
    state.counters["listings_per_order"] = double(polls) / n;
    state.SetLabel(throughService ? "service mode" : "direct mode");
}
// Argument 0 is the direct mode and 1 the service mode. The fixed 10 iterations keep the library
// from choosing a number by run time, so both modes are averaged over the same number of orders.
BENCHMARK(BM_OrderRoadRequests)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Lives in main so that it outlasts every benchmark that reaches it through g_peers. After a
    // failed setup the benchmarks still run, and each reports that it has no peers.
    Peers peers;
    if (peers.setUp())
        g_peers = &peers;
    else
        std::fprintf(stderr, "peers: %s\n", peers.error.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
