// SPDX-License-Identifier: MIT
// A whole synchronization of a generated 10 000-product shop (verification, credits page, version
// file, data and images archives, unpacking, catalog load) against curl downloading the same two
// archives and unzip unpacking them, in the same run: the "ratio" counter is our time over theirs
// (goal: at most 1.5).
#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/Events.h"
#include "app/core/LocalPushPlugin.h"
#include "bench/catalog/ShopGenerator.h"
#include "engine/archive/ZipWriter.h"
#include "bench/net/SignedCurl.h"
#include "tests/support/EventWait.h"
#include "tests/support/S3Peer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t ProductCount = 10000;
constexpr std::size_t PictureBytes = 3000;
constexpr const char* Shop = "bench";

struct Totals {
    double oursMs = 0;
    double catalogMs = 0;
    double toolsMs = 0;
    int runs = 0;
} totals;

class NoAlerts : public app::AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override
    {
    }
};

class NoErrors : public app::ErrorPresenter {
public:
    void showError(const std::string& message, Dismissed) override { shown = message; }
    std::string shown;
};

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Bench {
    test::S3Peer peer;
    QTemporaryDir dir;
    fs::path root = dir.path().toStdString();
    std::unique_ptr<test::ServerProcess> service;
    QTcpServer probe;
    std::string error;
    int run = 0;

    bool put(engine::S3Client& s3, const std::string& key, std::string body)
    {
        bool stored = false;
        bool answered = false;
        s3.put(key, std::move(body), {}, [&](const engine::S3Result& r) {
            answered = true;
            stored = !r.isError && r.status == 200;
            if (!stored)
                error = "cannot store " + key + ": " + r.errorMessage;
        });
        test::waitUntil([&] { return answered; }, 120000);
        return stored;
    }

    bool archive(const std::string& kind, const fs::path& folder, const fs::path& zip)
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(folder).generic_string());
        const auto written = engine::ZipWriter::writeFolder(
            zip, folder, files, std::string("velmora/v1.0/pizza-shops/") + Shop + "/" + kind + "/");
        if (written.isError())
            error = written.message;
        return !written.isError();
    }

    bool setUp()
    {
        if (!peer.start(&error))
            return false;
        probe.listen(QHostAddress::LocalHost);
        const std::string db = (root / "service.db").string();
        const auto tool = test::builtTool("service/velmora-service");
        const auto added = test::runTool(tool, {"shop", "add", "--code", Shop, "--id", Shop, "--label",
                                                "Bench", "--event-folder", "orders-bench", "--db", db});
        if (added.exitCode != 0) {
            error = "shop add: " + added.err;
            return false;
        }
        service = std::make_unique<test::ServerProcess>(tool, std::vector<std::string>{"serve", "--db", db});
        if (!service->isReady()) {
            error = "service: " + service->errors();
            return false;
        }

        const fs::path data = root / "shop" / "data";
        const fs::path images = root / "shop" / "images";
        velmora::bench::writeGeneratedShop(data, ProductCount);
        std::mt19937 random(7);
        std::string picture(PictureBytes, '\0');
        for (std::size_t i = 0; i < ProductCount; ++i) {
            for (char& c : picture)
                c = static_cast<char>(random());
            const fs::path file = images / "products" / ("product-" + std::to_string(i) + ".png");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << picture;
        }
        if (!archive("data", data, root / "data-v0001.zip") ||
            !archive("images", images, root / "images-v0001.zip"))
            return false;

        engine::Runtime runtime;
        engine::HttpClient http(runtime);
        engine::S3Client s3(http, {.bucket = "velmora",
                                   .accessKeyId = peer.accessKeyId(),
                                   .secretAccessKey = peer.secret(),
                                   .endpoint = peer.endpoint()});
        const std::string updates = std::string("v1.0/pizza-shops/") + Shop + "/content-updates/";
        return put(s3, "v1.0/pizza-shops/credits.html", "<html><body>Credits</body></html>") &&
               put(s3, updates + "data-v0001.zip", readAll(root / "data-v0001.zip")) &&
               put(s3, updates + "images-v0001.zip", readAll(root / "images-v0001.zip")) &&
               put(s3, updates + "content-version.json", R"({"data": 1, "images": 1})");
    }

    app::Configuration configuration() const
    {
        app::Configuration c;
        c.wsVelmoraURL = "http://127.0.0.1:" + std::to_string(service->port());
        c.storage.accessKeyId = peer.accessKeyId();
        c.storage.secretAccessKey = peer.secret();
        c.storage.endpoint = c.storage.publicEndpoint = c.storage.regionalPublicEndpoint = peer.endpoint();
        c.probe.host = "127.0.0.1";
        c.probe.port = probe.serverPort();
        return c;
    }

    /// One synchronization on a fresh device; the time to the home page and that of the catalog load.
    std::pair<double, double> ours()
    {
        const fs::path docs = root / ("device-" + std::to_string(++run));
        fs::create_directories(docs);
        engine::Runtime runtime;
        runtime.setPump([] { QCoreApplication::processEvents(); });
        engine::ManualNetworkReports reports{engine::NetworkReach::Online};
        NoAlerts alerts;
        NoErrors errors;
        app::AppContextSetup setup;
        setup.configuration = configuration();
        setup.documentsDir = docs;
        setup.resourcesDir = test::resourcesDir();
        setup.device.uiLanguage = "en";
        setup.pushPlugin = std::make_unique<app::LocalPushPlugin>("bench-player");
        app::AppContext context(std::move(setup), runtime, alerts);
        app::ContentContext content(context, reports, errors);
        context.dataContext().init();

        QElapsedTimer timer;
        double lastUnpacked = 0;
        double loaded = 0;
        bool home = false;
        engine::Subscription unpacked(
            runtime.events(), app::events::progressPopupStepUp,
            [&](const engine::Event&) { lastUnpacked = double(timer.nsecsElapsed()); });
        engine::Subscription catalog(runtime.events(), app::events::removeLoadingPopup,
                                     [&](const engine::Event&) { loaded = double(timer.nsecsElapsed()); });
        engine::Subscription done(runtime.events(), app::events::goToHomePage,
                                  [&](const engine::Event&) { home = true; });
        timer.start();
        content.sync().verifyKeyCode(Shop);
        test::waitUntil([&] { return home || !errors.shown.empty(); }, 300000);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!home)
            error = "no home page: " + errors.shown;
        else if (content.catalog().ProductsDictionary().size() < ProductCount)
            error = "catalog incomplete";
        fs::remove_all(docs);
        return {ms, (loaded - lastUnpacked) / 1e6};
    }

    double tools()
    {
        const fs::path out = root / "tools";
        fs::remove_all(out);
        fs::create_directories(out);
        QElapsedTimer timer;
        timer.start();
        for (const char* kind : {"data", "images"}) {
            const std::string key =
                std::string("v1.0/pizza-shops/") + Shop + "/content-updates/" + kind + "-v0001.zip";
            const QString file = QString::fromStdString((out / (std::string(kind) + ".zip")).string());
            QProcess curl;
            curl.start("curl", test::signedCurlArguments(peer.endpoint(), "velmora", key, peer.accessKeyId(),
                                                         peer.secret(), file));
            curl.waitForFinished(300000);
            QProcess unzip;
            unzip.start("unzip", {"-q", "-o", file, "-d", QString::fromStdString(out.string())});
            unzip.waitForFinished(300000);
            if (curl.exitCode() != 0 || unzip.exitCode() != 0)
                error = "curl or unzip failed";
        }
        return double(timer.nsecsElapsed()) / 1e6;
    }
};

Bench* g_bench = nullptr;

void BM_WholeSynchronization(benchmark::State& state)
{
    if (!g_bench) {
        state.SkipWithError("no peers");
        return;
    }
    for (auto _ : state) {
        const auto [oursMs, catalogMs] = g_bench->ours();
        const double toolsMs = g_bench->tools();
        if (!g_bench->error.empty()) {
            state.SkipWithError(g_bench->error.c_str());
            return;
        }
        state.SetIterationTime(oursMs / 1000.0);
        totals.oursMs += oursMs;
        totals.catalogMs += catalogMs;
        totals.toolsMs += toolsMs;
        ++totals.runs;
    }
    state.counters["curl_unzip_ms"] = totals.toolsMs / totals.runs;
    state.counters["ours_ms"] = totals.oursMs / totals.runs;
    state.counters["catalog_ms"] = totals.catalogMs / totals.runs;
    state.counters["ratio"] = totals.oursMs / totals.toolsMs;
}
BENCHMARK(BM_WholeSynchronization)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench b;
    if (b.setUp())
        g_bench = &b;
    else
        std::fprintf(stderr, "set-up: %s\n", b.error.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (totals.runs > 0)
        std::printf("\n%zu-product shop, %d runs: whole synchronization %.0f ms (catalog load %.0f ms), "
                    "curl + unzip %.0f ms, ratio %.2f (goal <= 1.5)\n",
                    ProductCount, totals.runs, totals.oursMs / totals.runs, totals.catalogMs / totals.runs,
                    totals.toolsMs / totals.runs, totals.oursMs / totals.toolsMs);
    return 0;
}
