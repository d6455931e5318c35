// SPDX-License-Identifier: MIT
#include "app/orders/exchange/RequestTimer.h"

namespace velmora::app {

// Wraps one endless runtime timer whose lambda holds this, so the destructor's stop has to cancel
// it before the parameter record goes.
RequestTimer::RequestTimer(engine::Runtime& runtime, double delayMs, engine::Record params, Callback callback)
    : m_runtime(runtime)
    , m_params(std::move(params))
{
    m_timer = runtime.performWithDelay(
        delayMs, [this, callback = std::move(callback)] { callback(m_params); }, engine::Timers::Forever);
}

RequestTimer::~RequestTimer()
{
    stop();
}

void RequestTimer::stop()
{
    m_runtime.cancelTimer(m_timer);
    m_timer = 0;
}

bool RequestTimer::isRunning() const
{
    // After stop the id is 0, which answers without asking the runtime.
    return m_timer != 0 && m_runtime.timers().isActive(m_timer);
}

} // namespace velmora::app
