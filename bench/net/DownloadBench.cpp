// SPDX-License-Identifier: MIT
// A 50 MB object from the local storage peer into the mirror through getS3FileASync, against curl
// writing the same object to a file in the same run; and the peak memory the download adds.
#include "app/content/cloud/CloudStorage.h"
#include "engine/net/S3Addressing.h"
#include "tests/support/EventWait.h"
#include "tests/support/S3Peer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace velmora;

namespace {

constexpr std::size_t ObjectSize = 50u << 20;
constexpr const char* Key = "bench/images-v0001.zip";

struct Totals {
    double oursMs = 0;
    double curlMs = 0;
    double peakExtraMb = 0;
    int runs = 0;
} totals;

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Resets the process's peak resident size, so that the next reading is the peak of what follows.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string httpDate()
{
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toStdString();
}

struct Bench {
    test::S3Peer peer;
    QTemporaryDir dir;
    engine::Runtime runtime;
    engine::ManualNetworkReports reports{engine::NetworkReach::Online};
    std::unique_ptr<app::CloudStorage> storage;
    std::string error;

    bool setUp()
    {
        if (!peer.start(&error))
            return false;
        app::CloudSettings settings{.accessKeyId = peer.accessKeyId(),
                                    .secretAccessKey = peer.secret(),
                                    .endpoint = peer.endpoint(),
                                    .probeHost = "127.0.0.1",
                                    .probePort = peer.port()};
        const std::filesystem::path docs = dir.path().toStdString();
        storage = std::make_unique<app::CloudStorage>(runtime, settings, docs, docs, reports);
        engine::HttpClient http(runtime);
        engine::S3Client seed(http, {.bucket = "velmora",
                                     .accessKeyId = peer.accessKeyId(),
                                     .secretAccessKey = peer.secret(),
                                     .endpoint = peer.endpoint()});
        bool stored = false;
        seed.put(Key, std::string(ObjectSize, 'z'), {}, [&](const engine::S3Result& r) {
            stored = !r.isError && r.status == 200;
            error = r.errorMessage;
        });
        return test::waitUntil([&] { return stored; }, 120000);
    }

    double ours()
    {
        std::filesystem::remove(std::filesystem::path(dir.path().toStdString()) / "velmora" / Key);
        const long before = statusKb("VmRSS:");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        std::size_t length = 0;
        storage->cloudCache().getS3FileASync(
            "bench", "images-v0001.zip", "zip",
            [&](const std::string&, const std::string&, const app::CloudResult& r) {
                done = true;
                length = r.failed() ? 0 : r.DataLength.value_or(0);
            },
            300);
        test::waitUntil([&] { return done; }, 300000);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        totals.peakExtraMb += static_cast<double>(statusKb("VmHWM:") - before) / 1024.0;
        if (length != ObjectSize)
            error = "download incomplete";
        return ms;
    }

    double curl()
    {
        // The same signed request as the client makes, so that only the transfer differs.
        const engine::S3Target target = engine::objectTarget({peer.endpoint(), "velmora", true}, Key);
        const std::string date = httpDate();
        const engine::Sigv2Signer signer(peer.accessKeyId(), peer.secret());
        const std::string auth =
            signer.authorization({"GET", "", "", date, {{"x-amz-date", date}}, target.resource});
        const QString out = dir.filePath("curl.bin");
        QFile::remove(out);
        QElapsedTimer timer;
        timer.start();
        QProcess curlProcess;
        curlProcess.start("curl", {"-s", "-f", "-o", out, "-H", QString::fromStdString("x-amz-date: " + date),
                                   "-H", QString::fromStdString("Authorization: " + auth),
                                   QString::fromStdString(target.url)});
        curlProcess.waitForFinished(300000);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (curlProcess.exitCode() != 0 || QFile(out).size() != static_cast<qint64>(ObjectSize))
            error = "curl failed";
        return ms;
    }
};

Bench* bench = nullptr;

void BM_Download50MB(benchmark::State& state)
{
    if (!bench) {
        state.SkipWithError("no storage peer");
        return;
    }
    for (auto _ : state) {
        const double oursMs = bench->ours();
        const double curlMs = bench->curl();
        if (!bench->error.empty()) {
            state.SkipWithError(bench->error.c_str());
            return;
        }
        state.SetIterationTime(oursMs / 1000.0);
        totals.oursMs += oursMs;
        totals.curlMs += curlMs;
        ++totals.runs;
    }
    state.counters["curl_ms"] = totals.curlMs / totals.runs;
    state.counters["ours_ms"] = totals.oursMs / totals.runs;
    state.counters["ratio"] = totals.oursMs / totals.curlMs;
    state.counters["peak_extra_MB"] = totals.peakExtraMb / totals.runs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ObjectSize));
}
BENCHMARK(BM_Download50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench b;
    if (b.setUp())
        bench = &b;
    else
        std::fprintf(stderr, "storage peer: %s\n", b.error.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (totals.runs > 0)
        std::printf(
            "\n50 MB object, %d runs: getS3FileASync %.0f ms, curl %.0f ms, ratio %.2f (goal <= 1.25); "
            "peak memory added by the download %.1f MB (the object once is %.0f MB)\n",
            totals.runs, totals.oursMs / totals.runs, totals.curlMs / totals.runs,
            totals.oursMs / totals.curlMs, totals.peakExtraMb / totals.runs,
            static_cast<double>(ObjectSize) / (1 << 20));
    return 0;
}
