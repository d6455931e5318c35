// SPDX-License-Identifier: MIT
#include "bench/support/PairedRuns.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace velmora::bench {

// Takes its values by copy, so sorting them leaves the caller's list in the order it was recorded.
// An empty list gives three zeros.
Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the two middle values: 1, 2, 3, 10 gives 2.5, while 1, 2, 9 gives 2.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

void PairedRuns::run(int pairs, const Side& ours, const Side& theirs)
{
    // Runs one pair more than asked, pair 0 being the warm-up. With 10 pairs each side goes first
    // in five of the counted ones; with 5, theirs goes first in three. The sides do run during the
    // warm-up, so a list that a side fills itself gets one entry more than size().
    for (int pair = 0; pair <= pairs; ++pair) {
        double o = 0, t = 0;
        if (pair % 2) {
            t = theirs();
            o = ours();
        } else {
            o = ours();
            t = theirs();
        }
        if (pair > 0)
            add(o, t);
    }
}

// The two lists grow together, and equal indexes mean the same pair; ratio() relies on that.
void PairedRuns::add(double ours, double theirs)
{
    m_ours.push_back(ours);
    m_theirs.push_back(theirs);
}

Spread PairedRuns::ratio() const
{
    std::vector<double> ratios;
    // A pair whose second figure is zero or less is left out, so the spread may cover fewer pairs
    // than size(). Ours 10 and 30 against theirs 5 and 10 gives ratios 2 and 3, median 2.5.
    for (std::size_t i = 0; i < m_ours.size(); ++i)
        if (m_theirs[i] > 0)
            ratios.push_back(m_ours[i] / m_theirs[i]);
    return spreadOf(std::move(ratios));
}

void PairedRuns::report(benchmark::State& state, const std::string& oursName,
                        const std::string& theirsName) const
{
    const Spread r = ratio();
    state.counters[oursName + "_ms"] = ours().median;
    state.counters[theirsName + "_ms"] = theirs().median;
    state.counters["ratio_min"] = r.min;
    state.counters["ratio_median"] = r.median;
    state.counters["ratio_max"] = r.max;
    state.counters["pairs"] = static_cast<double>(size());
    // Google Benchmark expects seconds here, so 1500 ms becomes 1.5. The value counts only for
    // benchmarks set to manual time, as pairedOnce() does.
    state.SetIterationTime(ours().median / 1000.0);
}

std::string PairedRuns::summary(const std::string& what, const std::string& goal) const
{
    const Spread r = ratio();
    char line[512];
    // snprintf cuts a longer text to fit the buffer instead of writing past it.
    std::snprintf(line, sizeof line,
                  "%s: %zu pairs, ours %.1f ms, theirs %.1f ms (medians), ratio %.2f / %.2f / %.2f "
                  "(min / median / max; goal %s)",
                  what.c_str(), size(), ours().median, theirs().median, r.min, r.median, r.max, goal.c_str());
    return line;
}

namespace {
std::vector<std::string>& summaries()
{
    // Built on first use, so a line can be added at any moment, even during static initialization.
    static std::vector<std::string> lines;
    return lines;
}
} // namespace

void addSummary(std::string line)
{
    summaries().push_back(std::move(line));
}

int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    for (const std::string& line : summaries())
        std::printf("%s\n", line.c_str());
    return 0;
}

void pairedOnce(benchmark::internal::Benchmark* b)
{
    // One iteration is enough because the repetition is in the pairs. Manual time is needed since
    // the loop's own time would hold both sides and the warm-up.
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

void overShopSizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("products")->Arg(1000)->Arg(10000)->Arg(50000);
    pairedOnce(b);
}

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

namespace {
// Adds user and system time: 1 s and 250000 µs count as 1250 ms. The zeroed struct makes a failed
// call yield 0.
double cpuMsOf(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double statusMiB(long pid, const std::string& field)
{
    std::ifstream status(pid ? "/proc/" + std::to_string(pid) + "/status" : std::string("/proc/self/status"));
    std::string line;
    // Matches the field at the start of a line only. stod skips the blanks and stops at the unit,
    // so a line with 2048 kB gives 2.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    return -1;
}
} // namespace

double ownCpuMs()
{
    return cpuMsOf(RUSAGE_SELF);
}

double childrenCpuMs()
{
    // The system counts a child here only once it has ended and been waited for.
    return cpuMsOf(RUSAGE_CHILDREN);
}

double residentMiB(long pid)
{
    return statusMiB(pid, "VmRSS:");
}

double peakResidentMiB(long pid)
{
    return statusMiB(pid, "VmHWM:");
}

void resetPeakResident()
{
    // Writing 5 makes Linux set the peak that peakResidentMiB() reads back to the current size. If
    // the file cannot be opened, nothing happens and the old peak stays.
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace velmora::bench
