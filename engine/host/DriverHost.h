// SPDX-License-Identifier: MIT
#pragma once

#include "engine/host/Driver.h"

#include <QObject>

#include <memory>
#include <string>

class QSocketNotifier;

namespace velmora::engine {

class Engine;

/// Runs the engine without a window, fed by driver commands on standard input. The clock moves
/// only when a command moves it; the end of the input is the exit event.
class DriverHost : public QObject {
    Q_OBJECT
public:
    explicit DriverHost(Engine& engine);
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
