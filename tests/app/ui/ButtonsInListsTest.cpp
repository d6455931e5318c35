// SPDX-License-Identifier: MIT
#include "app/ui/SimpleButton.h"
#include "app/ui/SlideButton.h"
#include "engine/display/Rect.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "tests/app/ui/UiFixture.h"

#include <functional>
#include <vector>

namespace velmora::app {
namespace {

using engine::Point;
using engine::TouchPhase;

// Drags a finger over a push button or a switch that sits inside a scrollable list and checks
// whether the list or the control ends up with the touch. Each case builds a list, puts one
// control in it, plays a press with six moves and lets two seconds pass before anything is read.
// makeList has to run before placeControl, because it sets listContent, the parent of the control;
// it also sets listOffset, which gives both kinds of list one way to report their position.
enum class List { Table, Scroll };
enum class Control { Push, Switch };

struct ListCase {
    const char* name;
    List list;
    Control control;
    /// Where the finger starts, from the control's centre, and how far it goes in six steps.
    double startX;
    double dx;
    double dy;
    bool listScrolls;
    /// What the control did once everything settled: a push callback ran, or the switch is ON.
    bool controlActed;
};

class ButtonsInListsTest : public test::UiFixture, public ::testing::WithParamInterface<ListCase> {
protected:
    engine::Group* listContent = nullptr;
    std::function<double()> listOffset;
    // placeControl sets exactly one of these two, and the test tells the controls apart by whether
    // push is null.
    SimpleButton* push = nullptr;
    SlideButton* slide = nullptr;
    int pressed = 0;
    std::vector<bool> switchCalls;

    void makeList(List kind)
    {
        if (kind == List::Scroll) {
            engine::ScrollView::Options o;
            o.width = 320;
            o.height = 300;
            auto* view = ui.screens().create<engine::ScrollView>(stage(), std::move(o));
            // Content 1200 high in a view 300 high gives the drag something to scroll.
            view->content().create<engine::Rect>(320, 1200)->setAnchor(0, 0);
            listContent = &view->content();
            // The pointer is captured by value, because the local variable is gone by the time the
            // test calls this.
            listOffset = [view] {
                return view->contentPosition().y;
            };
            return;
        }
        engine::TableView::Options o;
        o.width = 320;
        o.height = 300;
        auto* table = ui.screens().create<engine::TableView>(stage(), std::move(o));
        for (int i = 0; i < 30; ++i)
            table->insertRow({});
        listContent = table->rowView(2);
        listOffset = [table] {
            return table->contentOffset();
        };
    }

    void placeControl(Control kind)
    {
        if (kind == Control::Push) {
            SimpleButton::Options o;
            o.active = "info-button.png";
            o.inactive = "info-button.png";
            o.callback = std::function<void()>([this] { ++pressed; });
            push = listContent->create<SimpleButton>(ui, std::move(o));
            // Both controls carry the same id, so the test finds its start point without knowing
            // which one was placed.
            push->setId("control");
            push->setPosition(160, 20);
        } else {
            SlideButton::Options o;
            o.callback = [this](bool state) {
                switchCalls.push_back(state);
            };
            o.onBegan = [] {
            };
            o.eventListenerName = events::activateSlideButton;
            slide = listContent->create<SlideButton>(ui, std::move(o));
            slide->setId("control");
            slide->setPosition(160, 20);
        }
    }
};

TEST_P(ButtonsInListsTest, DragThatScrollsTheListTakesTheTouchFromTheControl)
{
    const ListCase& c = GetParam();
    makeList(c.list);
    placeControl(c.control);
    // Read before the touch begins, since a scrolling list carries the control along with it.
    const Point centre = centreOf("control");
    // The offset picks the half of the switch that is touched. The sideways case starts 10 left of
    // the centre, moves 30 and ends 20 right of it, which leaves the switch ON.
    const Point start{centre.x + c.startX, centre.y};
    touch(TouchPhase::Began, start);
    // The distance is split evenly: a dy of -60 passes -10, -20 and so on, so the list takes over
    // in the middle of the press and not at its start.
    for (int step = 1; step <= 6; ++step)
        touch(TouchPhase::Moved, {start.x + c.dx * step / 6, start.y + c.dy * step / 6});
    touch(TouchPhase::Ended, {start.x + c.dx, start.y + c.dy});
    advance(2000);

    // Offsets go negative as the content moves up. The limit of -20 lies between the real drags of
    // 60 and the slip of 8, which would not count as scrolling even if the list followed it.
    EXPECT_EQ(listOffset() < -20, c.listScrolls) << "offset " << listOffset();
    if (push) {
        EXPECT_EQ(pressed, c.controlActed ? 1 : 0);
        EXPECT_FALSE(push->isShownPressed());
        return;
    }
    EXPECT_EQ(slide->getState(), c.controlActed);
    // The expected list has one element. For SwitchInTableScrolls it is {false}: the switch went
    // ON during the drag, but that passing state must not be reported.
    EXPECT_EQ(switchCalls, std::vector<bool>{c.controlActed})
        << "the state is reported once, also when a scroll took the change back";
}

// The switch starts OFF; a touch on its right half that moves at all switches it ON at once, so the
// vertical cases also show that a scroll takes that change back.
INSTANTIATE_TEST_SUITE_P(
    Lists, ButtonsInListsTest,
    ::testing::Values(
        ListCase{"PushInTableScrolls", List::Table, Control::Push, 0, 0, -60, true, false},
        ListCase{"PushInScrollViewScrolls", List::Scroll, Control::Push, 0, 0, -60, true, false},
        ListCase{"PushSmallSlipStillPresses", List::Table, Control::Push, 0, 4, -8, false, true},
        ListCase{"SwitchInTableScrolls", List::Table, Control::Switch, 8, 0, -60, true, false},
        ListCase{"SwitchInScrollViewScrolls", List::Scroll, Control::Switch, 8, 0, -60, true, false},
        ListCase{"SwitchSidewaysDragStaysWithTheSwitch", List::Table, Control::Switch, -10, 30, 0, false,
                 true}),
    [](const ::testing::TestParamInfo<ListCase>& param) { return param.param.name; });

} // namespace
} // namespace velmora::app
