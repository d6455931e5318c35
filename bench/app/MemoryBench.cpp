// SPDX-License-Identifier: MIT
// The app's resident memory, as a customer runs it under the driver: at the start screen (at its first
// answer, and a second later, once what start-up puts off has run), and at the home page once a generated
// shop of 1 000, 10 000 and 50 000 products has been synchronized through the real app, with the peak of the
// synchronization and its time. The allowance is three times the shop's JSON plus what the empty Qt Widgets
// app built beside this benchmark resides at (goal: at most the allowance, and figures that grow linearly
// with the shop).
#include "bench/app/AppProcess.h"
#include "bench/support/PairedRuns.h"
#include "bench/sync/PublishedShops.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

using namespace velmora;
namespace fs = std::filesystem;

namespace {

bench::PublishedShops* g_shops = nullptr;
int g_run = 0;

/// The local configuration, pointed at the benchmark's peers.
std::string writeConfiguration()
{
    std::ifstream in(test::sourceDir() / "config" / "local.json");
    nlohmann::ordered_json c = nlohmann::ordered_json::parse(in);
    const app::Configuration peers = g_shops->configuration();
    c["webService"]["url"] = peers.wsVelmoraURL;
    c["storage"]["accessKeyId"] = peers.storage.accessKeyId;
    c["storage"]["secretAccessKey"] = peers.storage.secretAccessKey;
    for (const char* endpoint : {"endpoint", "publicEndpoint", "regionalPublicEndpoint"})
        c["storage"][endpoint] = peers.storage.endpoint;
    c["probe"]["host"] = peers.probe.host;
    c["probe"]["port"] = peers.probe.port;
    c["limits"]["archiveEntries"] = peers.limits.archiveEntries;
    c["limits"]["archiveBytes"] = peers.limits.archiveBytes;
    c["limits"]["unpackedBytes"] = peers.limits.unpackedBytes;
    const fs::path file = g_shops->root / "app-config.json";
    std::ofstream(file) << c.dump(2);
    return file.string();
}

double emptyAppMiB()
{
    bench::AppProcess empty(test::builtTool("bench/app/bench_empty_qt_app").string(), {});
    empty.ask("tree");
    const double mib = bench::residentMiB(empty.pid());
    empty.send("quit");
    return mib;
}

struct AppFigures {
    double startScreenMiB = -1;
    double startAtRestMiB = -1;
    double homeMiB = -1;
    double peakMiB = -1;
    double syncMs = -1;
};

/// One first launch: the start screen, the shop's code, the synchronization, the home page.
AppFigures runApp(const std::string& config, std::string* error)
{
    AppFigures figures;
    const std::string docs = (g_shops->root / ("device-" + std::to_string(++g_run))).string();
    bench::AppProcess app(test::builtTool("app/velmora").string(),
                          {"--drive", "--config", config, "--documents", docs});
    if (!app.ask(R"({"cmd":"tree"})")) {
        *error = "the app did not answer";
        return figures;
    }
    figures.startScreenMiB = bench::residentMiB(app.pid());
    // What start-up put off until after the first frame has run a second later.
    app.ask(R"({"cmd":"advance","ms":1000})");
    figures.startAtRestMiB = bench::residentMiB(app.pid());
    QElapsedTimer timer;
    timer.start();
    app.ask(R"({"cmd":"type","field":"placeCode","text":")" + g_shops->shop + R"("})");
    app.ask(R"({"cmd":"tap","id":"buttonOk"})");
    // The home page shows the shop's name ("Bench"); the clock runs until it does, a second at a
    // time, so that a synchronization the app gave up (its error dialog up) ends the run at once.
    std::optional<std::string> waited, tree;
    for (int second = 0; second < 600; ++second) {
        waited = app.ask(R"({"cmd":"wait","text":"Bench","timeout_ms":1000})", 60000);
        tree = app.ask(R"({"cmd":"tree"})");
        if (!waited || !tree || waited->find(R"("error")") == std::string::npos ||
            tree->find("errorDialogMessage") != std::string::npos)
            break;
    }
    if (!waited || !tree ||
        (tree->find(R"("scene":"homePage")") == std::string::npos &&
         tree->find(R"("scene": "homePage")") == std::string::npos)) {
        const std::size_t dialog = tree ? tree->find("errorDialogMessage") : std::string::npos;
        *error =
            "no home page: " + waited.value_or("no answer").substr(0, 300) + "; the last screen: " +
            (dialog != std::string::npos ? tree->substr(dialog, 300) : tree.value_or("none").substr(0, 300));
        return figures;
    }
    figures.syncMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // The shop's name shows while the home page still slides in over the start screen: the driven
    // clock stands still between commands, so it is moved past the slide to the page at rest.
    app.ask(R"({"cmd":"advance","ms":1000})");
    figures.homeMiB = bench::residentMiB(app.pid());
    figures.peakMiB = bench::peakResidentMiB(app.pid());
    app.send(R"({"cmd":"quit"})");
    fs::remove_all(docs);
    return figures;
}

void ResidentMemory(benchmark::State& state)
{
    if (!g_shops) {
        state.SkipWithError("no peers");
        return;
    }
    const auto products = static_cast<std::size_t>(state.range(0));
    if (!g_shops->useShop(products)) {
        state.SkipWithError(g_shops->error.c_str());
        return;
    }
    const std::string config = writeConfiguration();
    std::vector<double> empty, start, rest, home, peak, sync;
    std::string error;
    for (auto _ : state)
        for (int run = 0; run < 5 && error.empty(); ++run) {
            empty.push_back(emptyAppMiB());
            const AppFigures f = runApp(config, &error);
            start.push_back(f.startScreenMiB);
            rest.push_back(f.startAtRestMiB);
            home.push_back(f.homeMiB);
            peak.push_back(f.peakMiB);
            sync.push_back(f.syncMs);
        }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double json = static_cast<double>(g_shops->jsonBytes) / (1 << 20);
    const double emptyMiB = bench::spreadOf(empty).median;
    const double allowance = 3 * json + emptyMiB;
    const bench::Spread s = bench::spreadOf(start), r = bench::spreadOf(rest), h = bench::spreadOf(home),
                        p = bench::spreadOf(peak), t = bench::spreadOf(sync);
    state.counters["empty_qt_MiB"] = emptyMiB;
    state.counters["start_MiB"] = s.median;
    state.counters["start_rest_MiB"] = r.median;
    state.counters["home_MiB"] = h.median;
    state.counters["peak_MiB"] = p.median;
    state.counters["allowance_MiB"] = allowance;
    state.counters["home_over_allowance"] = h.median / allowance;
    state.counters["sync_ms"] = t.median;
    state.SetIterationTime(t.median / 1000);
    char line[600];
    std::snprintf(
        line, sizeof line,
        "%zu products (%.1f MiB of JSON), %zu runs, medians: empty Qt app %.1f MiB; start screen %.1f MiB "
        "(%.2f of the empty app), %.1f MiB a second later; home page %.1f MiB (%.2f / %.2f / %.2f of the "
        "allowance %.1f MiB); "
        "peak %.1f MiB; synchronization through the app %.0f ms",
        products, json, start.size(), emptyMiB, s.median, s.median / emptyMiB, r.median, h.median,
        h.min / allowance, h.median / allowance, h.max / allowance, allowance, p.median, t.median);
    bench::addSummary(line);
}
BENCHMARK(ResidentMemory)->Apply(bench::overShopSizes);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    bench::PublishedShops shops;
    if (shops.start())
        g_shops = &shops;
    else
        std::fprintf(stderr, "set-up: %s\n", shops.error.c_str());
    return bench::runBenchmarks(argc, argv);
}
