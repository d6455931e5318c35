// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/AlertPresenter.h"

#include <memory>

namespace velmora::engine {
class Engine;
}

namespace velmora::app {

class AppContext;
struct AppContextSetup;

/// The start-up script: builds the process-wide modules in their order, registers the screens and
/// the two transitions, shows the first screen and connects the application's lifecycle. The start
/// event itself is delivered by the host once start-up has returned.
class Startup {
public:
    Startup(engine::Engine& engine, AppContextSetup setup);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    AppContext& context() { return *m_context; }

private:
    class Alerts;
    engine::Engine& m_engine;
    std::unique_ptr<Alerts> m_alerts;
    std::unique_ptr<AppContext> m_context;

    void registerFonts();
    void registerTransitions();
};

} // namespace velmora::app
