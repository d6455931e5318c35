// SPDX-License-Identifier: MIT
// The account screen in its three modes and the personal-data page, by touch on the demo shop, saving
// through the built web service.
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "app/orders/basket/BasketHandler.h"
#include "app/screens/SceneNames.h"
#include "app/screens/account/MyAccountScene.h"
#include "app/screens/account/SiteInfoScene.h"
#include "app/screens/home/HomePage.h"
#include "app/screens/info/WebPageScene.h"
#include "app/ui/InputBox.h"
#include "app/ui/UiContext.h"
#include "app/ui/UiModules.h"
#include "engine/io/JsonFile.h"
#include "engine/native/WebView.h"
#include "tests/app/orders/OrderEdit.h"
#include "tests/accountid/AccountIdNames.h"
#include "tests/app/screens/home/ShopScreens.h"

#include <gtest/gtest.h>

#include <array>

namespace velmora::test {
namespace {

namespace names = app::sceneNames;
using app::MyAccountScene;
using json = nlohmann::ordered_json;

// Values in the order of MyAccountScene::PlaceholderKeys, so entry i goes into box i + 1: "Brest"
// at index 3 is read back as value(4). The name "Zu Vava" and the postal code "29200" are what the
// id "zu_vava29" expected further down is formed from.
constexpr std::array<const char*, 7> ZuVava = {"Zu Vava", "Anna",       "3 rue du Port",  "Brest",
                                               "29200",   "0298000000", "anna@example.fr"};

class AccountScreenTest : public ShopScreens {
protected:
    // Puts a newly built account screen on show in the given mode. Removing a loaded one first
    // matters: a kept scene would still hold the values typed and the editable state of an earlier
    // visit. The wait covers a whole slide, so the buttons respond when this returns.
    void open(const char* state)
    {
        // As the screen before it would, once shown.
        scenes().removeScene(names::myAccountScene);
        engine::SceneOptions options;
        options.params.set(app::catalogParams::state, std::string(state));
        scenes().gotoScene(names::myAccountScene, std::move(options));
        advance(app::Properties::slideScreenTime + 20);
    }
    // Looks the scene up at each call because open() replaces the object; a reference kept across
    // open() would dangle. The screen has to be loaded, as the result of the cast is dereferenced
    // unchecked.
    MyAccountScene& screen() { return *dynamic_cast<MyAccountScene*>(scenes().scene(names::myAccountScene)); }
    void typeAll(const std::array<const char*, 7>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            typeInto(MyAccountScene::PlaceholderKeys[i], values[i]);
    }
    // Replaces what the box holds, so an empty text empties it. A failed ASSERT here returns from
    // this helper alone: the test that called it is marked as failed but carries on.
    void typeInto(const char* field, const std::string& text)
    {
        engine::TextField* found = natives().findTextField(field);
        ASSERT_NE(found, nullptr) << field;
        ASSERT_TRUE(found->type(text)) << field;
    }
    /// Waits for the error dialog's message, then dismisses it; the message shown.
    std::string dismissMessage()
    {
        // The message comes after an answer from the web service, hence the wait on a condition
        // and not for a fixed time.
        EXPECT_TRUE(runUntil([&] { return shows("errorDialogMessage"); }));
        // Read before the tap on OK, which takes the dialog and its text away.
        const std::string message = textOf("errorDialogMessage");
        tap("buttonOk");
        advance(app::Properties::slideScreenTime + 20);
        return message;
    }
    // Looks texts up by key where the screens do, so expectations hold in whichever language the
    // demo shop runs.
    std::string text(const char* key) { return app().context().dataContext().getText(key); }
    // The id in the settings, equal to settingsKeys::emptyValue as long as no account was saved.
    std::string storedId()
    {
        return app().context().dataContext().settings().text(app::settingsKeys::accountId);
    }
    // Leaves an account behind as the starting point of a test. The screen is on its way back when
    // this returns, so callers advance a little more before they look at the current scene.
    void saveAccount(const std::array<const char*, 7>& values)
    {
        open(app::myAccountDialogState::normal);
        typeAll(values);
        tap("accountOkButton");
        EXPECT_EQ(dismissMessage(), text("accountCreatedMessage"));
    }
};

// The basket's take-away or delivery without an account asks for one; once it is saved, the step
// goes on by itself.
class AccountForAStep : public AccountScreenTest {
protected:
    // Fills the basket, opens it and taps the given button, ending on the account screen because
    // no account is stored yet. The order of steps counts: the order screen is entered with the
    // line and the hour already in place.
    void basketAt(const char* button)
    {
        // Above the delivery minimum, which is told before any account.
        app::events::dispatch(
            engine().events(),
            app::events::OnUpdateBasket{
                {{"type", "order"}, {"product_id", "11"}, {"qty", 1}, {"price", 20}, {"total", 20}},
                app::orderState::building});
        // With the hour already set, the take-away step has no period to ask for and can go
        // straight to the confirmation.
        editOrder(app().orders().basketHandler(),
                  [&](app::Order& order) { order.deliveryHour = "19:30 - 19:45"; });
        scenes().gotoScene(names::orderScene);
        advance(app::Properties::slideScreenTime + 20);
        tap(button);
        advance(app::Properties::slideScreenTime + 20);
        ASSERT_EQ(current(), names::myAccountScene);
    }
    // Each case its own person: the service keeps the accounts the suite's other cases save.
    void saveTyped(const std::array<const char*, 7>& values)
    {
        // Types without calling open(): the step has already brought the account screen up, and
        // building a new one would lose the step that waits for the save.
        typeAll(values);
        tap("accountOkButton");
        EXPECT_EQ(dismissMessage(), text("accountCreatedMessage"));
        // A second wait after the one in dismissMessage(): closing the message leads back to the
        // basket, and the step then needs time to go on from there.
        advance(app::Properties::slideScreenTime + 20);
    }
};

TEST_F(AccountForAStep, TakeAwayGoesOnToTheConfirmation)
{
    basketAt("takeAwayButton");
    // The name has to differ from those of the other cases, since the id is formed from name and
    // postal code and these customers all start with 29200.
    saveTyped({"Kerbrat", "Loïc", "2 rue de Siam", "Brest", "29200", "0298000002", "loic@example.fr"});
    EXPECT_EQ(current(), names::confirmOrderScene) << "the period was chosen: no picker";
}

TEST_F(AccountForAStep, DeliveryGoesOnToTheAreaCheckAndLeavingUnsavedStaysOnTheBasket)
{
    basketAt("deliveryButton");
    tap("backButton");
    // The first wait brings the basket back; the second gives a step that wrongly went on by
    // itself the time to show up as another change of screen.
    advance(app::Properties::slideScreenTime + 20);
    advance(app::Properties::slideScreenTime + 20);
    EXPECT_EQ(current(), names::orderScene) << "no account yet: not sent back to the account screen";

    tap("deliveryButton");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::myAccountScene);
    saveTyped({"Le Gall", "Yann", "1 quai Ouest", "Brest", "29200", "0298000001", "yann@example.fr"});
    EXPECT_EQ(current(), names::orderScene);
    EXPECT_TRUE(showsText(text("notInDeliveryArea"))) << "Brest is outside the demo's delivery area";
    // The choice of delivery is kept even though the area check refused the address.
    EXPECT_EQ(app().context().properties().orderType, app::orderDialogType::deliver);
}

// Follows one customer through three visits to the account screen: a first save with a refused
// postal code, a return without a change, and a correction that makes the delivery possible. It
// covers both ways back to the basket, since a save resumes the delivery and the back button does
// not.
TEST_F(AccountForAStep, APostalCodeOutsideTheAreaIsChangedFromTheDeliveryPopupAndTheDeliveryGoesOn)
{
    basketAt("deliveryButton");
    saveTyped({"Le Bihan", "Erwan", "4 rue Vauban", "Brest", "29200", "0298000003", "erwan@example.fr"});
    ASSERT_TRUE(shows("deliveryPopupPostalCode"));
    tap("deliveryPopupPostalCode");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::myAccountScene);
    EXPECT_TRUE(screen().isEditable()) << "the account exists, but the customer came to change it";
    ASSERT_NE(natives().keyboardFocus(), nullptr);
    // Coming from the popup's postal code button, the keyboard is already on the box to correct,
    // without a tap on it.
    EXPECT_EQ(natives().keyboardFocus()->name(), "accountPostalCode");

    // Back without a change: the basket, and the popup is not shown again.
    tap("backButton");
    advance(app::Properties::slideScreenTime + 20);
    advance(app::Properties::slideScreenTime + 20);
    EXPECT_EQ(current(), names::orderScene);
    EXPECT_FALSE(shows("deliveryPopup"));

    // The account exists by now, so the delivery button leads to the popup directly and its postal
    // code button can be tapped at once.
    tap("deliveryButton");
    tap("deliveryPopupPostalCode");
    advance(app::Properties::slideScreenTime + 20);
    typeInto("accountPostalCode", "69006");
    typeInto("accountTown", "Lyon");
    tap("accountOkButton");
    // The message for an update, not for a creation: the account from the first save is changed,
    // although its postal code is new.
    EXPECT_EQ(dismissMessage(), text("accountUpdatedMessage"));
    advance(app::Properties::slideScreenTime + 20);
    EXPECT_EQ(current(), names::orderScene);
    EXPECT_EQ(textOf("deliveryPopupMessage"), text("DlvryExtra") + " 2.5€") << "69006 is delivered";
    EXPECT_EQ(app().context().properties().orderType, app::orderDialogType::deliver);
}

// Going from box to box with the keyboard up: each tap gives the keyboard to the box under the
// finger, and the screens move at most once, straight to where that box is in view.
TEST_F(AccountScreenTest, EachTapFocusesTheBoxUnderTheFingerAndTheScreensMoveOnceAtMost)
{
    open(app::myAccountDialogState::normal);
    ASSERT_TRUE(screen().isEditable());
    const engine::Group& screens = app().ui().context().screens();
    const double height = engine::Stage::ContentHeight;
    // The rows form one sequence, not separate cases: whether a box moves the screens depends on
    // where the row before left them. Box 6 stays put after box 5 has brought it into view, while
    // box 7 needs a further move. Reordering the rows changes the expected values.
    struct Row {
        std::size_t box;
        bool moves;
    } rows[] = {{5, true}, {6, false}, {7, true}, {6, false}, {5, false}, {4, true}, {2, false}, {1, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE("box " + std::to_string(row.box));
        const double before = screens.y();
        tap("accountInput" + std::to_string(row.box));
        std::vector<double> ys;
        // Samples the position every 16 ms until a little after the slide should have ended, so
        // the path is checked as well as the end point.
        for (double t = 0; t <= app::InputBox::SlideTime + 50; t += 16) {
            advance(16);
            ys.push_back(screens.y());
        }
        ASSERT_NE(natives().keyboardFocus(), nullptr);
        // Boxes count from 1 and the keys from 0: box 5 has the key at index 4.
        EXPECT_EQ(natives().keyboardFocus()->name(), MyAccountScene::PlaceholderKeys[row.box - 1]);
        const double after = ys.back();
        EXPECT_EQ(after != before, row.moves) << before << " to " << after;
        double last = before;
        for (double y : ys) {
            // A step must have the sign of the whole move. Going from 0 to -100, a step of -30
            // gives 3000 and passes; a step of +10 on the way gives -1000 and fails.
            EXPECT_TRUE((y - last) * (after - before) >= 0) << "back and forth: " << last << " then " << y;
            last = y;
        }
        // Measured after the slide, at the middle of the text. It must lie between two fractions
        // of the stage height, with 20 units of tolerance at the lower edge.
        const double textY =
            screen().box(row.box).contentBounds().y + screen().box(row.box).contentBounds().height / 2;
        EXPECT_GE(textY, app::InputBox::VisibleTop * height);
        EXPECT_LE(textY, app::InputBox::SlideThreshold * height + 20);
    }
    // Taking the focus away ends the editing, as closing the keyboard would.
    natives().setKeyboardFocus(nullptr);
    advance(app::InputBox::SlideTime + 50);
    EXPECT_EQ(screens.y(), 0) << "back in place once editing ends";
}

TEST_F(AccountScreenTest, FirstSaveOffersTheIdFromNameAndPostalCodeThenGoesBack)
{
    standIn(names::orderScene);
    scenes().gotoScene(names::orderScene);
    ASSERT_EQ(storedId(), app::settingsKeys::emptyValue);
    open(app::myAccountDialogState::create);
    EXPECT_TRUE(screen().isEditable()) << "no account yet";
    EXPECT_TRUE(shows("accountOkButton"));
    EXPECT_FALSE(shows("accountEditButton"));
    // A box nobody typed in has no value at all, unlike one that was emptied, whose value is an
    // empty string.
    EXPECT_EQ(screen().value(1), std::nullopt);

    typeAll(ZuVava);
    tap("accountOkButton");
    EXPECT_EQ(dismissMessage(), text("accountCreatedMessage"));
    advance(20);
    // The name in lower case with its space as an underscore, then the first two digits of the
    // postal code: "Zu Vava" and "29200" give "zu_vava29".
    EXPECT_EQ(storedId(), "zu_vava29");
    EXPECT_EQ(current(), names::orderScene);
    EXPECT_TRUE(enteredWith(names::orderScene).flag(MyAccountScene::AccountCreatedParam));

    app::MyAccountData& account = app().orders().myAccountData();
    EXPECT_TRUE(account.personDataLoaded);
    EXPECT_EQ(account.personData.adressCity, "Brest");
    // The account is also written to a file found by its id; reading it back checks the stored
    // copy apart from the one in memory.
    const json stored = engine::io::readJsonFile(account.accountFile("zu_vava29")).value;
    EXPECT_EQ(stored.value("account_id", ""), "zu_vava29");
    EXPECT_EQ(stored.value("mail", ""), "anna@example.fr");
}

TEST_F(AccountScreenTest, AnExistingAccountShowsReadOnlyAndASecondSaveKeepsTheId)
{
    saveAccount(ZuVava);
    advance(20);
    ASSERT_EQ(current(), app::HomePage::Name);

    open(app::myAccountDialogState::normal);
    EXPECT_FALSE(screen().isEditable());
    EXPECT_TRUE(shows("accountEditButton"));
    EXPECT_FALSE(shows("accountOkButton"));
    EXPECT_EQ(screen().box(1).drawnText(), "Zu Vava");
    EXPECT_EQ(screen().box(7).drawnText(), "anna@example.fr");
    EXPECT_TRUE(screen().box(1).isDisabled());

    tap("accountEditButton");
    EXPECT_TRUE(screen().isEditable());
    EXPECT_TRUE(shows("accountOkButton"));
    typeInto("accountName", "Le Dive");
    tap("accountOkButton");
    EXPECT_EQ(dismissMessage(), text("accountUpdatedMessage"));
    // The name this id was formed from has just changed, yet the id stays.
    EXPECT_EQ(storedId(), "zu_vava29") << "the id is written once";
    EXPECT_EQ(app().orders().myAccountData().personData.adressName, "Le Dive");
}

TEST_F(AccountScreenTest, AnEmptiedNameFailsValidationWithoutFixingAnId)
{
    open(app::myAccountDialogState::normal);
    typeAll(ZuVava);
    typeInto("accountName", "");
    ASSERT_EQ(screen().value(1), "") << "an emptied box is an empty value, not an absent one";
    // An address without an at sign is what the validation reports here. It stops the save before
    // an account exists, which lets the test look at what the attempt left in the settings.
    typeInto("accountMail", "anna");
    tap("accountOkButton");
    EXPECT_EQ(dismissMessage(), text("accountValidationEmailError"));
    EXPECT_EQ(storedId(), app::settingsKeys::emptyValue) << "no \"0\" id from an empty name";
    EXPECT_EQ(current(), names::myAccountScene);
    EXPECT_TRUE(screen().isEditable());
    EXPECT_EQ(screen().value(4), "Brest") << "the values stay as typed";
}

TEST_F(AccountScreenTest, EachModeLeadsBackToItsScreen)
{
    struct Case {
        const char* state;
        const char* backTo;
        // The flag expected on the way back. It is true in create mode although this test leaves
        // by the back button without saving, so it tells the mode and not that an account was
        // stored.
        bool accountCreated;
    };
    for (const Case& c : {Case{app::myAccountDialogState::normal, names::homePage, false},
                          Case{app::myAccountDialogState::create, names::orderScene, true},
                          Case{app::myAccountDialogState::edit, names::confirmOrderScene, false}}) {
        SCOPED_TRACE(c.state);
        standIn(names::orderScene);
        standIn(names::confirmOrderScene);
        open(c.state);
        tap("backButton");
        advance(app::Properties::slideScreenTime + 20);
        EXPECT_EQ(current(), c.backTo);
        if (c.backTo != std::string(names::homePage)) {
            EXPECT_EQ(enteredWith(c.backTo).flag(MyAccountScene::AccountCreatedParam), c.accountCreated);
        }
    }
}

// With an account stored, normal mode opens read-only; edit mode has to override that.
TEST_F(AccountScreenTest, EditModeIsEditableEvenWithAnAccount)
{
    saveAccount(ZuVava);
    advance(20);
    open(app::myAccountDialogState::edit);
    EXPECT_TRUE(screen().isEditable());
    EXPECT_TRUE(shows("accountOkButton"));
}

TEST_F(AccountScreenTest, BackWhileSlidingInDoesNothing)
{
    engine::SceneOptions options;
    options.effect = "slideLeftCustom";
    options.time = app::Properties::slideScreenTime;
    scenes().gotoScene(names::myAccountScene, std::move(options));
    // A third of the slide: the back button can be tapped, but the screen has not finished
    // arriving.
    advance(app::Properties::slideScreenTime / 3);
    tap("backButton");
    // Long enough for the slide to end and for a wrongly started way back to become visible.
    advance(app::Properties::slideScreenTime + 20);
    EXPECT_EQ(current(), names::myAccountScene);
}

TEST_F(AccountScreenTest, ASaveAfterAVisitToTheInformationScreenGoesHomeWhateverTheMode)
{
    standIn(names::orderScene);
    // Create mode would lead back to the order screen. The visit to the information screen in
    // between changes that, and the count of entries at the end shows that the order screen was
    // not even passed through.
    open(app::myAccountDialogState::create);
    typeAll(ZuVava);
    tap("infoButton");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::infoScene);
    tap("backButton");
    advance(app::Properties::slideScreenTime + 20);
    ASSERT_EQ(current(), names::myAccountScene);
    EXPECT_EQ(screen().value(3), "3 rue du Port") << "the screen was kept with what was typed";

    tap("accountOkButton");
    EXPECT_EQ(dismissMessage(), text("accountCreatedMessage"));
    advance(20);
    EXPECT_EQ(current(), app::HomePage::Name);
    EXPECT_EQ(entries(names::orderScene), 0);
}

class SiteInfoTest : public ShopScreens {
protected:
    // Usable once the page has been created: neither the scene nor its web view is checked for
    // null.
    engine::WebView& page()
    {
        auto* scene = dynamic_cast<app::SiteInfoScene*>(scenes().scene(names::siteInfo));
        return *scene->webView();
    }
    /// Without a slide, so the page is created at once and its web view has reported nothing yet.
    void open()
    {
        engine::SceneOptions options;
        options.params.set(app::catalogParams::state, std::string(app::myAccountDialogState::normal));
        scenes().gotoScene(names::siteInfo, std::move(options));
    }
};

TEST_F(SiteInfoTest, ShowsThePublishedPageAndHidesTheIndicatorAtItsFirstReport)
{
    open();
    ASSERT_EQ(current(), names::siteInfo);
    EXPECT_TRUE(natives().isActivityIndicatorShown());
    EXPECT_NE(page().url().find("/velmora/v1.0/pizza-shops/ppdp.html"), std::string::npos) << page().url();
    // Stops on an error as well as on success, so a page that cannot be loaded fails with its own
    // message and not with a timeout.
    ASSERT_TRUE(runUntil([&] { return page().isLoaded() || !page().errorMessage().empty(); }));
    EXPECT_TRUE(page().isLoaded()) << page().errorMessage();
    EXPECT_FALSE(natives().isActivityIndicatorShown());
    EXPECT_FALSE(page().plainText().empty());

    tap("backButton");
    advance(app::Properties::slideScreenTime + 20);
    EXPECT_EQ(current(), app::HomePage::Name);
}

TEST_F(SiteInfoTest, LeavingBeforeTheFirstReportHidesTheIndicator)
{
    open();
    ASSERT_EQ(current(), names::siteInfo);
    ASSERT_TRUE(natives().isActivityIndicatorShown());
    // Straight away, before the web view has reported anything.
    scenes().gotoScene(names::homePage);
    // Checked without advancing the clock, so the indicator must go as part of leaving the page,
    // with no report from the web view to trigger it.
    EXPECT_FALSE(natives().isActivityIndicatorShown());
}

// A suite of its own, so that the ids its saves leave with the service meet no other test's.
class AccountIdOfEveryName : public AccountScreenTest {};

// The screen offers its id before the save and takes the service's from the 201 answer: the same id
// both times, since both form it by one rule.
TEST_F(AccountIdOfEveryName, IsTheSameOnTheScreenAndAtTheService)
{
    for (const AccountIdName& row : AccountIdNames) {
        // Leaves out the rows that are not text and those whose expected id is an empty string.
        if (!row.isText || !*row.id)
            continue;
        SCOPED_TRACE(row.what);
        // Forgets the id of the row before. An id is written once, so without this the later rows
        // would update the first account and keep its id.
        app().context().dataContext().settings().adoptAccountId(app::settingsKeys::emptyValue);
        open(app::myAccountDialogState::normal);
        typeAll(ZuVava);
        // Typed over the valid values from typeAll(), so the row's name and postal code are the
        // two that vary and the rest passes validation.
        typeInto("accountName", row.name);
        typeInto("accountPostalCode", row.postalCode);
        if (screen().value(1) != row.name)
            continue; // the box keeps to one line: a longer name never leaves this screen
        tap("accountOkButton");
        // Read right after the tap, before dismissMessage() waits for the service: this is the id
        // the screen formed by itself. The same check after the wait sees the one from the answer.
        EXPECT_EQ(storedId(), row.id) << "offered by the screen";
        EXPECT_EQ(dismissMessage(), text("accountCreatedMessage"));
        EXPECT_EQ(storedId(), row.id) << "kept by the service";
        advance(20);
    }
}

} // namespace
} // namespace velmora::test
