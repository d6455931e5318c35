// SPDX-License-Identifier: MIT
// A 50 MB object from the local storage peer into the mirror through getS3FileASync against curl
// writing the same object to a file, in alternating pairs: the ratio to curl's process time and to
// the transfer time curl reports itself, the CPU time of both sides, and the peak memory the download
// adds (goal: a ratio of at most 1.25, and well under the object's size added to the peak).
#include "app/content/cloud/CloudStorage.h"
#include "bench/net/SignedCurl.h"
#include "bench/support/PairedRuns.h"
#include "tests/support/EventWait.h"
#include "tests/support/S3Peer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace velmora;

namespace {

// Stores one object on a local peer, then fetches it in turn through the app's cloud cache and
// through a curl process. Bench owns the peer, the storage and the work folder; its ours() and
// curl() each do one full download and return the times. Failures travel through Bench::error: an
// empty string means that all went well, and the benchmark stops at the first text it finds there.
// main() runs setUp() before the benchmarks and publishes the bench only if that succeeded.
constexpr std::size_t ObjectSize = 50u << 20;
// ours() passes the same name in parts, as the folder bench and the file images-v0001.zip, and
// removes the mirrored file by this key; the three must agree.
constexpr const char* Key = "bench/images-v0001.zip";

/// One side's run: wall time, CPU time, and for curl the transfer time it reports.
struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double transferMs = 0;
};

struct Bench {
    test::S3Peer peer;
    QTemporaryDir dir;
    engine::Runtime runtime;
    engine::ManualNetworkReports reports{engine::NetworkReach::Online};
    // Built from runtime and reports, so it is declared after them and destroyed before them.
    std::unique_ptr<app::CloudStorage> storage;
    std::string error;
    std::vector<double> peakExtraMb;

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

    Run ours()
    {
        // Removes the copy mirrored by the run before, so that each run starts without one. On the
        // first run there is nothing to remove, which is no error.
        std::filesystem::remove(std::filesystem::path(dir.path().toStdString()) / "velmora" / Key);
        const double before = bench::residentMiB();
        // The peak restarts here, after the starting size was read, so that the difference below
        // belongs to this download and not to an earlier run's peak.
        bench::resetPeakResident();
        const double cpu = bench::ownCpuMs();
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        std::size_t length = 0;
        storage->cloudCache().getS3FileASync(
            "bench", "images-v0001.zip", "zip",
            [&](const std::string&, const std::string&, const app::CloudResult& r) {
                done = true;
                // A failed result counts as length 0, which the size check below turns into an
                // error; a wait that times out ends the same way.
                length = r.failed() ? 0 : r.DataLength.value_or(0);
            },
            300);
        test::waitUntil([&] { return done; }, 300000);
        Run run{static_cast<double>(timer.nsecsElapsed()) / 1e6, bench::ownCpuMs() - cpu, 0};
        peakExtraMb.push_back(bench::peakResidentMiB() - before);
        if (length != ObjectSize)
            error = "download incomplete";
        return run;
    }

    Run curl()
    {
        // The same signed request as the client makes, so that only the transfer differs.
        const QString out = dir.filePath("curl.bin");
        // A file left by the run before could pass the size check below even if curl wrote
        // nothing.
        QFile::remove(out);
        QStringList arguments = test::signedCurlArguments(peer.endpoint(), "velmora", Key, peer.accessKeyId(),
                                                          peer.secret(), out);
        // The object goes to a file and -s silences the progress meter, so this time is all that
        // reaches standard output. It is in seconds: 0.042 becomes 42 ms below.
        arguments << "-w"
                  << "%{time_total}";
        const double cpu = bench::childrenCpuMs();
        QElapsedTimer timer;
        timer.start();
        QProcess curlProcess;
        curlProcess.start("curl", arguments);
        curlProcess.waitForFinished(300000);
        Run run{static_cast<double>(timer.nsecsElapsed()) / 1e6, bench::childrenCpuMs() - cpu,
                curlProcess.readAllStandardOutput().trimmed().toDouble() * 1000};
        if (curlProcess.exitCode() != 0 || QFile(out).size() != static_cast<qint64>(ObjectSize))
            error = "curl failed";
        return run;
    }
};

// Points at a local of main(); it stays null if set-up failed, and the benchmark is then skipped.
Bench* g_bench = nullptr;
bench::PairedRuns g_process, g_transfer, g_cpu;

void BM_Download50MB(benchmark::State& state)
{
    if (!g_bench) {
        state.SkipWithError("no storage peer");
        return;
    }
    for (auto _ : state) {
        // Eleven rounds, of which round 0 is dropped. Of the ten counted, the odd ones (1, 3, 5,
        // 7, 9) start with curl and the even ones with ours, so each side goes first five times.
        for (int pair = 0; pair <= 10; ++pair) {
            Run o, c;
            if (pair % 2) {
                c = g_bench->curl();
                o = g_bench->ours();
            } else {
                o = g_bench->ours();
                c = g_bench->curl();
            }
            if (!g_bench->error.empty()) {
                state.SkipWithError(g_bench->error.c_str());
                return;
            }
            if (pair == 0) { // warm-up
                // ours() has already recorded its peak, so skipping the round is not enough.
                g_bench->peakExtraMb.clear();
                continue;
            }
            g_process.add(o.wallMs, c.wallMs);
            g_transfer.add(o.wallMs, c.transferMs);
            g_cpu.add(o.cpuMs, c.cpuMs);
        }
    }
    g_process.report(state, "ours", "curl");
    state.counters["curl_transfer_ms"] = g_transfer.theirs().median;
    state.counters["ratio_transfer_median"] = g_transfer.ratio().median;
    state.counters["ours_cpu_ms"] = g_cpu.ours().median;
    state.counters["curl_cpu_ms"] = g_cpu.theirs().median;
    state.counters["peak_extra_MB_max"] = bench::spreadOf(g_bench->peakExtraMb).max;
    state.SetBytesProcessed(static_cast<int64_t>(ObjectSize));
    const bench::Spread peak = bench::spreadOf(g_bench->peakExtraMb);
    char line[200];
    std::snprintf(line, sizeof line,
                  "peak memory added by the download: %.1f / %.1f / %.1f MiB (min / median / max; the object "
                  "is %.0f MiB)",
                  peak.min, peak.median, peak.max, static_cast<double>(ObjectSize) / (1 << 20));
    bench::addSummary(g_process.summary("50 MB download vs curl's process time", "<= 1.25"));
    bench::addSummary(g_transfer.summary("50 MB download vs curl's own transfer time", "<= 1.25"));
    bench::addSummary(g_cpu.summary("CPU time, ours vs curl's", "-"));
    bench::addSummary(line);
}
BENCHMARK(BM_Download50MB)->Apply(bench::pairedOnce);

} // namespace

int main(int argc, char** argv)
{
    // Comes before the bench, whose sockets and processes need a Qt application, and so is
    // destroyed after it.
    QCoreApplication app(argc, argv);
    Bench b;
    if (b.setUp())
        g_bench = &b;
    else
        std::fprintf(stderr, "storage peer: %s\n", b.error.c_str());
    return bench::runBenchmarks(argc, argv);
}
