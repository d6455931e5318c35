// SPDX-License-Identifier: MIT
// Extracting a 50 MB images archive with ZipExtractor against the unzip tool on the same file, in one
// run: the "ratio" counter is our time over unzip's (goal: at most 1.2).
#include "engine/archive/ZipExtractor.h"
#include "engine/archive/ZipWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using velmora::engine::ZipExtractor;
using velmora::engine::ZipWriter;

namespace {

constexpr std::size_t PictureCount = 200;
constexpr std::size_t PictureBytes = 250 * 1024; // 200 x 250 KiB = 50 MB

/// A shop's images archive. PNG files are stored (their bytes, like real pictures', do not compress
/// further); uncompressed bitmaps with runs of equal pixels are deflated.
fs::path makeImagesArchive(const fs::path& root, bool deflated) {
    std::mt19937_64 random(42);
    std::vector<ZipWriter::Entry> entries;
    std::string bytes(PictureBytes, '\0');
    for (std::size_t i = 0; i < PictureCount; ++i) {
        for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            const std::uint64_t word = deflated ? (random() % 4) * 0x0101010101010101ull : random();
            std::memcpy(bytes.data() + at, &word, 8);
        }
        const std::string name = "product-" + std::to_string(i) + (deflated ? ".bmp" : ".png");
        const fs::path source = root / "source" / name;
        fs::create_directories(source.parent_path());
        std::ofstream(source, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        entries.push_back(
            {"velmora/v1.0/pizza-shops/7/images/products/" + source.filename().string(), source});
    }
    const fs::path archive = root / "images-v0001.zip";
    if (ZipWriter::write(archive, entries).isError())
        std::abort();
    return archive;
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ExtractImagesArchive(benchmark::State& state) {
    QTemporaryDir root;
    const fs::path base = root.path().toStdString();
    const fs::path archive = makeImagesArchive(base, state.range(0) == 1);
    const fs::path ours = base / "ours";
    const fs::path tool = base / "unzip";
    const std::string unzip = "unzip -q -o '" + archive.string() + "' -d '" + tool.string() + "'";
    const ZipExtractor extractor;

    double oursTotal = 0, toolTotal = 0;
    for (auto _ : state) {
        fs::remove_all(ours);
        fs::remove_all(tool);
        const double oursSeconds = secondsOf([&] {
            if (extractor.extract(archive, ours).isError())
                state.SkipWithError("extraction failed");
        });
        const double toolSeconds = secondsOf([&] {
            if (std::system(unzip.c_str()) != 0)
                state.SkipWithError("unzip failed");
        });
        state.SetIterationTime(oursSeconds);
        oursTotal += oursSeconds;
        toolTotal += toolSeconds;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PictureCount * PictureBytes));
    state.counters["unzip_ms"] = benchmark::Counter(toolTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ours_ms"] = benchmark::Counter(oursTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = oursTotal / toolTotal;
}

} // namespace

BENCHMARK(ExtractImagesArchive)
    ->ArgName("deflated")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
