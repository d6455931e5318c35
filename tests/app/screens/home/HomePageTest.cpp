// SPDX-License-Identifier: MIT
// The home page, its side menu, the change of shop and the information screens, by touch on the demo
// shop.
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/SettingsKeys.h"
#include "app/screens/SceneNames.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/home/MainPage.h"
#include "app/screens/home/SideMenu.h"
#include "app/screens/info/WebPageScene.h"
#include "engine/display/Rect.h"
#include "tests/app/screens/home/ShopScreens.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

namespace names = app::sceneNames;

// Tests the home page's buttons, its sliding side menu, the credits and information pages and the
// change of shop. Tests that use a menu row open the menu first; the outcome is read from the
// page's own objects, the shared blockScreen flag or the widgets shown. The change of shop reaches
// furthest: it is refused while an order is open, and otherwise clears the basket, the delivery
// properties and the shop's files and ends on the code dialog.
class HomePageTest : public ShopScreens {
protected:
    // Valid only while the home page exists; the page removes itself once hidden, so do not keep
    // the reference across a navigation.
    app::HomePage& home() { return *dynamic_cast<app::HomePage*>(scenes().scene(app::HomePage::Name)); }
    void openMenu()
    {
        tap("menuButton");
        advance(app::Properties::slideMenuTime + 20);
    }
    // Paths are made relative to root so that they compare by name. Folders are not listed, so an
    // empty one left behind does not show.
    std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& root)
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), root));
        return files;
    }
};

TEST_F(HomePageTest, EmptyBasketCoversTheOrderButtonAndAnEmptiedOneCoversItAtOnce)
{
    standIn(names::orderScene);
    EXPECT_EQ(textOf("homeShopName"), "Bella Velmora");
    EXPECT_TRUE(shows("homeOrderCover"));
    tap("homeOrderButton");
    advance(400);
    EXPECT_EQ(current(), app::HomePage::Name);

    addEntry("11");
    // The event makes the page look at the basket again, in both directions: with an entry the
    // cover goes, with none it comes back.
    engine().events().dispatch(app::events::blockMyOrderAfterBasketClean);
    EXPECT_FALSE(shows("homeOrderCover"));
    app().basket().resetForOtherShop();
    engine().events().dispatch(app::events::blockMyOrderAfterBasketClean);
    EXPECT_TRUE(shows("homeOrderCover")) << "the cover follows the basket while the page is shown";

    addEntry("11");
    engine().events().dispatch(app::events::blockMyOrderAfterBasketClean);
    tap("homeOrderButton");
    tap("homeOrderButton");
    advance(400);
    EXPECT_EQ(current(), names::orderScene);
    EXPECT_EQ(entries(names::orderScene), 1) << "two taps without the clock moving navigate once";
}

TEST_F(HomePageTest, MenuSlidesInThenATouchOnTheDarkenedPageClosesIt)
{
    tap("menuButton");
    advance(app::Properties::slideMenuTime / 2);
    EXPECT_TRUE(app().context().properties().blockScreen);
    tap("homeOverlay");
    // Half a slide and then a full slide time have passed, so the movement is over; a page at
    // widthOfMenu, not 0, shows that the touch in between was ignored.
    advance(app::Properties::slideMenuTime);
    EXPECT_FALSE(app().context().properties().blockScreen);
    EXPECT_DOUBLE_EQ(home().mainPage().x(), app::Properties::widthOfMenu)
        << "a touch while sliding does nothing";
    EXPECT_FALSE(home().sideMenu().isMoving());

    tap("homeOverlay");
    advance(app::Properties::slideMenuTime + 20);
    EXPECT_DOUBLE_EQ(home().mainPage().x(), 0);
    EXPECT_DOUBLE_EQ(home().mainPage().overlay().alpha(), 0);
}

TEST_F(HomePageTest, LogoRowMarksTheMenuUsedSoOtherRowsDoNothingButTheChangeOfShop)
{
    openMenu();
    tap("menuShopLogo");
    EXPECT_TRUE(home().sideMenu().isUsed());
    tap("menuRowCredits");
    advance(400);
    EXPECT_EQ(current(), app::HomePage::Name);

    tap("menuRowChangeShop");
    advance(400);
    EXPECT_EQ(current(), names::initScene);
    EXPECT_TRUE(shows("placeCodeDialog"));
}

TEST_F(HomePageTest, RowsLeadToTheirScreensWithTheNormalState)
{
    standIn(names::myAccountScene);
    openMenu();
    tap("menuRowAccount");
    advance(400);
    EXPECT_EQ(current(), names::myAccountScene);
    EXPECT_EQ(enteredWith(names::myAccountScene).text("state"), app::myAccountDialogState::normal);
    EXPECT_FALSE(scenes().scene(app::HomePage::Name)) << "the home page removes itself once hidden";
}

TEST_F(HomePageTest, CreditsAndInformationShowTheirPagesAndGoBack)
{
    openMenu();
    tap("menuRowCredits");
    advance(400);
    ASSERT_EQ(current(), app::CreditsScene::Name);
    auto* credits = dynamic_cast<app::WebPageScene*>(scenes().scene(app::CreditsScene::Name));
    // Loading is not bound to the slide, so the clock runs on until the view reports that it is
    // done.
    ASSERT_TRUE(runUntil([&] { return credits->webView()->isLoaded(); }));
    EXPECT_TRUE(credits->webView()->isLocalOnly());
    EXPECT_EQ(textOf("topBarTitle"), "Credits");
    tap("backButton");
    advance(400);
    ASSERT_EQ(current(), app::HomePage::Name) << "back builds the home page anew";

    tap("infoButton");
    advance(400);
    ASSERT_EQ(current(), app::InfoScene::Name);
    auto* info = dynamic_cast<app::WebPageScene*>(scenes().scene(app::InfoScene::Name));
    ASSERT_TRUE(runUntil([&] { return info->webView()->isLoaded(); }));
    EXPECT_NE(info->webView()->plainText().find("Bella Velmora"), std::string::npos);
    tap("backButton");
    advance(400);
    EXPECT_EQ(current(), app::HomePage::Name);
}

TEST_F(HomePageTest, MissingInformationPageShowsTheErrorAlertAndBackStillWorks)
{
    // The file is removed before the screen is opened, so loading fails and the native alert
    // appears; it is answered before back is tapped.
    std::filesystem::remove(app().content().shopPaths().dataPath("pizza-info.html"));
    tap("infoButton");
    advance(400);
    ASSERT_TRUE(runUntil([&] { return natives().topAlert() != nullptr; }));
    EXPECT_EQ(natives().topAlert()->title, app::WebPageScene::ErrorTitle);
    natives().pressAlertButton(1);
    tap("backButton");
    advance(400);
    EXPECT_EQ(current(), app::HomePage::Name);
}

TEST_F(HomePageTest, ChangeOfShopIsRefusedWhileAnOrderIsOpen)
{
    // No entry is added in this test, so the refusal rests on the order status alone. The data
    // folder must still exist afterwards, as a refused change may delete nothing.
    app().context().dataContext().setUserDefault(app::settingsKeys::orderStatus, app::eventType::newOrder);
    openMenu();
    tap("menuRowChangeShop");
    advance(400);
    EXPECT_EQ(current(), app::HomePage::Name);
    EXPECT_EQ(textOf("errorDialogMessage"), app().context().dataContext().getText("otherOrderProcessed"));
    EXPECT_TRUE(std::filesystem::exists(app().content().shopPaths().dataFolder()));
}

TEST_F(HomePageTest, ChangeOfShopLeavesNothingOfTheOldShopAndAsksForACode)
{
    addEntry("11");
    // These differ from the values after a reset, so the later "No" proves a reset and not an
    // untouched default.
    app().context().properties().DelvryArr = {"Yes", 2.5};
    openMenu();
    tap("menuRowChangeShop");
    // The second tap comes before the clock moves and must neither raise an error dialog nor
    // disturb the change under way.
    tap("menuRowChangeShop");
    advance(400);
    EXPECT_EQ(current(), names::initScene);
    EXPECT_TRUE(shows("placeCodeDialog"));
    EXPECT_FALSE(shows("errorDialogMessage"));
    EXPECT_EQ(app().basket().productCount(), 0u);
    EXPECT_EQ(app().context().properties().DelvryArr.isDelv, "No");
    // Only the settings store is written back, by the first-run path of init.
    EXPECT_EQ(filesBelow(docs), std::vector<std::filesystem::path>{"UserDefaultData.json"});
    // A cast to a reference throws if another plugin is installed, which fails the test at this
    // point.
    auto& plugin = dynamic_cast<app::LocalPushPlugin&>(app().context().pushPlugin());
    EXPECT_EQ(plugin.tags().count("UserType"), 0u);
    EXPECT_TRUE(app().content().shopDescription().isChangePizzeria());
}

} // namespace
} // namespace velmora::test
