// SPDX-License-Identifier: MIT
// A whole synchronization of a generated shop of 1 000, 10 000 and 50 000 products (verification,
// credits page, version file, data and images archives, unpacking, catalog load) against curl
// downloading the same two archives and unzip unpacking them, in alternating pairs (goal: a ratio of at
// most 1.5, and times that grow linearly with the shop); with the peak memory a synchronization adds.
#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/Events.h"
#include "app/core/LocalPushPlugin.h"
#include "bench/net/SignedCurl.h"
#include "bench/support/PairedRuns.h"
#include "bench/sync/PublishedShops.h"
#include "tests/support/EventWait.h"
#include "tests/support/S3Peer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Ignores alerts and never calls Closed, so nothing waits on a user who is not there.
class NoAlerts : public app::AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override
    {
    }
};

// Keeps the last error message instead of showing it. ours() watches it to stop waiting as soon as
// the synchronization has failed.
class NoErrors : public app::ErrorPresenter {
public:
    void showError(const std::string& message, Dismissed) override { shown = message; }
    std::string shown;
};

// Holds what the two sides share: the published shops, the working folder and the lists that
// ours() fills. The error is a reference into shops, so a failed set-up and a failed run are
// reported through the same string; shops must stay declared before error and root, which are
// initialized from it.
struct Bench {
    velmora::bench::PublishedShops shops;
    std::string& error = shops.error;
    fs::path root = shops.root;
    int run = 0;

    /// One synchronization on a fresh device: the time to the home page; the catalog load's time and
    /// the peak memory the synchronization added go to the lists below.
    std::vector<double> catalogMs, peakExtraMb;
    // Builds a whole app on an empty documents folder, enters the shop's code and waits for the
    // home page. Building the app and deleting its files stay outside the returned time.
    double ours()
    {
        // Taken before the app is built, so the memory added includes the app's own objects as
        // well as the synchronization.
        const double before = velmora::bench::residentMiB();
        velmora::bench::resetPeakResident();
        // The counter gives each run a folder of its own, so nothing an earlier run downloaded can
        // shorten this one.
        const fs::path docs = root / ("device-" + std::to_string(++run));
        fs::create_directories(docs);
        engine::Runtime runtime;
        runtime.setPump([] { QCoreApplication::processEvents(); });
        engine::ManualNetworkReports reports{engine::NetworkReach::Online};
        NoAlerts alerts;
        NoErrors errors;
        app::AppContextSetup setup;
        setup.configuration = shops.configuration();
        setup.documentsDir = docs;
        setup.resourcesDir = test::resourcesDir();
        setup.device.uiLanguage = "en";
        setup.pushPlugin = std::make_unique<app::LocalPushPlugin>("bench-player");
        app::AppContext context(std::move(setup), runtime, alerts);
        app::ContentContext content(context, reports, errors);
        context.dataContext().init();

        QElapsedTimer timer;
        // Each unpacking step overwrites this time, so the last one stands when loading begins.
        // With the last step at 4.0 s and the popup removed at 4.3 s, the catalog load counts as
        // 300 ms.
        double lastUnpacked = 0;
        double loaded = 0;
        bool home = false;
        // The subscriptions are in place before verifyKeyCode() starts the work, so no event can
        // be missed.
        engine::Subscription unpacked(
            runtime.events(), app::events::progressPopupStepUp,
            [&](const engine::Event&) { lastUnpacked = double(timer.nsecsElapsed()); });
        engine::Subscription catalog(runtime.events(), app::events::removeLoadingPopup,
                                     [&](const engine::Event&) { loaded = double(timer.nsecsElapsed()); });
        engine::Subscription done(runtime.events(), app::events::goToHomePage,
                                  [&](const engine::Event&) { home = true; });
        timer.start();
        content.sync().verifyKeyCode(shops.shop);
        // Ends on success, on the first error message or at the time limit; only the home flag
        // tells success from the other two.
        test::waitUntil([&] { return home || !errors.shown.empty(); }, 300000);
        // Read before the checks and the clean-up so that neither adds to the figure.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!home)
            error = "no home page: " + errors.shown;
        else if (content.catalog().ProductsDictionary().size() < shops.productCount)
            error = "catalog incomplete";
        // The warm-up pair adds to this list and to catalogMs too: after 10 counted pairs each
        // holds 11 values.
        peakExtraMb.push_back(velmora::bench::peakResidentMiB() - before);
        catalogMs.push_back((loaded - lastUnpacked) / 1e6);
        fs::remove_all(docs);
        return ms;
    }

    // Fetches and unpacks the two archives one after the other. The time includes starting the
    // processes, but not emptying the folder beforehand.
    double tools()
    {
        const fs::path out = root / "tools";
        fs::remove_all(out);
        fs::create_directories(out);
        QElapsedTimer timer;
        timer.start();
        for (const char* kind : {"data", "images"}) {
            // Has to match the keys under which useShop() stores the archives.
            const std::string key =
                "v1.0/pizza-shops/" + shops.shop + "/content-updates/" + kind + "-v0001.zip";
            const QString file = QString::fromStdString((out / (std::string(kind) + ".zip")).string());
            QProcess curl;
            curl.start("curl",
                       test::signedCurlArguments(shops.peer.endpoint(), "velmora", key,
                                                 shops.peer.accessKeyId(), shops.peer.secret(), file));
            curl.waitForFinished(300000);
            QProcess unzip;
            // With -o unzip overwrites files without asking; a question would leave it waiting for
            // an answer until the time limit.
            unzip.start("unzip", {"-q", "-o", file, "-d", QString::fromStdString(out.string())});
            unzip.waitForFinished(300000);
            if (curl.exitCode() != 0 || unzip.exitCode() != 0)
                error = "curl or unzip failed";
        }
        return double(timer.nsecsElapsed()) / 1e6;
    }
};

// Benchmark functions receive nothing but their state, so the peers reach them through this
// pointer. It stays null when the set-up fails, and otherwise points at a local of main() that
// outlives the runs.
Bench* g_bench = nullptr;

void BM_WholeSynchronization(benchmark::State& state)
{
    if (!g_bench) {
        state.SkipWithError("no peers");
        return;
    }
    const auto products = static_cast<std::size_t>(state.range(0));
    if (!g_bench->shops.useShop(products)) {
        state.SkipWithError(g_bench->error.c_str());
        return;
    }
    // The same Bench serves all sizes, so figures of the previous shop would otherwise mix into
    // this one's medians.
    g_bench->catalogMs.clear();
    g_bench->peakExtraMb.clear();
    velmora::bench::PairedRuns runs;
    // The loop body runs once, as overShopSizes() asks for a single iteration. 50 000 products get
    // 5 pairs to limit the running time, 1 000 and 10 000 get 10.
    for (auto _ : state)
        runs.run(
            products > 10000 ? 5 : 10, [] { return g_bench->ours(); }, [] { return g_bench->tools(); });
    // Neither side stops the pairs when it fails, so the error is looked at here, before any
    // figure is reported.
    if (!g_bench->error.empty()) {
        state.SkipWithError(g_bench->error.c_str());
        return;
    }
    runs.report(state, "ours", "curl_unzip");
    const velmora::bench::Spread catalog = velmora::bench::spreadOf(g_bench->catalogMs);
    const velmora::bench::Spread peak = velmora::bench::spreadOf(g_bench->peakExtraMb);
    state.counters["catalog_ms"] = catalog.median;
    state.counters["peak_extra_MB"] = peak.median;
    char tail[200];
    std::snprintf(tail, sizeof tail, "; catalog load %.0f ms, peak memory added %.0f / %.0f / %.0f MiB",
                  catalog.median, peak.min, peak.median, peak.max);
    velmora::bench::addSummary(
        runs.summary(std::to_string(products) + " products, whole synchronization vs curl + unzip",
                     "<= 1.5") +
        tail);
}
BENCHMARK(BM_WholeSynchronization)->Apply(velmora::bench::overShopSizes);

} // namespace

int main(int argc, char** argv)
{
    // Created before the Bench, whose sockets and processes rely on Qt's event handling, and so
    // destroyed after it.
    QCoreApplication app(argc, argv);
    Bench b;
    if (b.shops.start())
        g_bench = &b;
    else
        std::fprintf(stderr, "set-up: %s\n", b.error.c_str());
    // Runs even when the set-up failed: each benchmark then reports itself as skipped, and the
    // reason is on stderr.
    return velmora::bench::runBenchmarks(argc, argv);
}
