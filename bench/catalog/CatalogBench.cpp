// SPDX-License-Identifier: MIT
// Loading the catalog of a generated shop of 10 000 products against reading and decoding the same
// files alone, in one run: the "ratio" counter is the load's time over the decoding's (goal: at most
// 1.5).
#include "app/content/catalog/Catalog.h"
#include "bench/catalog/ShopGenerator.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using velmora::app::Catalog;
using velmora::app::ShopPaths;

namespace {

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

    double loadTotal = 0, decodeTotal = 0;
    for (auto _ : state) {
        auto catalog = std::make_unique<Catalog>();
        const double loadSeconds = secondsOf([&] {
            const auto report = catalog->CategoriesLoad(shop, "fr");
            if (!report.isComplete() || catalog->ProductsDictionary().size() != productCount)
                state.SkipWithError("the generated shop did not load whole");
        });
        catalog.reset();
        std::size_t members = 0;
        const double decodeSeconds = secondsOf([&] { members = decodeAll(shop.dataFolder(), files); });
        benchmark::DoNotOptimize(members);
        state.SetIterationTime(loadSeconds);
        loadTotal += loadSeconds;
        decodeTotal += decodeSeconds;
    }
    std::uintmax_t bytes = 0;
    for (const std::string& name : files)
        bytes += fs::file_size(shop.dataFolder() / name);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["decode_ms"] = benchmark::Counter(decodeTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["load_ms"] = benchmark::Counter(loadTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = loadTotal / decodeTotal;
}

} // namespace

BENCHMARK(LoadGeneratedShop)
    ->ArgName("products")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
