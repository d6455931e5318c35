// SPDX-License-Identifier: MIT
#pragma once

#include "engine/host/Driver.h"

#include <QObject>

#include <memory>
#include <string>

class QSocketNotifier;

namespace velmora::engine {

class Engine;
class NativeLayer;

/// Runs the engine without a window, fed by driver commands on standard input. The clock moves
/// only when a command moves it; the end of the input is the exit event. The native objects are
/// read and acted on through the driver's commands. When the app ends itself (the native layer's
/// exit) the process stays, so the session can read `exitRequested` and what the exit wrote; the
/// `quit` command or the end of the input ends it.
class DriverHost : public QObject {
    Q_OBJECT
public:
    DriverHost(Engine& engine, NativeLayer& natives);
    ~DriverHost() override;

    Driver& driver() { return m_driver; }
    /// Starts reading standard input.
    void start();

private:
    void readInput();

    Engine& m_engine;
    Driver m_driver;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::string m_pending;
    bool m_busy = false;
};

} // namespace velmora::engine
