// SPDX-License-Identifier: MIT
// Frame time while a category card of 1 000 pizzas scrolls from its first row to its last, at 2x:
// each frame moves the list, draws the rows that come into view and paints the screen.
#include "app/content/sync/ContentContext.h"
#include "app/core/AlertPresenter.h"
#include "app/core/AppContext.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/ScreenServices.h"
#include "app/screens/catalog/CategoriesCardScene.h"
#include "app/shell/ErrorDialogPresenter.h"
#include "app/ui/ErrorDialog.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/native/NativeLayer.h"
#include "engine/net/NetworkReports.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/TableView.h"
#include "tests/app/screens/EmptyBasket.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace velmora;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Generates a large shop on disk, starts the app on it without a window and times each frame of a
// scroll down the category card. The shop must be written before the app context is built, and the
// catalog loaded before the scene opens. A check on the row count then confirms that the generated
// products reached the list. Frame times from all iterations go into one vector, from which the
// percentiles are taken at the end.
constexpr std::size_t Products = 1000;
constexpr double StepPerFrame = 24; // content units a frame: a brisk, steady scroll

// Drops alerts without calling Closed, so the run never stops for one.
class NoAlerts : public app::AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override
    {
    }
};

/// Only the card's questions: an empty basket.
/// The demo shop, its pizzas category grown to 1 000 products cycling through the demo's pizzas,
/// each with its picture.
void writeShop(const fs::path& shop)
{
    const fs::path demo = fs::path(VELMORA_SOURCE_DIR) / "demo/catalog";
    // Creates the whole parent path first, since fs::copy makes only the last folder of its
    // target.
    fs::create_directories(shop);
    fs::copy(demo / "data", shop / "data", fs::copy_options::recursive);
    fs::copy(demo / "images", shop / "images", fs::copy_options::recursive);
    json pizzas = json::parse(std::ifstream(shop / "data/pizzas.json"));
    // A copy, taken before the list is emptied on the next step; the loop below still needs the
    // original entries.
    const json originals = pizzas["products"];
    pizzas["products"] = json::array();
    for (std::size_t i = 0; i < Products; ++i) {
        // The remainder wraps round the demo's list: with 8 originals, i = 8 takes the first one
        // again and names it "p9".
        json product = originals[i % originals.size()];
        const std::string id = "p" + std::to_string(i + 1);
        // Built from the original id, so it has to come before the id is replaced below.
        const fs::path picture =
            shop / "images/products" / ("product-" + product["id"].get<std::string>() + ".png");
        // A product without a picture stays without one. copy_file throws when its target exists,
        // so the generated ids must not match a picture the demo already has.
        if (fs::exists(picture))
            fs::copy_file(picture, shop / "images/products" / ("product-" + id + ".png"));
        product["id"] = id;
        pizzas["products"].push_back(product);
    }
    std::ofstream(shop / "data/pizzas.json") << pizzas.dump();
}

void scrollThousandPizzasAt2x(benchmark::State& state)
{
    engine::Engine engine(640, 960);
    engine.stage().images().setContentScale(2);
    QTemporaryDir docs;
    // The last folder, 1001, is the shop code selected further down; the two must stay equal for
    // the app to find this catalog.
    writeShop(fs::path(docs.path().toStdString()) / "velmora/v1.0/pizza-shops/1001");

    app::AppContextSetup setup;
    setup.documentsDir = docs.path().toStdString();
    setup.resourcesDir = VELMORA_RESOURCES_DIR;
    setup.device.platformName = "linux";
    setup.device.uiLanguage = "en";
    setup.device.localeLanguage = "en_GB";
    setup.device.uniqueId = "bench";
    NoAlerts alerts;
    app::AppContext context(std::move(setup), engine.runtime(), alerts);
    context.startUp();
    app::DataContext& data = context.dataContext();
    data.init();
    // Selects the generated shop before the content context is built and its catalog loaded.
    data.setUserDefault(app::settingsKeys::currentPizzaKeyCode, "1001");
    app::UiContext ui(engine, context.properties(),
                      [&data](const std::string& key) { return data.getText(key); });
    engine.stage().images().setRoot(VELMORA_RESOURCES_DIR);
    // Maps the app's three font names to the fallback family and keeps each one's bold and italic
    // flags, so text is laid out without separate font files for them.
    for (const char* name :
         {app::Properties::regularFont, app::Properties::boldFont, app::Properties::italicFont})
        engine.stage().fonts().registerAlias(name, engine::FontRegistry::FallbackFamily,
                                             app::Properties::fontFace(name).bold,
                                             app::Properties::fontFace(name).italic);
    app::ErrorDialog errorDialog(ui);
    app::ErrorDialogPresenter errors;
    errors.attach(&errorDialog);
    engine::ManualNetworkReports reports;
    app::ContentContext content(context, reports, errors);
    // Loaded here so that a broken catalog ends the run with a clear message instead of timing an
    // empty card.
    if (!content.catalog().CategoriesLoad(content.shopPaths(), "en").isComplete()) {
        state.SkipWithError("the generated shop's catalog does not load");
        return;
    }
    app::OrdersContext orders(
        context, content,
        app::OrdersContextParts{.errors = errors, .alerts = alerts, .activityIndicator = [](bool) {
                                }});
    test::EmptyBasket basket;
    engine::NativeLayer natives(engine.stage(), [] {});
    const app::ScreenServices services{engine, context, content, ui, errors, basket, orders, natives};
    // The factory keeps a reference to services, which must still exist when gotoScene has the
    // scene built.
    engine.scenes().registerScene(app::CategoriesCardScene::Name, [&services] {
        return std::make_unique<app::CategoriesCardScene>(services);
    });
    engine.scenes().gotoScene(app::CategoriesCardScene::Name, {"", 0, engine::Record{{"index", 1}}});
    // Gives the scene change engine time to finish before the card is looked up.
    engine.runtime().advance(500);
    auto* card =
        dynamic_cast<app::CategoriesCardScene*>(engine.scenes().scene(app::CategoriesCardScene::Name));
    engine::TableView* list = card ? card->table() : nullptr;
    // Covers a missing scene, a scene of another type, a card without a table and a list of the
    // wrong length, any of which would make the timings meaningless.
    if (!list || list->numRows() != Products) {
        state.SkipWithError("the card does not list the 1 000 pizzas");
        return;
    }

    QImage image(640, 960, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    for (auto _ : state) {
        // Back to the top for each iteration. This frame is drawn before the per-frame timer
        // exists, so picture decoding stays out of the percentiles.
        list->scrollToY(0, 0);
        engine.runtime().advance(engine::Runtime::FrameInterval);
        // The card as the customer sees it before scrolling: its pictures decode on this first frame.
        engine.stage().render(image);
        // Scroll offsets are negative going down. A content height of 100 424 gives an end of -100
        // 000, reached in 4 167 frames of 24 units, the last starting just short of it.
        const double end = -(list->contentHeight() - 424);
        for (double offset = 0; offset > end; offset -= StepPerFrame) {
            // Covers the move, one engine frame and the painting, but not the bookkeeping after
            // them.
            QElapsedTimer timer;
            timer.start();
            list->scrollToY(offset, 0);
            engine.runtime().advance(engine::Runtime::FrameInterval);
            engine.stage().render(image);
            // Marks the pixels as used, so the compiler cannot drop the painting as having no
            // effect.
            benchmark::DoNotOptimize(image.constBits());
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&frames](double q) {
        // The rank is rounded down: of 1 000 sorted frames, p99 is index 989. Sorting also puts
        // the slowest frame last, where max_ms reads it.
        return frames[std::size_t(q * double(frames.size() - 1))];
    };
    state.counters["frames"] = double(frames.size());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frames.back();
}
BENCHMARK(scrollThousandPizzasAt2x)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
