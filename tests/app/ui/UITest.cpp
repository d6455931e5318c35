// SPDX-License-Identifier: MIT
#include "app/ui/UI.h"

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "tests/app/ui/UiFixture.h"

namespace velmora::app {
namespace {

// Builds display elements through the UI factory and checks that position, anchor, size, style and
// listeners arrive as given. Elements that are only measured stay owned by the test, while those
// that need touches are first appended to the screens. For buttons and scroll views, the tests
// then send touch sequences and compare the phases or reports that reach the listener, including
// who gets a drag when a button lies inside a scroll view.
class UITest : public test::UiFixture {
protected:
    // Built from the fixture's ui, which is ready by then because base classes are constructed
    // before members.
    UI factory{ui};
};

// Placeholder and alignment as the caller passes them, with the secure flag and text alignment
// expected from them.
struct FieldCase {
    const char* name;
    const char* placeholder;
    const char* alignment;
    bool secure;
    engine::TextAlign align;
};

class TextFieldFactoryTest : public UITest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(TextFieldFactoryTest, OnlyThePasswordPlaceholderHidesTheText)
{
    const FieldCase& c = GetParam();
    std::vector<std::string> seen;
    auto field = factory.getTxtFld(
        160, 100, 0.5, 0.5, 200, 30, c.placeholder, c.alignment, true,
        [&](const engine::TextFieldEvent& input) { seen.push_back(input.text); }, 14);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->isSecure(), c.secure);
    // The placeholder doubles as the field's name.
    EXPECT_EQ(field->name(), c.placeholder);
    EXPECT_EQ(field->placeholder(), c.placeholder);
    EXPECT_EQ(field->align(), c.align);
    EXPECT_EQ(field->inputType(), engine::TextInputType::Default);
    // With both anchors at 0.5 the given point is the centre: 160 - 200 / 2 = 60 and 100 - 30 / 2
    // = 85.
    EXPECT_EQ(field->contentBounds(), (engine::Bounds{60, 85, 200, 30}));
    field->type("4242");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "4242"})); // editing began, then the change
}

// Only the exact spelling "Password" hides the text; the lower-case word does not. An empty
// alignment falls back to the centre.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, TextFieldFactoryTest,
    ::testing::Values(FieldCase{"Password", "Password", "left", true, engine::TextAlign::Left},
                      FieldCase{"CardNumber", "Card number", "", false, engine::TextAlign::Center},
                      FieldCase{"Empty", "", "right", false, engine::TextAlign::Right},
                      FieldCase{"LowerCasePassword", "password", "", false, engine::TextAlign::Center}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UITest, AnchorsPlaceTheGivenPointOfTheElement)
{
    const auto rect = factory.getRect(100, 50, 0, 1, 40, 20, engine::Color::gray(0.2), 0.5);
    // The anchor (0, 1) puts the given point at the bottom left corner, so the top is 50 - 20 =
    // 30.
    EXPECT_EQ(rect->contentBounds(), (engine::Bounds{100, 30, 40, 20}));
    EXPECT_EQ(rect->fillColor(), engine::Color::gray(0.2));
    EXPECT_DOUBLE_EQ(rect->alpha(), 0.5);

    const auto card = factory.getRoundRectWithImg("graphics/imageForPayment/visa.png", 10, 10, 0, 0, 52, 34,
                                                  4, engine::Color::gray(1), engine::Color::gray(0.8));
    EXPECT_EQ(card->contentBounds(), (engine::Bounds{10, 10, 52, 34}));
    // With a picture the card has three children, the picture being child 1. The empty path below
    // leaves it out and gives two.
    ASSERT_EQ(card->numChildren(), 3u);
    EXPECT_TRUE(dynamic_cast<engine::Image&>(*card->child(1)).isValid());
    EXPECT_EQ(factory
                  .getRoundRectWithImg("", 0, 0, 0.5, 0.5, 52, 34, 4, engine::Color::gray(1),
                                       engine::Color::gray(0))
                  ->numChildren(),
              2u);

    const auto image = factory.getImg1("graphics/imageForPayment/amex.png", 320, 0, 1, 0, 52, 34);
    EXPECT_TRUE(image->isValid());
    // A horizontal anchor of 1 makes 320 the right edge, so the left one is 320 - 52 = 268.
    EXPECT_EQ(image->contentBounds(), (engine::Bounds{268, 0, 52, 34}));
}

TEST_F(UITest, TextWrapsToTheWidthAndIsCutToTheHeight)
{
    const std::string longText = "Secure payment: your card details go straight to our payment provider.";
    const auto free = factory.getTxt(longText, 0, 0, 0, 0, 0, 0, "left", engine::Color::gray(0),
                                     Properties::regularFont, 12);
    // A width of 0 sets no limit, so even this long text stays on one line.
    EXPECT_EQ(free->lines().size(), 1u);
    const auto wrapped = factory.getTxt(longText, 0, 0, 0, 0, 120, 0, "center", engine::Color::gray(0),
                                        Properties::regularFont, 12);
    EXPECT_GT(wrapped->lines().size(), 2u);
    // Half of the height that the whole text needed, so some lines have to be dropped whatever the
    // font's metrics.
    const auto cut = factory.getTxt(longText, 0, 0, 0, 0, 120, wrapped->height() / 2, "right",
                                    {0.1, 0.2, 0.3, 1}, Properties::regularFont, 12);
    EXPECT_LT(cut->lines().size(), wrapped->lines().size());
    EXPECT_EQ(cut->align(), engine::TextAlign::Right);
    EXPECT_EQ(cut->fillColor(), (engine::Color{0.1, 0.2, 0.3, 1}));
}

TEST_F(UITest, WidgetButtonIsFoundByItsLabelAndReportsEveryPhase)
{
    std::vector<engine::TouchPhase> phases;
    ui.screens().append(factory.getWidgetButton(
        "Pay 23.50 €", 160, 300, 0.5, 0.5, 200, 40, Properties::boldFont, 16, engine::Color::gray(1),
        {0.2, 0.6, 0.3}, {0.1, 0.4, 0.2}, [&](const engine::TouchEvent& e) { phases.push_back(e.phase); }));
    // The label serves as the id, so the button can be looked up by the text it shows.
    const engine::Point c = centreOf("Pay 23.50 €");
    touch(engine::TouchPhase::Began, c);
    // 150 from the centre is outside the button, which ends at 100. The button keeps the touch and
    // reports the remaining phases all the same.
    touch(engine::TouchPhase::Moved, {c.x + 150, c.y});
    touch(engine::TouchPhase::Ended, {c.x + 150, c.y});
    EXPECT_EQ(phases, (std::vector<engine::TouchPhase>{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                                       engine::TouchPhase::Ended}));
}

TEST_F(UITest, WidgetButtonInAScrollViewGivesADragToTheView)
{
    std::vector<engine::TouchPhase> phases;
    auto* view = static_cast<engine::ScrollView*>(
        ui.screens().append(factory.getScrollview(0, 60, 320, 300, true, false)));
    // Content 900 high in a view of 300 leaves room to scroll. The anchor (0, 0) puts its top left
    // corner at the content's origin.
    view->content().create<engine::Rect>(320, 900)->setAnchor(0, 0);
    view->content().append(factory.getWidgetButton(
        "Pay", 160, 100, 0.5, 0.5, 200, 40, Properties::boldFont, 16, engine::Color::gray(1), {0.2, 0.6, 0.3},
        {0.1, 0.4, 0.2}, [&](const engine::TouchEvent& e) { phases.push_back(e.phase); }));
    const engine::Point c = centreOf("Pay");
    touch(engine::TouchPhase::Began, c);
    // Six upward moves of 10 units each, small enough for the button to see the drag start before
    // the view takes it over.
    for (double dy = 10; dy <= 60; dy += 10)
        touch(engine::TouchPhase::Moved, {c.x, c.y - dy});
    touch(engine::TouchPhase::Ended, {c.x, c.y - 60});
    // The button gets one move and then a cancel instead of an end, so a listener that acts on
    // Ended does nothing when the user scrolls.
    EXPECT_EQ(phases, (std::vector<engine::TouchPhase>{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                                       engine::TouchPhase::Cancelled}));
    EXPECT_LT(view->contentPosition().y, -20);
}

// Whether the view may bounce and whether a listener is passed.
struct ScrollCase {
    const char* name;
    bool bounce;
    bool withListener;
};

class ScrollviewFactoryTest : public UITest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollviewFactoryTest, BouncesOnlyWhenAskedAndReportsOnlyToItsListener)
{
    int reports = 0;
    // Stays empty when the case has no listener, and is then passed to the factory like that.
    engine::ScrollView::Listener listener;
    if (GetParam().withListener)
        listener = [&](const engine::ScrollEvent&) {
            ++reports;
        };
    auto* view = static_cast<engine::ScrollView*>(ui.screens().append(
        factory.getScrollview(0, 60, 320, 300, true, false, listener, GetParam().bounce)));
    view->setId("form");
    view->content().create<engine::Rect>(320, 900)->setAnchor(0, 0);
    EXPECT_EQ(view->bounces(), GetParam().bounce);
    EXPECT_TRUE(view->isHorizontalScrollDisabled());

    // Pulled down from the start: only a bouncing view follows beyond its end.
    touch(engine::TouchPhase::Began, {160, 100});
    for (double y = 110; y <= 160; y += 10)
        touch(engine::TouchPhase::Moved, {160, y});
    // The finger has moved 60 units down from the very start of the content. A view without bounce
    // must stay at 0.
    EXPECT_EQ(view->contentPosition().y > 0, GetParam().bounce);
    touch(engine::TouchPhase::Ended, {160, 160});
    // Leaves time for a bouncing view to return, so that both kinds end at exactly 0.
    advance(1500);
    EXPECT_DOUBLE_EQ(view->contentPosition().y, 0);
    EXPECT_EQ(reports > 0, GetParam().withListener);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ScrollviewFactoryTest,
                         ::testing::Values(ScrollCase{"Defaults", false, false},
                                           ScrollCase{"Bounce", true, true},
                                           ScrollCase{"ListenerOnly", false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace velmora::app
