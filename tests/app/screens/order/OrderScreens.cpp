// SPDX-License-Identifier: MIT
#include "tests/app/screens/order/OrderScreens.h"

#include "app/core/AppContext.h"
#include "app/core/EventPayloads.h"
#include "app/core/SettingsKeys.h"
#include "app/screens/SceneNames.h"
#include "app/ui/ErrorDialog.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/UiModules.h"

#include <fstream>

namespace velmora::test {

namespace names = app::sceneNames;

void OrderScreens::SetUp()
{
    ShopScreens::SetUp();
    if (HasFatalFailure())
        return;
    setClock(18, 0);
    for (const char* name :
         {names::myAccountScene, names::payForOrder, names::historyScene, names::infoScene})
        standIn(name);
}

app::Properties& OrderScreens::properties()
{
    return app().context().properties();
}

void OrderScreens::setClock(int hour, int minute)
{
    // The time is captured by value and stands still however far a test advances, until the next
    // call.
    handler().setClock([hour, minute] { return app::OrderMoment{2024, 3, 7, hour, minute}; });
}

void OrderScreens::withAccount(const std::string& postalCode)
{
    // The id goes into the settings as well as into the account data, so both name the same
    // account.
    app().context().dataContext().setUserDefault(app::settingsKeys::accountId, "dupont75");
    app::MyAccountData& account = orders().myAccountData();
    account.personData = {"dupont75",   "Dupont",           "Jean", "3 rue Mercière", "Lyon", postalCode,
                          "0600000000", "jean@example.org", ""};
    account.personDataLoaded = true;
}

void OrderScreens::addLine(const std::string& productId, double price, int qty, json extra)
{
    json entry{{"type", "order"},         {"profile", "simple-product"},
               {"product_id", productId}, {"title", "Item " + productId},
               {"variantLabel", "33 cl"}, {"unit", "33 cl"},
               {"price", price},          {"qty", qty},
               {"total", price * qty}};
    // A key in `extra` replaces the default or is added to it. The total is worked out before
    // that, so a price passed here would not change it.
    for (auto& [key, value] : extra.items())
        entry[key] = value;
    app::events::dispatch(engine().events(),
                          app::events::OnUpdateBasket{entry, app::orderState::building, false});
}

void OrderScreens::setStatus(int code)
{
    app().context().dataContext().setUserDefault(app::settingsKeys::orderStatus, code);
}

int OrderScreens::status()
{
    return orders().exchange().storedStatus();
}

void OrderScreens::open(const std::string& scene, engine::Record params)
{
    scenes().gotoScene(scene, {"", 0, std::move(params)});
    advance(20);
}

OrderScreens::json OrderScreens::basketFile()
{
    std::ifstream in(handler().basketFile());
    // Parsing without exceptions: a missing or broken file gives a discarded value, and the test
    // fails on its comparison.
    return json::parse(in, nullptr, false);
}

std::string OrderScreens::errorShown()
{
    return app().ui().errorDialog().isVisible() ? textOf("errorDialogMessage") : "";
}

bool OrderScreens::hourPickerShown()
{
    return shows("hourWheel");
}

bool OrderScreens::popupStaysInSight()
{
    if (!shows("messagePopup"))
        return false;
    bool inSight = true;
    // Looks every 50 units of time and remembers a single covered moment. The lifetime bounds the
    // loop, so a popup that never closes cannot hang the test.
    for (double lived = 0; shows("messagePopup") && lived <= app::MessageInformPopup::Lifetime; lived += 50) {
        inSight = inSight && !natives().isActivityIndicatorShown();
        advance(50);
    }
    return inSight;
}

void OrderScreens::writeDeliveryArea(const json& area)
{
    // The temporary stream closes at the end of the statement, so the whole file is written before
    // the next tap reads it.
    std::ofstream(orders().shopData().dataFolder() / "delivery-area.json") << area.dump();
}

} // namespace velmora::test
