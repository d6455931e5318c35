// SPDX-License-Identifier: MIT
#include "engine/widgets/FrameTicker.h"

#include "engine/runtime/Runtime.h"

namespace velmora::engine {

// Ties one frame listener to the object's life: an id of 0 means stopped, and the destructor stops
// the ticker because the listener holds `this`.
FrameTicker::FrameTicker(Runtime& runtime, Tick tick)
    : m_runtime(runtime)
    , m_tick(std::move(tick))
{
}

FrameTicker::~FrameTicker()
{
    stop();
}

void FrameTicker::start()
{
    if (m_listener)
        return;
    m_listener = m_runtime.addFrameListener([this](double now) { m_tick(now); });
}

void FrameTicker::stop()
{
    if (!m_listener)
        return;
    m_runtime.removeFrameListener(m_listener);
    m_listener = 0;
}

} // namespace velmora::engine
