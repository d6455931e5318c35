// SPDX-License-Identifier: MIT
#include "app/ui/SimpleButton.h"

#include "engine/display/Rect.h"
#include "tests/app/ui/UiFixture.h"

namespace velmora::app {
namespace {

using engine::Point;
using engine::TouchPhase;

// Sends touches to a button at (160, 240) and checks when its callback runs and which look it
// shows. place fills in a callback that counts in pressed unless the test brings its own, so most
// tests only compare that counter. A touch that begins on the button shows the pressed look, and
// its position at release, measured against a tolerance zone, decides whether the callback runs.
// Cancelling or deactivating must restore the released look without running it.
class SimpleButtonTest : public test::UiFixture {
protected:
    int pressed = 0;

    SimpleButton* place(SimpleButton::Options options, const std::string& id = "button")
    {
        // std::monostate means that no callback was set. A function or an event name chosen by the
        // test is left alone.
        if (std::holds_alternative<std::monostate>(options.callback))
            options.callback = std::function<void()>([this] { ++pressed; });
        auto* button = ui.screens().create<SimpleButton>(ui, std::move(options));
        button->setId(id);
        button->setPosition(160, 240);
        return button;
    }
    // Using the same picture for both states gives a button with a single face, which shows a
    // press by tint and alpha instead of swapping pictures.
    SimpleButton* onePicture(const std::string& picture)
    {
        SimpleButton::Options o;
        o.active = picture;
        o.inactive = picture;
        return place(std::move(o));
    }
    // The end point is sent as a move before the release, so the button has already followed the
    // finger there when the touch ends.
    void press(Point at, Point end)
    {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Moved, end);
        touch(TouchPhase::Ended, end);
    }
};

// Where the finger is released, as an offset from the button's centre, and whether the callback
// should run.
struct ZoneCase {
    const char* name;
    double dx;
    double dy;
    bool runs;
};

class ToleranceZoneTest : public SimpleButtonTest, public ::testing::WithParamInterface<ZoneCase> {};

// A 120 × 36 face: the zone reaches 60 + 50 from the centre, vertically too.
TEST_P(ToleranceZoneTest, ReleaseInsideTheZoneRunsTheCallback)
{
    SimpleButton* button = onePicture("button-backgd-red.png");
    ASSERT_DOUBLE_EQ(button->tolerance(), 110);
    const Point c = centreOf("button");
    press(c, {c.x + GetParam().dx, c.y + GetParam().dy});
    EXPECT_EQ(pressed, GetParam().runs ? 1 : 0);
    // Holds for every case: inside or outside the zone, a release ends the pressed look.
    EXPECT_FALSE(button->isShownPressed());
}

// The limit of 110 is tried from both sides, with 109 and 111, on each axis. CornerInside lies
// about 148 from the centre and still counts, so the zone is a square and not a circle. Being
// outside on one axis is enough to fail.
INSTANTIATE_TEST_SUITE_P(EndPoints, ToleranceZoneTest,
                         ::testing::Values(ZoneCase{"OnThePicture", 10, 5, true},
                                           ZoneCase{"RightOfThePicture", 109, 0, true},
                                           ZoneCase{"PastTheRightEdge", 111, 0, false},
                                           ZoneCase{"FarBelowAShortPicture", 0, 109, true},
                                           ZoneCase{"PastTheBottomEdge", 0, 111, false},
                                           ZoneCase{"CornerInside", -105, -105, true},
                                           ZoneCase{"OutsideOnOneAxisOnly", 20, -112, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimpleButtonTest, LeavingTheZoneShowsTheReleasedLookAndComingBackPressesAgain)
{
    SimpleButton* button = onePicture("info-button.png");
    const Point c = centreOf("button");
    touch(TouchPhase::Began, c);
    EXPECT_TRUE(button->isShownPressed());
    // The picture is 30 wide, so the zone ends at 15 + 50 = 65 and a finger at 100 is outside it.
    // The touch itself goes on, which is why coming back can press again.
    touch(TouchPhase::Moved, {c.x + 100, c.y});
    EXPECT_FALSE(button->isShownPressed());
    touch(TouchPhase::Moved, {c.x + 10, c.y});
    EXPECT_TRUE(button->isShownPressed());
    touch(TouchPhase::Ended, {c.x + 10, c.y});
    EXPECT_EQ(pressed, 1);
}

TEST_F(SimpleButtonTest, CancelledTouchNeverRunsTheCallback)
{
    SimpleButton* button = onePicture("info-button.png");
    const Point c = centreOf("button");
    touch(TouchPhase::Began, c);
    touch(TouchPhase::Cancelled, c);
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(button->isShownPressed());
    EXPECT_EQ(button->child(0)->filter(), engine::Filter::None);
    EXPECT_DOUBLE_EQ(button->child(0)->alpha(), 1);
    // The button must give up the touch focus as well, or it would go on receiving touches after
    // the cancel.
    EXPECT_EQ(stage().focus(0), nullptr);
}

TEST_F(SimpleButtonTest, DeactivatedButtonLetsTheTouchThrough)
{
    // Created before the button, so it lies underneath and receives only what the button lets
    // through.
    auto* beneath = ui.screens().create<engine::Rect>(200, 200);
    beneath->setPosition(160, 240);
    int reached = 0;
    beneath->setTouchHandler([&](const engine::TouchEvent& e) {
        // The comparison adds 1 for the end of a touch and 0 for the other phases, so one complete
        // touch counts once.
        reached += e.phase == TouchPhase::Ended;
        return true;
    });
    SimpleButton* button = onePicture("info-button.png");
    button->deactivate();
    EXPECT_FALSE(button->isActivated());

    const Point c = centreOf("button");
    touch(TouchPhase::Began, c);
    EXPECT_FALSE(button->isShownPressed());
    EXPECT_EQ(button->child(0)->filter(), engine::Filter::None);
    touch(TouchPhase::Ended, c);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(reached, 1);

    button->activate();
    tap("button");
    EXPECT_EQ(pressed, 1);
    // Still 1 from the earlier touch: an active button keeps the tap for itself.
    EXPECT_EQ(reached, 1);
}

TEST_F(SimpleButtonTest, DeactivatingWhilePressedDropsTheTouch)
{
    SimpleButton* button = onePicture("info-button.png");
    const Point c = centreOf("button");
    touch(TouchPhase::Began, c);
    button->deactivate();
    EXPECT_FALSE(button->isShownPressed());
    // Activated again before the release, so that the missing callback shows the touch was dropped
    // and not merely that the button was inactive.
    button->activate();
    touch(TouchPhase::Ended, c);
    EXPECT_EQ(pressed, 0);
}

TEST_F(SimpleButtonTest, TextCallbackDispatchesAnEventWithOnlyItsName)
{
    std::vector<engine::Event> seen;
    // The subscription lasts until the end of the test. It is declared after the vector it fills,
    // so it is destroyed first.
    engine::Subscription listener(ui.events(), "eventTypeGoToInfoPage",
                                  [&](const engine::Event& e) { seen.push_back(e); });
    SimpleButton::Options o;
    o.active = "info-button.png";
    o.inactive = "info-button.png";
    // A string in the callback is the name of the event to dispatch. The std::string is written
    // out to select that alternative of the variant.
    o.callback = std::string("eventTypeGoToInfoPage");
    place(std::move(o));
    tap("button");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].fields.empty());
}

// Chooses how the face is built: from one picture, from two, or from three segments.
struct LookCase {
    const char* name;
    bool twoPictures;
    bool segmented;
};

class PressedLookTest : public SimpleButtonTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PressedLookTest, PressedAndReleasedLooks)
{
    SimpleButton* button = nullptr;
    if (GetParam().segmented) {
        // segmented returns an owning pointer that append takes over. append gives back a general
        // display object, hence the cast.
        button = static_cast<SimpleButton*>(ui.screens().append(
            SimpleButton::segmented(ui, {"cmb_left.png", "cmb_middle.png", "cmb_right.png", 220, {}})));
    } else {
        SimpleButton::Options o;
        o.active = "order-filter-btn-off.png";
        o.inactive = GetParam().twoPictures ? "order-filter-btn-on.png" : o.active;
        button = place(std::move(o));
    }
    button->setId("button");
    button->setPosition(160, 240);
    // With two pictures the inactive one is child 0 and the active one lies above it as child 1.
    // Otherwise the single face is child 0.
    engine::DisplayObject* active = button->child(GetParam().twoPictures ? 1 : 0);
    const Point c = centreOf("button");

    touch(TouchPhase::Began, c);
    if (GetParam().twoPictures) {
        // Hiding the upper picture uncovers the inactive one, so neither alpha nor filter is
        // needed here.
        EXPECT_FALSE(active->isVisible());
        EXPECT_TRUE(button->child(0)->isVisible());
    } else {
        EXPECT_DOUBLE_EQ(active->alpha(), SimpleButton::PressedAlpha);
        // A face made of segments is only dimmed; the sepia tint is for a single picture.
        EXPECT_EQ(active->filter(), GetParam().segmented ? engine::Filter::None : engine::Filter::Sepia);
    }
    touch(TouchPhase::Ended, c);
    EXPECT_TRUE(active->isVisible());
    EXPECT_DOUBLE_EQ(active->alpha(), 1);
    EXPECT_EQ(active->filter(), engine::Filter::None);
    if (GetParam().twoPictures) {
        EXPECT_FALSE(button->child(0)->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PressedLookTest,
                         ::testing::Values(LookCase{"OnePictureTinted", false, false},
                                           LookCase{"TwoPicturesSwapped", true, false},
                                           LookCase{"SegmentedWithoutTint", false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimpleButtonTest, SegmentedButtonIsNarrowerThanRequested)
{
    int runs = 0;
    std::unique_ptr<SimpleButton> button = SimpleButton::segmented(
        ui, {"cmb_left.png", "cmb_middle.png", "cmb_right.png", 220, std::function<void()>([&] { ++runs; })});
    // The requested width was 220, so callers must read the real width from the button and not
    // rely on the number they passed.
    EXPECT_NEAR(button->width(), 127.5, 1e-9);
    EXPECT_NEAR(button->height(), 25, 1e-9);
    // The middle piece is centred, a cap touching it on each side.
    const auto& pieces = dynamic_cast<const engine::Group&>(*button->child(0));
    const engine::Bounds left = pieces.child(0)->contentBounds();
    const engine::Bounds middle = pieces.child(1)->contentBounds();
    const engine::Bounds right = pieces.child(2)->contentBounds();
    EXPECT_NEAR(middle.center().x, 0, 1e-9);
    EXPECT_NEAR(left.right(), middle.x, 1e-9);
    EXPECT_NEAR(middle.right(), right.x, 1e-9);

    // The button can be measured while unplaced but needs the screens to receive touches. After
    // the move only placed may be used.
    auto* placed = ui.screens().append(std::move(button));
    placed->setId("segmented");
    placed->setPosition(160, 240);
    tap("segmented");
    EXPECT_EQ(runs, 1);
}

TEST_F(SimpleButtonTest, TouchAreaWidensTheTouchableZone)
{
    SimpleButton::Options o;
    o.active = "info-button.png";
    o.inactive = "info-button.png";
    o.touchArea = 0.15;
    SimpleButton* button = place(std::move(o));
    // A 30-unit picture: a circle of radius 30 × 0.65, and the zone grows with it.
    EXPECT_NEAR(button->tolerance(), 19.5 + 50, 1e-9);
    const Point c = centreOf("button");
    // 18 from the centre is outside the picture, whose half width is 15, but inside the circle of
    // radius 19.5.
    const Point beside{c.x + 18, c.y};
    touch(TouchPhase::Began, beside);
    touch(TouchPhase::Ended, beside);
    EXPECT_EQ(pressed, 1);
}

TEST_F(SimpleButtonTest, FilePicturesAtAGivenSize)
{
    SimpleButton::Options o;
    o.active = "large/btn-ok-en.png";
    o.inactive = o.active;
    o.w = 93.5;
    o.h = 34;
    SimpleButton* button = place(std::move(o));
    EXPECT_EQ(button->child(0)->kind(), "image");
    // The given width decides the size on screen, whatever the size of the picture in the file.
    EXPECT_NEAR(visible("button").bounds.width, 93.5, 1e-9);
    tap("button");
    EXPECT_EQ(pressed, 1);
}

} // namespace
} // namespace velmora::app
