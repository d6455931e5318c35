// SPDX-License-Identifier: MIT
#include "engine/widgets/Spinner.h"

#include "engine/display/RoundedRect.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <cmath>

namespace velmora::engine {

Spinner::Spinner(Stage& stage, Options options)
    : m_stage(stage)
    , m_options(options)
    , m_ticker(stage.runtime(), [this](double now) { tick(now); })
{
    setPosition(m_options.x, m_options.y);
    const double r = m_options.radius;
    const double length = r * 0.5, thickness = std::max(1.5, r * 0.16);
    for (int i = 0; i < Bars; ++i) {
        // Each bar sits in its own group turned round the centre, so the bar itself stays upright.
        auto* arm = create<Group>();
        arm->setRotation(360.0 * i / Bars);
        auto* bar = arm->create<RoundedRect>(thickness, length, thickness / 2);
        bar->setFillColor(m_options.color);
        bar->setY(-(r - length / 2));
    }
    paintBars();
}

Spinner::~Spinner() = default;

void Spinner::start()
{
    if (isSpinning())
        return;
    m_started = m_stage.runtime().now();
    m_ticker.start();
}

void Spinner::stop()
{
    m_ticker.stop();
}

void Spinner::tick(double now)
{
    const int step = static_cast<int>(std::floor((now - m_started) / (TurnTime / Bars) + 1e-9));
    const int leading = step % Bars;
    if (leading == m_leading)
        return;
    m_leading = leading;
    paintBars();
}

void Spinner::paintBars()
{
    for (int i = 0; i < Bars; ++i) {
        // The bars behind the leading one fade like a trail.
        const int behind = (m_leading - i + Bars) % Bars;
        child(std::size_t(i))->setAlpha(1.0 - 0.75 * behind / (Bars - 1));
    }
}

} // namespace velmora::engine
