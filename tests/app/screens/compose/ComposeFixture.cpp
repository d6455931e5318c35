// SPDX-License-Identifier: MIT
#include "tests/app/screens/compose/ComposeFixture.h"

#include "app/core/EventPayloads.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/ScreenServices.h"
#include "app/screens/compose/CompositionScreens.h"
#include "engine/display/Stage.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestPaths.h"

#include <filesystem>

namespace velmora::app::test {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Swallows alerts without calling their Closed callback, so whatever waits for an answer to an
// alert does not go on in these tests.
class NoAlerts : public AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override
    {
    }
};

/// A screen that stands for one the composition screens lead to, keeping the parameters it got.
class StandIn : public engine::Scene {
public:
    explicit StandIn(std::vector<engine::Record>& seen)
        : m_seen(seen)
    {
    }

protected:
    void onCreate(const engine::Record& params) override { m_seen.push_back(params); }
    // Removes the composition screen that led here, so opening it again builds a new one.
    void onDidShow(const engine::Record&) override { scenes().removeScene(scenes().previousName()); }

private:
    std::vector<engine::Record>& m_seen;
};

// Names both the shop's folder and the current shop in the settings; the catalog is found because
// the two agree.
constexpr const char* ShopId = "1001";

} // namespace

// Keeps two records of each accepted event: the payload as sent, and the basket that results from
// it. The basket keeps the panel line last once it holds anything.
RecordingBasket::RecordingBasket(engine::EventBus& events)
    : m_listener(events, events::onUpdateBasket, [this](const engine::Event& event) {
        const auto payload = events::OnUpdateBasket::fromRecord(event.fields);
        // A failed ASSERT leaves this listener, so a refused payload is recorded nowhere.
        ASSERT_TRUE(payload) << "the basket module refuses the payload";
        const json* entry = &payload->basket;
        const bool menu = payload->menu;
        payloads.push_back(json{{"basket", *entry}, {"state", payload->state}, {"menu", menu}});
        // A plain product already in the basket is replaced as a whole, so a second event with
        // quantity 3 leaves 3 and is not added to the first. Menus skip this search and are
        // appended even when their product is there already.
        if (!menu)
            for (OrderLine& existing : m_basket)
                if (existing.productId() == (*entry)["product_id"]) {
                    existing = *entry;
                    return;
                }
        if (m_basket.empty()) {
            m_basket.push_back(*entry);
            m_basket.push_back(OrderLine::panel());
        } else {
            // Goes in before the panel: a basket of A and panel becomes A, B, panel.
            m_basket.insert(m_basket.end() - 1, *entry);
        }
    })
{
}

// Builds the real services over a copy of the demo shop, in the order they depend on one another:
// the application context first, then what is handed references to it, and the screens last.
ComposeFixture::ComposeFixture()
{
    attach(engine);
    const fs::path shop = fs::path(docs.path().toStdString()) / "velmora/v1.0/pizza-shops" / ShopId;
    fs::create_directories(shop);
    fs::copy(velmora::test::sourceDir() / "demo/catalog/data", shop / "data", fs::copy_options::recursive);
    fs::copy(velmora::test::sourceDir() / "demo/catalog/images", shop / "images",
             fs::copy_options::recursive);

    AppContextSetup setup;
    setup.documentsDir = docs.path().toStdString();
    setup.resourcesDir = velmora::test::binaryDir() / "resources";
    setup.device.platformName = "linux";
    // Fixed, so texts do not depend on the language of the machine that runs the tests.
    setup.device.uiLanguage = "en";
    setup.device.localeLanguage = "en_GB";
    setup.device.uniqueId = "compose-test";
    alerts = std::make_unique<NoAlerts>();
    app = std::make_unique<AppContext>(std::move(setup), engine.runtime(), *alerts);
    app->startUp();
    DataContext& data = app->dataContext();
    data.init();
    // Has to come before the catalog is loaded, because the shop's paths follow from the current
    // shop.
    data.setUserDefault(settingsKeys::currentPizzaKeyCode, ShopId);
    texts = &data.localization();
    ui = std::make_unique<UiContext>(engine, app->properties(),
                                     [&data](const std::string& key) { return data.getText(key); });
    engine.stage().images().setRoot(velmora::test::binaryDir() / "resources");
    // Maps the application's font names to the fallback family, keeping bold and italic, so laying
    // out text needs none of the real fonts.
    for (const char* name :
         {Properties::regularFont, Properties::boldFont, Properties::italicFont, Properties::pickerWheelFont})
        engine.stage().fonts().registerAlias(name, engine::FontRegistry::FallbackFamily,
                                             Properties::fontFace(name).bold,
                                             Properties::fontFace(name).italic);
    errorDialog = std::make_unique<ErrorDialog>(*ui);
    errors = std::make_unique<ErrorDialogPresenter>();
    // The presenter is given a plain pointer; the fixture keeps ownership of the dialog.
    errors->attach(errorDialog.get());
    content = std::make_unique<ContentContext>(*app, reports, *errors);
    const CatalogLoadReport report = content->catalog().CategoriesLoad(content->shopPaths(), "en");
    EXPECT_TRUE(report.isComplete()) << report.text();
    orders = std::make_unique<OrdersContext>(
        *app, *content,
        OrdersContextParts{.errors = *errors, .alerts = *alerts, .activityIndicator = [](bool) {
                           }});
    basket = std::make_unique<RecordingBasket>(engine.runtime().events());
    natives = std::make_unique<engine::NativeLayer>(engine.stage(), [] {});
    data.setUserDefault(settingsKeys::orderStatus, 0);

    // Builds the bundle when a screen asks for it. It captures the fixture and no local variable,
    // so it can still be called after this constructor has returned.
    const auto services = [this] {
        return ScreenServices{engine, *app, *content, *ui, *errors, *basket, *orders, *natives};
    };
    registerCompositionScreens(engine.scenes(), services);
    for (const char* name : {"categoriesCardScene", "orderScene"})
        engine.scenes().registerScene(name, [this] { return std::make_unique<StandIn>(standInParams); });
}

// Scenes hold references to the services, so they are removed here, in the body, while the members
// they refer to still exist.
ComposeFixture::~ComposeFixture()
{
    for (const std::string& name : engine.scenes().loadedNames())
        engine.scenes().removeScene(name);
}

// Shows a scene with no effect and no duration; the short advance lets the change of screen
// complete before the test looks at it.
void ComposeFixture::open(const std::string& scene, engine::Record params)
{
    engine.scenes().gotoScene(scene, {"", 0, std::move(params)});
    advance(20);
}

// An unknown id fails the test but does not stop it, and the result is then null.
ProductPtr ComposeFixture::product(const std::string& id)
{
    ProductPtr found = content->catalog().product(id);
    EXPECT_TRUE(found) << id << " is not in the demo catalog";
    return found;
}

// Parameters as the category screen would pass them. Both positions count from 1 and stay at 1
// when nothing matches: the second product of the third category gives index 2 and lastIndex 3.
// Despite its name, lastIndex is the place of the category in the list.
engine::Record ComposeFixture::productParams(const std::string& categoryId, const std::string& productId)
{
    const CategoryPtr category = content->catalog().category(categoryId);
    int index = 1;
    int lastIndex = 1;
    for (std::size_t i = 0; i < content->catalog().CategoriesList().size(); ++i)
        if (content->catalog().CategoriesList()[i]->id == categoryId)
            lastIndex = static_cast<int>(i + 1);
    // The test on category ends the loop at once for an unknown category, whose title and variants
    // are then passed as empty strings.
    for (std::size_t i = 0; category && i < category->products.size(); ++i)
        if (category->products[i]->id == productId)
            index = static_cast<int>(i + 1);
    ProductPtr target = product(productId);
    engine::Record params{{"title", category ? category->title : std::string()},
                          {"index", index},
                          {"lastIndex", lastIndex},
                          {"target", target},
                          {"numOfVariants", category ? category->variant_list_display : std::string()}};
    // Left out when the product has no subtitle, so a screen sees an absent parameter and not an
    // empty one.
    if (target && target->subtitle)
        params.set("subTitle", *target->subtitle);
    return params;
}

std::string ComposeFixture::current()
{
    return engine.scenes().currentName();
}

void ComposeFixture::setOrderStatus(int code)
{
    app->dataContext().setUserDefault(settingsKeys::orderStatus, code);
}

} // namespace velmora::app::test
