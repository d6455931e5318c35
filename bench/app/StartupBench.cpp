// SPDX-License-Identifier: MIT
// Cold start of the app under the driver, from starting the process to its first driver answer and
// to its first rendered frame, against the empty Qt Widgets app built beside this benchmark doing the
// same, in alternating pairs (goal: a ratio of at most 2). Each run of the app is a first launch on a
// fresh documents folder, with the local configuration (no service needs to answer).
#include "bench/app/AppProcess.h"
#include "bench/support/PairedRuns.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace velmora;

namespace {

int g_run = 0;

/// Starts a program, hands it its first command at once and times the answer.
double timeToAnswer(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& command, const std::string& quit, benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    bench::AppProcess process(program, arguments);
    const auto answer = process.ask(command);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!answer || (answer->find("\"ok\": true") == std::string::npos &&
                    answer->find("\"ok\":true") == std::string::npos))
        state.SkipWithError(("no answer from " + program).c_str());
    process.send(quit);
    return ms;
}

void ColdStart(benchmark::State& state)
{
    const bool frame = state.range(0) == 1;
    QTemporaryDir dir;
    const std::string app = test::builtTool("app/velmora").string();
    const std::string empty = test::builtTool("bench/app/bench_empty_qt_app").string();
    const std::string config = (test::sourceDir() / "config" / "local.json").string();
    const std::string png = dir.filePath("frame.png").toStdString();
    bench::PairedRuns runs;
    for (auto _ : state) {
        runs.run(
            20,
            [&] {
                const std::string docs = dir.filePath(QString::number(++g_run)).toStdString();
                const std::string command =
                    frame ? R"({"cmd":"screenshot","path":")" + png + R"(","scale":2})" : R"({"cmd":"tree"})";
                return timeToAnswer(app, {"--drive", "--config", config, "--documents", docs}, command,
                                    R"({"cmd":"quit"})", state);
            },
            [&] { return timeToAnswer(empty, {}, frame ? "screenshot " + png : "tree", "quit", state); });
    }
    runs.report(state, "app", "empty_qt");
    bench::addSummary(runs.summary(
        frame ? "cold start to the first frame" : "cold start to the first driver answer", "<= 2"));
}
BENCHMARK(ColdStart)->ArgName("frame")->Arg(0)->Arg(1)->Apply(bench::pairedOnce);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
