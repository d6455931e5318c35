// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velmora::bench {

/// The smallest, middle and largest of a set of figures.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};
Spread spreadOf(std::vector<double> values);

/// Timings of two sides run in pairs, ours first in one pair and theirs first in the next, so that
/// neither side always finds the caches warmed (or the disk busy) by the other. The first pair is a
/// warm-up and is dropped. The ratio is taken per pair, never over sums.
class PairedRuns {
public:
    /// One side's run; returns its figure (milliseconds, or any unit both sides share).
    using Side = std::function<double()>;

    /// Runs `pairs` pairs after a warm-up pair.
    void run(int pairs, const Side& ours, const Side& theirs);
    void add(double ours, double theirs);

    std::size_t size() const { return m_ours.size(); }
    Spread ours() const { return spreadOf(m_ours); }
    Spread theirs() const { return spreadOf(m_theirs); }
    /// Ours over theirs, pair by pair.
    Spread ratio() const;

    /// Sets the benchmark's counters (<name>_ms medians, ratio_min / ratio_median / ratio_max) and
    /// its manual time, our median.
    void report(benchmark::State& state, const std::string& oursName, const std::string& theirsName) const;
    /// One line: "<what>: ours <median> ms, theirs <median> ms, ratio min / median / max (goal)".
    std::string summary(const std::string& what, const std::string& goal) const;

private:
    std::vector<double> m_ours;
    std::vector<double> m_theirs;
};

/// Keeps a line for the summary that runBenchmarks() prints once every benchmark has run.
void addSummary(std::string line);
/// Google Benchmark's main, then the summary lines.
int runBenchmarks(int argc, char** argv);
/// The settings of a benchmark measured once over its own pairs, in milliseconds of manual time.
void pairedOnce(benchmark::internal::Benchmark* b);
/// The same over the shop sizes that show the growth: 1 000, 10 000 and 50 000 products.
void overShopSizes(benchmark::internal::Benchmark* b);

/// The wall time of a piece of work, in milliseconds.
double millisecondsOf(const std::function<void()>& work);
/// CPU time (user + system) of this process and of its ended children so far, in milliseconds.
double ownCpuMs();
double childrenCpuMs();
/// The resident size of a process (this one by default) now, and its peak, in MiB; -1 when unknown.
double residentMiB(long pid = 0);
double peakResidentMiB(long pid = 0);
/// Restarts this process's peak resident size from its current size.
void resetPeakResident();

} // namespace velmora::bench
