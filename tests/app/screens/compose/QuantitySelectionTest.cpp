// SPDX-License-Identifier: MIT
// The quantity selection screen by touch, on the demo shop's catalog.
#include "app/core/ErrorCodeMessage.h"
#include "app/screens/compose/QuantitySelectionScene.h"
#include "app/ui/MessageInformPopup.h"
#include "tests/app/screens/compose/ComposeFixture.h"

#include <gmock/gmock.h>

namespace velmora::app::test {
namespace {

using json = nlohmann::ordered_json;
using QuantitySelection = ComposeFixture;

// Runs the quantity screen through its outcomes: a zero order answered by an error, an order sent
// to the basket, a refusal while another order is open, and a variant handed back by callback in
// menu mode. A test opens the scene with a product's parameters, taps by widget id, and reads what
// was sent from basket->payloads, which keeps growing across openings within one test. Slides need
// the clock moved, so 400 ms pass before the current scene is checked.
constexpr const char* Screen = QuantitySelectionScene::Name;

TEST_F(QuantitySelection, SeveralVariantsUntouchedGiveTheZeroQuantityError)
{
    open(Screen, productParams("drinks", "cola"));
    EXPECT_EQ(textOf("productTotal"), "0€");
    EXPECT_EQ(textOf("variantQty1"), "0");
    EXPECT_EQ(textOf("variantPrice1"), "2.50€");
    tap("orderButton");
    EXPECT_EQ(textOf("errorDialogMessage"), text("zeroQuantityMessage"));
    EXPECT_TRUE(basket->payloads.empty());
    EXPECT_FALSE(shows("messagePopup")) << "nothing was added";
    // A navigation started by mistake would have finished its slide by now, so the scene check
    // would catch it.
    advance(400);
    EXPECT_EQ(current(), Screen);
}

TEST_F(QuantitySelection, PlusSendsOneLinePerVariantAndReturnsToTheCard)
{
    open(Screen, productParams("drinks", "cola"));
    tap("variantPlus2");
    tap("variantPlus2");
    tap("variantPlus1");
    // Two of variant 2 at 4.50 make 9, and one of variant 1 at 2.50 brings the total to 11.50.
    EXPECT_EQ(textOf("productTotal"), "11.50€");
    tap("orderButton");
    tap("orderButton"); // a second tap during the slide sends nothing more
    ASSERT_EQ(basket->payloads.size(), 2u);
    EXPECT_EQ(basket->payloads[0]["basket"]["product_id"], "cola2");
    EXPECT_EQ(basket->payloads[0]["basket"]["qty"], 2);
    EXPECT_EQ(basket->payloads[0]["basket"]["total"], 9);
    EXPECT_EQ(basket->payloads[0]["state"], "building");
    EXPECT_EQ(basket->payloads[1]["basket"]["product_id"], "cola1");
    advance(400);
    EXPECT_EQ(current(), "categoriesCardScene");
    ASSERT_EQ(standInParams.size(), 1u) << "two taps navigate once";
    // The lastIndex the screen was opened with goes back as index, so the card reopens on the
    // category the product came from.
    EXPECT_EQ(standInParams[0].number("index"), productParams("drinks", "cola").number("lastIndex"));
}

TEST_F(QuantitySelection, OrderingSaysSoAndTheBasketButtonCountsTheEntries)
{
    open(Screen, productParams("drinks", "cola"));
    EXPECT_FALSE(shows("basketBadge"));
    tap("variantPlus1");
    tap("variantPlus2");
    tap("orderButton");
    EXPECT_EQ(textOf("messagePopupText1"), text("addedToBasketMessage"));
    advance(400);
    open(Screen, productParams("desserts", "tiramisu"));
    EXPECT_EQ(textOf("basketBadgeCount"), "2") << "one per variant line";
    // The notice is still up, and the screen under it still takes touches.
    ASSERT_TRUE(shows("messagePopup"));
    // A single variant opens at 1, so one tap on plus gives 2.
    tap("variantPlus1");
    EXPECT_EQ(textOf("variantQty1"), "2");
    advance(MessageInformPopup::Lifetime);
    EXPECT_FALSE(shows("messagePopup"));
}

TEST_F(QuantitySelection, SingleVariantOpensAtOneAndOrdersAtOnce)
{
    open(Screen, productParams("desserts", "tiramisu"));
    EXPECT_EQ(textOf("variantQty1"), "1");
    EXPECT_NE(textOf("productTotal"), "0€");
    tap("orderButton");
    ASSERT_EQ(basket->payloads.size(), 1u);
    EXPECT_EQ(basket->payloads[0]["basket"]["qty"], 1);
}

// The basket sets the start of a second visit: 2 are ordered, the screen reopens at 2, and one
// plus puts 3 in the next payload, not 1.
TEST_F(QuantitySelection, BasketQuantitiesAreTheStartAndAreReplaced)
{
    open(Screen, productParams("drinks", "cola"));
    tap("variantPlus1");
    tap("variantPlus1");
    tap("orderButton");
    advance(400);
    open(Screen, productParams("drinks", "cola"));
    EXPECT_EQ(textOf("variantQty1"), "2");
    EXPECT_EQ(textOf("productTotal"), "5.00€");
    tap("variantPlus1");
    tap("orderButton");
    ASSERT_EQ(basket->payloads.size(), 2u);
    EXPECT_EQ(basket->payloads[1]["basket"]["qty"], 3) << "absolute, not added";
}

TEST_F(QuantitySelection, MinusStopsAtZeroAndAZeroLineIsNotSent)
{
    open(Screen, productParams("drinks", "cola"));
    tap("variantMinus1");
    EXPECT_EQ(textOf("variantQty1"), "0");
    EXPECT_EQ(textOf("productTotal"), "0€");
    // Going 0, 1, 0 must leave no trace of the touched line: ordering then gives the same error as
    // an untouched screen.
    tap("variantPlus1");
    tap("variantMinus1");
    EXPECT_EQ(textOf("productTotal"), "0€");
    tap("orderButton");
    EXPECT_TRUE(basket->payloads.empty());
    EXPECT_EQ(textOf("errorDialogMessage"), text("zeroQuantityMessage"));
}

// Tiramisu opens at quantity 1, so the refusal cannot come from a zero quantity; it comes from the
// order status set before the screen opens.
TEST_F(QuantitySelection, OpenOrderRefusesWithOtherOrderProcessed)
{
    setOrderStatus(101);
    open(Screen, productParams("desserts", "tiramisu"));
    tap("orderButton");
    EXPECT_EQ(textOf("errorDialogMessage"), text("otherOrderProcessed"));
    EXPECT_TRUE(basket->payloads.empty());
}

TEST_F(QuantitySelection, BasketButtonDoesNothingWhileTheBasketIsEmpty)
{
    open(Screen, productParams("drinks", "cola"));
    EXPECT_TRUE(shows("basketEmptyDisc"));
    tap("basketButton");
    advance(400);
    EXPECT_EQ(current(), Screen);
}

TEST_F(QuantitySelection, MenuModeHandsTheFirstTouchedRowBack)
{
    std::vector<int> picked;
    engine::Record params = productParams("drinks", "cola");
    params.set("comesFromMenu", true);
    params.set("callback", engine::RecordCallback([&](const engine::Record& r) {
                   picked.push_back(static_cast<int>(r.number("selectedRow")));
               }));
    open(Screen, params);
    EXPECT_FALSE(shows("orderButton"));
    EXPECT_FALSE(shows("variantPlus1"));
    tap("variantLabel2");
    tap("variantLabel1");
    // ElementsAre(2) wants exactly one element, so the later touch on row 1 must not call back
    // again.
    EXPECT_THAT(picked, ::testing::ElementsAre(2));
}

} // namespace
} // namespace velmora::app::test
