// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/widgets/FrameTicker.h"

namespace velmora::engine {

class Stage;

/// A turning busy indicator: bars around a centre, the brightest one stepping round once a
/// second while it spins. Its origin is its centre.
class Spinner : public Group {
public:
    static constexpr int Bars = 12;
    static constexpr double TurnTime = 1000;

    struct Options {
        double x = 0;
        double y = 0;
        double radius = 16;
        Color color{0.3, 0.3, 0.3, 1};
    };

    Spinner(Stage& stage, Options options);
    ~Spinner() override;

    std::string kind() const override { return "spinner"; }

    void start();
    void stop();
    bool isSpinning() const { return m_ticker.isRunning(); }
    /// The bar drawn brightest now, 0 at the top, counting clockwise.
    int leadingBar() const { return m_leading; }

private:
    void tick(double now);
    void paintBars();

    Stage& m_stage;
    Options m_options;
    FrameTicker m_ticker;
    double m_started = 0;
    int m_leading = 0;
};

} // namespace velmora::engine
