// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Group.h"
#include "engine/runtime/Transitions.h"

namespace velmora::engine {
class Runtime;
}

namespace velmora::app {

class UiContext;

/// `progressBar`: a track with a fill seen through a sliding mask, divided into quarters by three
/// marks; shown at 0.85 of its size. The mask fully left (minus the fill's width) is an empty bar.
class ProgressBar : public engine::Group {
public:
    static constexpr double Scale = 0.85;
    static constexpr double DefaultTime = 500;
    static constexpr const char* MaskPicture = "graphics/widgets/mask-progress.png";

    explicit ProgressBar(UiContext& ui);
    ~ProgressBar() override;

    std::string kind() const override { return "progressBar"; }

    /// Slides the mask to show the fraction of the fill over `durationMs`, cancelling a running slide.
    void setProgress(double fraction, double durationMs = DefaultTime);
    /// Stops any filling and removes (destroys) the bar.
    void removeMe();

    /// The fill, whose mask moves.
    const engine::DisplayObject& fill() const { return *m_fill; }
    bool isFilling() const;

private:
    UiContext& m_ui;
    // The engine's clock outlives every display object; the context may not.
    engine::Runtime& m_runtime;
    engine::DisplayObject* m_fill = nullptr;
    engine::TransitionId m_slide = 0;
};

} // namespace velmora::app
