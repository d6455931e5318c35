// SPDX-License-Identifier: MIT
#include "engine/host/DriverHost.h"

#include "engine/core/Engine.h"
#include "engine/host/DriverCommands.h"
#include "engine/host/NativeCommands.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <iostream>
#include <unistd.h>

namespace velmora::engine {

// Feeds standard input to the driver line by line from Qt's event loop. The constructor registers
// the engine's commands before the native ones, because the latter wrap a tree command that must
// already be there. Nothing is read until start creates the notifier; from then on readInput
// collects bytes in m_pending and runs each complete line.
DriverHost::DriverHost(Engine& engine, NativeLayer& natives)
    : m_engine(engine)
    , m_driver(std::cout)
{
    registerEngineCommands(m_driver, m_engine);
    registerNativeCommands(m_driver, natives);
}

DriverHost::~DriverHost() = default;

void DriverHost::start()
{
    m_notifier = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &DriverHost::readInput);
}

void DriverHost::readInput()
{
    // Commands process events while they run (advance, wait); input read meanwhile waits its turn.
    if (m_busy)
        return;
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // A read error ends the session just as the end of input does; a last line without a newline
    // still runs first.
    if (n <= 0) {
        m_notifier->setEnabled(false);
        if (!m_pending.empty())
            m_driver.handleLine(std::exchange(m_pending, {}));
        m_engine.quit();
        QCoreApplication::quit();
        return;
    }
    m_pending.append(buffer, static_cast<std::size_t>(n));
    m_busy = true;
    m_notifier->setEnabled(false);
    std::size_t newline;
    // One read may bring several lines or only part of one; an unfinished tail stays in m_pending
    // for the next read.
    while ((newline = m_pending.find('\n')) != std::string::npos) {
        const std::string line = m_pending.substr(0, newline);
        m_pending.erase(0, newline + 1);
        m_driver.handleLine(line);
    }
    m_busy = false;
    m_notifier->setEnabled(true);
}

} // namespace velmora::engine
