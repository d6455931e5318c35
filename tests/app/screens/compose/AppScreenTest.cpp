// SPDX-License-Identifier: MIT
// The screens' base: when its gate lets a navigation through, and what becomes of the previous screen,
// over a probe screen built with the composition tests' bundle of services.
#include "app/screens/AppScreen.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/screens/compose/ComposeFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::app::test {
namespace {

/// When the probe asks its gate for a navigation.
enum class Moment { never, creation, showing, slide, shown, afterShown, secondNavigation, slideBack };

/// What the probe saw in its own steps.
struct Seen {
    // Empty until the probe has asked, so a moment that did not come about fails as missing and is
    // not mistaken for a refusal.
    std::optional<bool> answer;
    // Starts at the opposite of what the tests expect, as does activeWhenShown: a step that did
    // not run then fails the check.
    bool activeWhenShowing = true;
    bool activeWhenShown = false;
    bool previousLoadedWhenShown = false;
};

class Probe : public AppScreen {
public:
    Probe(ScreenServices services, PreviousScreen previous, Moment askAt, Seen& seen)
        : AppScreen(services, previous)
        , m_askAt(askAt)
        , m_seen(seen)
    {
    }

    // Asking is not a mere query: a granted navigation uses the gate up, so a second call is
    // refused.
    bool askForNavigation() { return m_gate.beginNavigation(); }

protected:
    void onCreate(const engine::Record&) override { askIf(Moment::creation); }
    void onShowing(const engine::Record&) override
    {
        // Read before askIf(), since asking can change the gate's state. onShown() keeps the same
        // order.
        m_seen.activeWhenShowing = m_gate.isActive();
        askIf(Moment::showing);
    }
    void onShown(const engine::Record&) override
    {
        m_seen.activeWhenShown = m_gate.isActive();
        // The lookup gives null once the scene is removed, which shows whether the base class did
        // so before this step.
        m_seen.previousLoadedWhenShown = scenes().scene(scenes().previousName()) != nullptr;
        askIf(Moment::shown);
    }

private:
    void askIf(Moment moment)
    {
        if (moment == m_askAt)
            m_seen.answer = askForNavigation();
    }

    Moment m_askAt;
    // A reference, because the test reads the record while the scene manager owns the probe. The
    // record is a member of AppScreenTest and is destroyed before the base fixture removes the
    // remaining scenes, so a probe must not write to it while being removed.
    Seen& m_seen;
};

constexpr const char* Slide = "probeSlide";
constexpr double SlideTime = 100;

class AppScreenTest : public ComposeFixture {
protected:
    AppScreenTest()
    {
        engine.scenes().registerTransition(Slide, {});
        // This screen is a probe too, but it writes to a record of its own and so leaves the one
        // under test alone.
        engine.scenes().registerScene("before", [this] {
            return std::make_unique<Probe>(services(), AppScreen::PreviousScreen::kept, Moment::never,
                                           before);
        });
    }

    ScreenServices services() { return {engine, *app, *content, *ui, *errors, *basket, *orders, *natives}; }

    /// Shows the probe with a slide from the screen before it, up to the middle of the slide.
    void startProbe(AppScreen::PreviousScreen previous, Moment askAt)
    {
        // Registered anew at each call, so the factory carries the arguments of this call. They
        // take effect when the scene is built: a probe still loaded has to be removed first.
        engine.scenes().registerScene("probe", [this, previous, askAt] {
            return std::make_unique<Probe>(services(), previous, askAt, seen);
        });
        open("before", {});
        engine.scenes().gotoScene("probe", {Slide, SlideTime, {}});
        // Half of 100 ms: the slide is under way and the probe is not yet shown. Another full
        // SlideTime takes it well past the end.
        advance(SlideTime / 2);
    }
    Probe& probe() { return dynamic_cast<Probe&>(*engine.scenes().scene("probe")); }

    Seen before;
    Seen seen;
};

struct GateCase {
    const char* name;
    Moment askAt;
    bool letThrough;
};

class AppScreenGate : public AppScreenTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AppScreenGate, LetsOneNavigationThroughOnceShown)
{
    const GateCase& c = GetParam();
    startProbe(AppScreen::PreviousScreen::kept, c.askAt);
    // Has to be asked before the clock moves on, while the slide is still at its middle.
    if (c.askAt == Moment::slide)
        seen.answer = probe().askForNavigation();
    advance(SlideTime);
    ASSERT_EQ(engine.scenes().currentName(), "probe");
    if (c.askAt == Moment::afterShown)
        seen.answer = probe().askForNavigation();
    if (c.askAt == Moment::secondNavigation) {
        // The first navigation must be granted, or the refusal of the second would prove nothing.
        ASSERT_TRUE(probe().askForNavigation());
        seen.answer = probe().askForNavigation();
    }
    if (c.askAt == Moment::slideBack) {
        // Left without a navigation of its own, so its guard is still armed; then shown again.
        engine.scenes().gotoScene("before");
        engine.scenes().gotoScene("probe", {Slide, SlideTime, {}});
        // The same probe slides in again with a gate that was open when it left; it must be closed
        // during this slide as well.
        advance(SlideTime / 2);
        seen.answer = probe().askForNavigation();
    }
    ASSERT_TRUE(seen.answer.has_value());
    EXPECT_EQ(*seen.answer, c.letThrough);
    EXPECT_FALSE(seen.activeWhenShowing) << "the gate is closed before the screen's own steps";
    EXPECT_TRUE(seen.activeWhenShown) << "the gate is open before the screen's own steps";
}

// The name of each row becomes part of the test's name, so it has to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Moments, AppScreenGate,
                         ::testing::Values(GateCase{"InItsCreation", Moment::creation, false},
                                           GateCase{"AsItIsAboutToShow", Moment::showing, false},
                                           GateCase{"DuringItsSlide", Moment::slide, false},
                                           GateCase{"InItsOwnShownStep", Moment::shown, true},
                                           GateCase{"OnceShown", Moment::afterShown, true},
                                           GateCase{"ASecondTime", Moment::secondNavigation, false},
                                           GateCase{"DuringItsSlideWhenShownAgain", Moment::slideBack,
                                                    false}),
                         [](const ::testing::TestParamInfo<GateCase>& row) { return row.param.name; });

TEST_F(AppScreenTest, RemovesThePreviousScreenBeforeItsOwnStepsOnlyWhenBuiltTo)
{
    startProbe(AppScreen::PreviousScreen::kept, Moment::never);
    advance(SlideTime);
    EXPECT_TRUE(seen.previousLoadedWhenShown);
    EXPECT_NE(engine.scenes().scene("before"), nullptr);

    // Without this the kept probe would be shown again, still built to keep the previous screen.
    engine.scenes().removeScene("probe");
    startProbe(AppScreen::PreviousScreen::removed, Moment::never);
    advance(SlideTime);
    EXPECT_FALSE(seen.previousLoadedWhenShown);
    EXPECT_EQ(engine.scenes().scene("before"), nullptr);
}

} // namespace
} // namespace velmora::app::test
