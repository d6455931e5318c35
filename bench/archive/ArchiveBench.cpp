// SPDX-License-Identifier: MIT
// Extracting an images archive with ZipExtractor against the unzip tool on the same file, in
// alternating pairs: 200 large pictures stored, 200 bitmaps deflated, and 10 000 small pictures, the
// realistic case (goal: a ratio of at most 1.2).
#include "engine/archive/ZipExtractor.h"
#include "engine/archive/ZipWriter.h"
#include "bench/support/PairedRuns.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using velmora::engine::ZipExtractor;
using velmora::engine::ZipWriter;

namespace {

/// The three archives: pictures of a kind, how many and how large.
struct ArchiveKind {
    const char* name;
    std::size_t count;
    std::size_t bytes;
    bool deflated;
};
constexpr ArchiveKind Kinds[] = {
    {"200 large pictures, stored", 200, 250 * 1024, false}, // 50 MB
    {"200 bitmaps, deflated", 200, 250 * 1024, true},
    {"10 000 small pictures, stored", 10000, 3000, false},
};

/// A shop's images archive. PNG files are stored (their bytes, like real pictures', do not compress
/// further); uncompressed bitmaps with runs of equal pixels are deflated.
fs::path makeImagesArchive(const fs::path& root, const ArchiveKind& kind)
{
    const bool deflated = kind.deflated;
    std::mt19937_64 random(42);
    std::vector<ZipWriter::Entry> entries;
    std::string bytes(kind.bytes, '\0');
    for (std::size_t i = 0; i < kind.count; ++i) {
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

void ExtractImagesArchive(benchmark::State& state)
{
    const ArchiveKind& kind = Kinds[state.range(0)];
    QTemporaryDir root;
    const fs::path base = root.path().toStdString();
    const fs::path archive = makeImagesArchive(base, kind);
    const fs::path ours = base / "ours";
    const fs::path tool = base / "unzip";
    const std::string unzip = "unzip -q -o '" + archive.string() + "' -d '" + tool.string() + "'";
    const ZipExtractor extractor;

    velmora::bench::PairedRuns runs;
    for (auto _ : state) {
        runs.run(
            10,
            [&] {
                fs::remove_all(ours);
                return velmora::bench::millisecondsOf([&] {
                    if (extractor.extract(archive, ours).isError())
                        state.SkipWithError("extraction failed");
                });
            },
            [&] {
                fs::remove_all(tool);
                return velmora::bench::millisecondsOf([&] {
                    if (std::system(unzip.c_str()) != 0)
                        state.SkipWithError("unzip failed");
                });
            });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(kind.count * kind.bytes));
    runs.report(state, "ours", "unzip");
    velmora::bench::addSummary(runs.summary(std::string(kind.name) + ", ZipExtractor vs unzip", "<= 1.2"));
}

} // namespace

BENCHMARK(ExtractImagesArchive)
    ->ArgName("archive")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Apply(velmora::bench::pairedOnce);

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
