// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Record.h"
#include "engine/runtime/Runtime.h"

#include <functional>

namespace velmora::app {

/// `requestTimer`: calls back every `delay` ms without end, with its parameter record, until stopped
/// or destroyed.
class RequestTimer {
public:
    using Callback = std::function<void(const engine::Record& params)>;

    RequestTimer(engine::Runtime& runtime, double delayMs, engine::Record params, Callback callback);
    ~RequestTimer();
    RequestTimer(const RequestTimer&) = delete;
    RequestTimer& operator=(const RequestTimer&) = delete;

    void stop();
    bool isRunning() const;
    const engine::Record& params() const { return m_params; }

private:
    engine::Runtime& m_runtime;
    engine::Record m_params;
    engine::TimerId m_timer = 0;
};

} // namespace velmora::app
