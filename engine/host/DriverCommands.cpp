// SPDX-License-Identifier: MIT
#include "engine/host/DriverCommands.h"

#include "engine/core/Engine.h"
#include "engine/host/Driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velmora::engine {

using nlohmann::ordered_json;

namespace {

// Turns scripted JSON commands into calls on the engine. registerEngineCommands gives the driver
// one lambda per command; each holds the engine by reference, so the engine must live as long as
// commands can run. A handler checks its fields with the helpers, which throw DriverError on bad
// input, then acts on the stage, the clock or the lifecycle and returns the fields of its answer.
// Time moves in two ways: advance steps the clock without pausing between frames, while wait ties
// it to wall time.
std::string requiredString(const ordered_json& command, const char* field)
{
    if (!command.contains(field) || !command[field].is_string())
        throw DriverError(std::string("missing text field \"") + field + "\"");
    return command[field].get<std::string>();
}

// A missing field gives the fallback, but a field that is present with another type, null
// included, is an error.
double numberOr(const ordered_json& command, const char* field, double fallback)
{
    if (!command.contains(field))
        return fallback;
    if (!command[field].is_number())
        throw DriverError(std::string("field \"") + field + "\" must be a number");
    return command[field].get<double>();
}

// Two decimals are kept, halves going away from zero: 12.346 becomes 1234.6, then 1235, then
// 12.35.
double rounded(double v)
{
    return std::round(v * 100) / 100;
}

ordered_json describe(const Stage::VisibleObject& o)
{
    return {{"id", o.id},
            {"kind", o.kind},
            {"text", o.text},
            {"x", rounded(o.visibleBounds.x)},
            {"y", rounded(o.visibleBounds.y)},
            {"width", rounded(o.visibleBounds.width)},
            {"height", rounded(o.visibleBounds.height)}};
}

} // namespace

void advanceProcessingEvents(Engine& engine, double ms)
{
    Runtime& runtime = engine.runtime();
    const double target = runtime.now() + std::max(0.0, ms);
    // Events go first in each round, so an answer that has already arrived is handled before the
    // clock moves on. The last step is cut to land on the target: if a frame were 16 ms, 40 ms
    // would run as 16, 16 and 8.
    while (runtime.now() < target) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        runtime.advanceTo(std::min(target, runtime.now() + Runtime::FrameInterval));
    }
    // Delivers what the last step left pending; with zero ms the loop is skipped and this is the
    // one round of events.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void registerEngineCommands(Driver& driver, Engine& engine)
{
    driver.registerCommand("tree", [&engine](const ordered_json&) {
        ordered_json objects = ordered_json::array();
        for (const auto& o : engine.stage().visibleObjects())
            objects.push_back(describe(o));
        return ordered_json{{"scene", engine.scenes().currentName()}, {"objects", objects}};
    });

    driver.registerCommand("tap", [&engine](const ordered_json& command) {
        // Both fields are optional, but one that is given must be text. An empty string counts as
        // not given.
        const std::string id = command.contains("id") ? requiredString(command, "id") : std::string();
        const std::string text = command.contains("text") ? requiredString(command, "text") : std::string();
        if (id.empty() && text.empty())
            throw DriverError("tap needs \"id\" or \"text\"");
        auto found = engine.stage().findVisible(id, text);
        if (!found)
            throw DriverError("no visible object with " + (id.empty() ? "text \"" + text : "id \"" + id) +
                              "\"");
        // The touch lands in the middle of the visible part of the object: x 10 and width 50 give
        // 35.
        const double x = found->visibleBounds.x + found->visibleBounds.width / 2;
        const double y = found->visibleBounds.y + found->visibleBounds.height / 2;
        engine.stage().touch(TouchPhase::Began, x, y);
        engine.stage().touch(TouchPhase::Ended, x, y);
        return ordered_json{{"target", describe(*found)}};
    });

    driver.registerCommand("advance", [&engine](const ordered_json& command) {
        const double ms = numberOr(command, "ms", Runtime::FrameInterval);
        // Refused here because advanceProcessingEvents treats a negative span as zero, which would
        // hide the mistake from the script.
        if (ms < 0)
            throw DriverError("\"ms\" must not be negative");
        advanceProcessingEvents(engine, ms);
        return ordered_json{{"now", engine.runtime().now()}};
    });

    driver.registerCommand("wait", [&engine](const ordered_json& command) {
        const std::string text = requiredString(command, "text");
        const double timeout = numberOr(command, "timeout_ms", 5000);
        // The clock runs with wall time here, so answers from real servers have time to arrive.
        QElapsedTimer wall;
        wall.start();
        double waited = 0;
        for (;;) {
            // The lookup comes before the timeout test, so a text already on screen is answered
            // even with a timeout of 0.
            if (auto found = engine.stage().findVisible({}, text))
                return ordered_json{{"waited_ms", rounded(waited)}, {"target", describe(*found)}};
            if (waited >= timeout)
                throw DriverError("\"" + text + "\" not shown within " + std::to_string(int(timeout)) +
                                  " ms");
            const double before = double(wall.nsecsElapsed()) / 1e6;
            // A frame of wall time in which Qt delivers what arrives, then the clock catches up.
            QEventLoop loop;
            QTimer::singleShot(int(Runtime::FrameInterval), &loop, &QEventLoop::quit);
            loop.exec();
            // The floor of 1 ms keeps waited growing, so the timeout is reached in the end. A
            // round from 100.0 to 117.2 ms gives a step of 17.2, and the clock and waited move by
            // the same amount.
            const double step = std::max(1.0, double(wall.nsecsElapsed()) / 1e6 - before);
            engine.runtime().advance(step);
            waited += step;
        }
    });

    driver.registerCommand("suspend", [&engine](const ordered_json&) {
        engine.deliver(LifecycleEvent::Suspend);
        return ordered_json::object();
    });
    driver.registerCommand("resume", [&engine](const ordered_json&) {
        engine.deliver(LifecycleEvent::Resume);
        return ordered_json::object();
    });
    driver.registerCommand("quit", [&engine](const ordered_json&) {
        engine.quit();
        // The answer is written before the process ends: the loop quits once it is back in control.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        return ordered_json::object();
    });
}

} // namespace velmora::engine
