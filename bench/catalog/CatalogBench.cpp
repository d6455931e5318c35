// SPDX-License-Identifier: MIT
// Loading and freeing the catalog of a generated shop against reading and decoding the same files
// alone, in alternating pairs, at 1 000, 10 000 and 50 000 products (goal: a ratio of at most 1.5,
// and times that grow linearly with the shop).
#include "app/content/catalog/Catalog.h"
#include "bench/catalog/ShopGenerator.h"
#include "bench/support/PairedRuns.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using velmora::app::Catalog;
using velmora::app::ShopPaths;
using velmora::bench::millisecondsOf;

namespace {

std::size_t decodeAll(const fs::path& folder, const std::vector<std::string>& files)
{
    std::size_t members = 0;
    for (const std::string& name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        members += nlohmann::ordered_json::parse(bytes, nullptr, false).size();
    }
    return members;
}

void LoadGeneratedShop(benchmark::State& state)
{
    const auto productCount = static_cast<std::size_t>(state.range(0));
    QTemporaryDir root;
    const ShopPaths shop(root.path().toStdString(), "7");
    const std::vector<std::string> files =
        velmora::bench::writeGeneratedShop(shop.dataFolder(), productCount);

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
    std::uintmax_t bytes = 0;
    for (const std::string& name : files)
        bytes += fs::file_size(shop.dataFolder() / name);
    runs.report(state, "load", "decode");
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["us_per_product"] = runs.ours().median * 1000 / static_cast<double>(productCount);
    velmora::bench::addSummary(
        runs.summary(std::to_string(productCount) + " products, load + free vs decode", "<= 1.5") + "; " +
        std::to_string(runs.ours().median * 1000 / static_cast<double>(productCount)) + " us per product");
}

} // namespace

BENCHMARK(LoadGeneratedShop)->Apply(velmora::bench::overShopSizes);

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
