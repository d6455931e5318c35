// SPDX-License-Identifier: MIT
// Loading and freeing the catalog of a generated shop against reading and decoding the same files
// alone, in alternating pairs, at 1 000, 10 000 and 50 000 products (goal: a ratio of at most 1.5,
// and times that grow linearly with the shop); and the heap a loaded catalog holds, against the size
// of its JSON (linear growth, as small a multiple as the records allow).
#include "app/content/catalog/Catalog.h"
#include "bench/catalog/ShopGenerator.h"
#include "bench/support/PairedRuns.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fs = std::filesystem;
using velmora::app::Catalog;
using velmora::app::ShopPaths;
using velmora::bench::millisecondsOf;

namespace {

/// The plain way to decode the same files: each read whole in one call into room for its size (as
/// fast as a read gets), then decoded from memory, which is nlohmann's fastest input.
std::size_t decodeAll(const fs::path& folder, const std::vector<std::string>& files)
{
    std::size_t members = 0;
    for (const std::string& name : files) {
        const fs::path path = folder / name;
        std::ifstream in(path, std::ios::binary);
        std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        members += nlohmann::ordered_json::parse(bytes, nullptr, false).size();
    }
    return members;
}

/// A generated shop of the benchmark's size in a temporary documents folder.
struct BenchShop {
    explicit BenchShop(const benchmark::State& state)
        : productCount(static_cast<std::size_t>(state.range(0)))
        , shop(root.path().toStdString(), "7")
        , files(velmora::bench::writeGeneratedShop(shop.dataFolder(), productCount))
    {
    }

    std::uintmax_t jsonBytes() const
    {
        std::uintmax_t bytes = 0;
        for (const std::string& name : files)
            bytes += fs::file_size(shop.dataFolder() / name);
        return bytes;
    }

    std::size_t productCount;
    QTemporaryDir root;
    ShopPaths shop;
    std::vector<std::string> files;
};

void LoadGeneratedShop(benchmark::State& state)
{
    const BenchShop generated(state);
    const std::size_t productCount = generated.productCount;
    const ShopPaths& shop = generated.shop;
    const std::vector<std::string>& files = generated.files;

    velmora::bench::PairedRuns runs;
    for (auto _ : state) {
        // The load includes freeing the model, as the decoding includes freeing its JSON.
        runs.run(
            10,
            [&] {
                return millisecondsOf([&] {
                    Catalog catalog;
                    const auto report = catalog.CategoriesLoad(shop, "fr");
                    if (!report.isComplete() || catalog.ProductsDictionary().size() != productCount)
                        state.SkipWithError("the generated shop did not load whole");
                });
            },
            [&] {
                return millisecondsOf([&] { benchmark::DoNotOptimize(decodeAll(shop.dataFolder(), files)); });
            });
    }
    runs.report(state, "load", "decode");
    state.counters["MB"] = static_cast<double>(generated.jsonBytes()) / 1e6;
    state.counters["us_per_product"] = runs.ours().median * 1000 / static_cast<double>(productCount);
    velmora::bench::addSummary(
        runs.summary(std::to_string(productCount) + " products, load + free vs decode", "<= 1.5") + "; " +
        std::to_string(runs.ours().median * 1000 / static_cast<double>(productCount)) + " us per product");
}

std::optional<double> heapInUseMiB()
{
#if defined(__GLIBC__)
    return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
#else
    return std::nullopt;
#endif
}

/// What the loaded model itself holds: the heap in use with the catalog alive, less the heap before
/// the load, once the load's temporaries are freed.
void ModelMemory(benchmark::State& state)
{
    const BenchShop generated(state);
    const std::size_t productCount = generated.productCount;
    const double jsonMiB = static_cast<double>(generated.jsonBytes()) / (1 << 20);
    double modelMiB = 0;
    for (auto _ : state) {
        const std::optional<double> before = heapInUseMiB();
        Catalog catalog;
        state.SetIterationTime(millisecondsOf([&] { catalog.CategoriesLoad(generated.shop, "fr"); }) / 1000);
        const std::optional<double> after = heapInUseMiB();
        if (!before || !after) {
            state.SkipWithError("no heap figures on this system");
            return;
        }
        modelMiB = *after - *before;
    }
    state.counters["json_MiB"] = jsonMiB;
    state.counters["model_MiB"] = modelMiB;
    state.counters["model_over_json"] = modelMiB / jsonMiB;
    char line[300];
    std::snprintf(line, sizeof line,
                  "%zu products, the loaded model holds %.2f MiB of heap for %.2f MiB of JSON (%.2f x), "
                  "%.0f bytes per product",
                  productCount, modelMiB, jsonMiB, modelMiB / jsonMiB,
                  modelMiB * (1 << 20) / static_cast<double>(productCount));
    velmora::bench::addSummary(line);
}

} // namespace

BENCHMARK(LoadGeneratedShop)->Apply(velmora::bench::overShopSizes);
BENCHMARK(ModelMemory)->Apply(velmora::bench::overShopSizes);

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
