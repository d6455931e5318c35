// SPDX-License-Identifier: MIT
#include "app/screens/catalog/MenuCardScene.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/screens/SceneNames.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/display/Text.h"
#include "engine/widgets/TableView.h"

namespace velmora::app {

namespace {
// Fills a table with one row per catalog category and turns a touch on a row into a move to that
// category's card. onCreate builds the top bar, hands the table a draw and a touch callback, then
// inserts the rows. Both callbacks look the category up by row index at the moment they run, so
// they depend on the rows and the catalog list sharing one order.
constexpr engine::Color TitleColour{0.36, 0.16, 0.09, 1};
constexpr double TitleSize = 20;
} // namespace

void MenuCardScene::onCreate(const engine::Record& params)
{
    m_params = params;
    DataContext& data = m_services.app.dataContext();
    buildTopBar(data.getText("menuCardtitle"), sceneNames::homePage);

    engine::TableView& list = buildTable(
        [this](const engine::RowRenderEvent& event) {
            // The list is fetched again at each draw rather than captured, and the index is
            // checked because the number of rows was fixed when the screen was created.
            const auto& categories = m_services.content.catalog().CategoriesList();
            if (event.index >= categories.size())
                return;
            const Category& category = *categories[event.index];
            const ShopPaths paths = m_services.content.shopPaths();
            const std::string language = m_services.app.dataContext().Language();
            // Two file paths are offered, one by id and one by id and language: "pizzas" and
            // "pizzas-fr" for a French screen, along with the name of a sheet picture.
            addRowPicture(event.row, paths.CategoryImagePath(category.id).string(),
                          paths.CategoryImagePath(category.id + "-" + language).string(),
                          "menu-group-backgd.png");
            std::unique_ptr<engine::DisplayObject> border =
                m_services.ui.imageSheetHelper().Image(RowBorder, RowWidth, RowHeight);
            border->setPosition(event.width / 2, RowHeight / 2);
            event.row.append(std::move(border));
            auto* title = event.row.create<engine::Text>(m_services.ui.fonts(), category.title,
                                                         Properties::boldFont, TitleSize);
            title->setId("categoryTitle-" + category.id);
            title->setFillColor(TitleColour);
            title->setAnchor(0, 0.5);
            // The row artwork is centred in the event's width, so its left edge is half the width
            // minus half of RowWidth. The title starts 110 units right of that edge, leaving room
            // for the picture.
            title->setPosition(event.width / 2 - RowWidth / 2 + 110, RowHeight / 2);
        },
        [this](const engine::RowTouchEvent& event) {
            // Highlighting has to see all phases, so it comes before the filter that lets a
            // release or a tap through.
            highlight(event);
            if (event.phase != engine::RowTouchPhase::Release && event.phase != engine::RowTouchPhase::Tap)
                return;
            const auto& categories = m_services.content.catalog().CategoriesList();
            if (event.index >= categories.size())
                return;
            engine::Record next;
            next.set(catalogParams::title, categories[event.index]->title);
            // Row indexes start at 0 but the category card counts from 1, so the first row sends
            // 1.
            next.set(catalogParams::index, static_cast<int>(event.index) + 1);
            // Leaving from inside the row's touch: the list finishes with the touch first.
            nextFrame([this, next] { goForward(sceneNames::categoriesCardScene, next); });
        });
    for (std::size_t i = 0; i < m_services.content.catalog().CategoriesList().size(); ++i) {
        engine::RowOptions row;
        row.height = RowHeight;
        row.rowColor = engine::Color::transparent();
        row.overColor = engine::Color::transparent();
        list.insertRow(std::move(row));
    }
}

} // namespace velmora::app
