// SPDX-License-Identifier: MIT
#include "app/screens/catalog/CategoriesCardScene.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/catalog/CategoryRowTexts.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/display/Text.h"
#include "engine/widgets/TableView.h"

#include <algorithm>

namespace velmora::app {

namespace {
// Lists the products of one category and opens the quantity screen for the one chosen. onCreate()
// picks the category and builds the top bar, and the list follows on the next frame. The table
// then calls drawRow() for each row it renders and passes touches to highlight() and open(). Rows
// are inserted in product order, so a row's index is also the product's index in m_category. When
// no category was found, the bar and an empty list still appear.
constexpr engine::Color TitleColour{0.36, 0.16, 0.09, 1};
constexpr engine::Color DetailColour{0.45, 0.4, 0.36, 1};
constexpr engine::Color PriceColour{0.78, 0.2, 0.13, 1};
constexpr double TextLeft = 96;
constexpr double TextWidth = 150;
constexpr double ColumnWidth = 50;
constexpr double RightMargin = 12;
constexpr double BorderChevron = 18;
constexpr double TitleMaxHeight = 36;

/// The text without blanks, to compare what the lines show with what was given.
std::string withoutBlanks(std::string_view text)
{
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            kept += c;
    return kept;
}

// The lines are joined without the blanks lost at their breaks, so blanks are ignored on both
// sides: "tomato," and "ham" still equal "tomato, ham". Only characters that are really absent
// count as a cut.
bool isCut(const engine::Text& text, std::string_view whole)
{
    std::string shown;
    for (const std::string& line : text.lines())
        shown += line;
    return withoutBlanks(shown) != withoutBlanks(whole);
}

/// A text longer than its lines ends, word by word, on an ellipsis, so that a customer sees that
/// there is more (an ingredient list never stops on a comma or half a name).
void endWithEllipsisWhenCut(engine::Text& text)
{
    std::string whole = text.text();
    if (!isCut(text, whole))
        return;
    // Each round drops the last word and any comma or blank before it, then lays the text out
    // again: "tomato, ham, olives" becomes "tomato, ham…", then "tomato…". The ellipsis is part of
    // the test, so it must fit too. When no blank is left the text shrinks to "…" and the loop
    // ends.
    while (!whole.empty()) {
        const std::size_t blank = whole.find_last_of(' ');
        whole.resize(blank == std::string::npos ? 0 : blank);
        while (!whole.empty() && (whole.back() == ',' || whole.back() == ' '))
            whole.pop_back();
        text.setText(whole + "…");
        if (!isCut(text, text.text()))
            return;
    }
}
} // namespace

void CategoriesCardScene::onCreate(const engine::Record& params)
{
    // Kept for later: the basket button passes these on to rebuild the card, and open() takes the
    // title and category index from them.
    m_params = params;
    const Catalog& catalog = m_services.content.catalog();
    const auto& categories = catalog.CategoriesList();
    const int index = static_cast<int>(params.number(catalogParams::index));
    // The index counts from 1: with three categories, 3 selects the last, while 0 or 4 leaves
    // m_category unset.
    if (index >= 1 && static_cast<std::size_t>(index) <= categories.size())
        m_category = categories[static_cast<std::size_t>(index) - 1];
    // Taken together with the category, so that menus registered while rows are drawn carry the
    // count of the load they belong to.
    m_catalogLoad = catalog.loadCount();
    // A card reached by its index alone (the driver's goto) takes its category's own title.
    const std::string title = params.has(catalogParams::title) || !m_category
                                  ? params.text(catalogParams::title)
                                  : m_category->title;
    buildTopBar(title, sceneNames::menuCardScene);
    nextFrame([this] { buildList(); });
}

void CategoriesCardScene::buildList()
{
    engine::TableView& list = buildTable([this](const engine::RowRenderEvent& event) { drawRow(event); },
                                         [this](const engine::RowTouchEvent& event) {
                                             // The highlight goes first, so a release clears the
                                             // picture's effect before the next screen is
                                             // requested. Should a touch report both a release and
                                             // a tap, the gate in goForward() lets only one
                                             // navigation through.
                                             highlight(event);
                                             if (event.phase == engine::RowTouchPhase::Release ||
                                                 event.phase == engine::RowTouchPhase::Tap)
                                                 open(event.index);
                                         });
    if (!m_category)
        return;
    for (std::size_t i = 0; i < m_category->products.size(); ++i) {
        engine::RowOptions row;
        row.height = RowHeight;
        row.rowColor = engine::Color::transparent();
        row.overColor = engine::Color::transparent();
        list.insertRow(std::move(row));
    }
}

void CategoriesCardScene::drawRow(const engine::RowRenderEvent& event)
{
    if (!m_category || event.index >= m_category->products.size())
        return;
    const ProductPtr& product = m_category->products[event.index];
    const ShopPaths paths = m_services.content.shopPaths();
    // There is no second file to try, so a product without a readable image goes straight to the
    // sheet picture.
    addRowPicture(event.row, paths.ProductImagePath(product->id).string(), {}, "menu-group-backgd.png");

    const CategoryRowTexts texts =
        CategoryRowTexts::of(*m_category, *product, m_services.app.dataContext().Language());
    const double left = event.width / 2 - RowWidth / 2;
    if (texts.menuBorder) {
        std::unique_ptr<engine::DisplayObject> border =
            m_services.ui.imageSheetHelper().Image(RowBorder, RowWidth, RowHeight);
        border->setPosition(event.width / 2, RowHeight / 2);
        event.row.append(std::move(border));
    }
    if (texts.registersMenu)
        m_services.basket.addToMenuOrderList(product->id, *product, m_catalogLoad);

    const engine::FontRegistry& fonts = m_services.ui.fonts();
    // The texts stop short of the price columns.
    // The menu border draws a chevron at the row's end: its price stands clear of it.
    const double right = left + RowWidth - RightMargin - (texts.menuBorder ? BorderChevron : 0);
    // The room left by the price columns, less 4 units of air, and never above 150. With left 4.5
    // and right 303.5, one price leaves 149 and two leave 99.
    const double textWidth = std::min(
        TextWidth, right - static_cast<double>(texts.prices.size()) * ColumnWidth - (left + TextLeft) - 4);
    auto* title = event.row.create<engine::Text>(fonts, product->title, Properties::boldFont, 14);
    title->setId("productTitle-" + product->id);
    title->setFillColor(TitleColour);
    title->setWrapWidth(textWidth);
    // A one-line title leaves its second line to the ingredients.
    const double titleHeight = std::min(title->height(), TitleMaxHeight);
    title->setMaxHeight(TitleMaxHeight);
    title->setAnchor(0, 0);
    title->setPosition(left + TextLeft, 12);

    const std::string detail = texts.registersMenu ? texts.groupLine : ingredientsLine(*product);
    if (!detail.empty()) {
        auto* line = event.row.create<engine::Text>(fonts, detail, Properties::regularFont, 10);
        line->setId("productDetail-" + product->id);
        line->setFillColor(DetailColour);
        line->setWrapWidth(textWidth);
        // The detail starts at 14 plus the title height and stops 8 above the row's end. A title
        // at its full 36 leaves 90 - 14 - 36 - 8 = 32.
        line->setMaxHeight(RowHeight - 14 - titleHeight - 8);
        // Needs the wrap width and maximum height set just above, because the cut is judged from
        // the lines they allow.
        endWithEllipsisWhenCut(*line);
        line->setAnchor(0, 0);
        line->setPosition(left + TextLeft, 14 + titleHeight);
    }
    drawPrices(event.row, texts, right);
}

// `right` is the edge drawRow() used to limit the text width, so both must keep the same column
// width or texts and prices would overlap.
void CategoriesCardScene::drawPrices(engine::Group& row, const CategoryRowTexts& texts, double right)
{
    const engine::FontRegistry& fonts = m_services.ui.fonts();
    // Columns from the right: the last price hugs the row's edge.
    for (std::size_t i = 0; i < texts.prices.size(); ++i) {
        // The list is walked backwards while columns move left, so prices still read in their
        // given order: of two, the second is centred at right - 25 and the first at right - 75.
        const RowPrice& column = texts.prices[texts.prices.size() - 1 - i];
        const double centre = right - ColumnWidth / 2 - static_cast<double>(i) * ColumnWidth;
        // A price without a unit keeps its usual height in the row, so prices stay level across
        // rows.
        if (!column.unit.empty()) {
            auto* unit = row.create<engine::Text>(fonts, column.unit, Properties::regularFont, 10);
            unit->setId("productUnit");
            unit->setFillColor(DetailColour);
            unit->setAlign(engine::TextAlign::Center);
            unit->setWrapWidth(ColumnWidth);
            unit->setMaxHeight(26);
            unit->setPosition(centre, 32);
        }
        auto* price = row.create<engine::Text>(fonts, column.price, Properties::boldFont, 13);
        price->setId("productPrice");
        price->setFillColor(PriceColour);
        price->setAnchor(0.5, 0.5);
        price->setPosition(centre, 56);
    }
    // The separator belongs to exactly two columns and sits on their shared edge, at right - 50,
    // level with the units.
    if (texts.prices.size() == 2) {
        auto* bar = row.create<engine::Text>(fonts, "|", Properties::regularFont, 12);
        bar->setFillColor(DetailColour);
        bar->setPosition(right - ColumnWidth, 32);
    }
}

void CategoriesCardScene::open(std::size_t index)
{
    if (!m_category || index >= m_category->products.size())
        return;
    const ProductPtr& product = m_category->products[index];
    engine::Record next;
    next.set(catalogParams::title, m_params.text(catalogParams::title));
    // Sent counting from 1, so a tap on the third row (index 2) sends 3. This index names the
    // product, while lastIndex below keeps the category's own.
    next.set(catalogParams::index, static_cast<int>(index) + 1);
    next.set(catalogParams::numOfVariants, m_category->variant_list_display);
    // Set only when the product has a subtitle, so the parameter is absent instead of empty.
    if (product->subtitle)
        next.set(catalogParams::subTitle, *product->subtitle);
    next.set(catalogParams::lastIndex, static_cast<int>(m_params.number(catalogParams::index)));
    next.set(catalogParams::target, product);
    const char* scene = sceneNames::quantitySelectionScene;
    if (m_category->id == "pizzas") {
        scene = sceneNames::quantityPizzaScene;
        // A position of zero means there is none to pass on, and sizePosition is then left out.
        if (const std::size_t shown = shownVariantPosition(*m_category, *product))
            next.set(catalogParams::sizePosition, static_cast<int>(shown));
    } else if (m_category->id == "menus") {
        scene = sceneNames::quantityMenuScene;
        next.set(catalogParams::categoriesId, product->id);
    }
    // The record is copied into the call because this function has returned by the time it runs.
    nextFrame([this, scene, next] { goForward(scene, next); });
}

} // namespace velmora::app
