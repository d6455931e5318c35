// SPDX-License-Identifier: MIT
#include "app/screens/compose/QuantityMenuProductScene.h"

#include "app/content/catalog/Catalog.h"
#include "app/content/sync/ContentContext.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/compose/BasketLines.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/screens/compose/QuantityMenuScene.h"
#include "app/screens/compose/QuantityPizzaScene.h"
#include "app/screens/compose/QuantitySelectionScene.h"
#include "app/screens/compose/VerticalList.h"
#include "app/ui/FilterAdder.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

namespace {
// Lists the products one category offers for a menu slot and acts on the one touched. build turns
// the parameters into m_choices and m_pizzaSlot; choose then opens the pizza screen, asks for a
// variant, or records the product at once and returns to the menu. The 1-based row position links
// the drawn rows to m_choices. menuParams supplies the way back for the direct choice, the variant
// callback and onBack, and m_gate is checked before and switched off after each navigation started
// here.
constexpr double RowWidth = 311;
constexpr double RowHeight = 80;
constexpr double RowGap = 6;
constexpr double PictureSize = 64;
constexpr double TextLeft = 100;
} // namespace

void QuantityMenuProductScene::build(const engine::Record& params)
{
    const auto* category = params.get<nlohmann::ordered_json>("data");
    // Without a "data" parameter menuChoices receives a null json value.
    m_choices = menuChoices(m_services.content.catalog(), category ? *category : nlohmann::ordered_json());
    const auto* slotList = params.get<nlohmann::ordered_json>("contentData");
    // isPizzaSlot expects a whole menu record, so the bare slot list is wrapped under "group_item"
    // again. Without a list the slot does not count as a pizza slot.
    m_pizzaSlot =
        slotList && menuRecord::isPizzaSlot(nlohmann::ordered_json{{"group_item", *slotList}},
                                            static_cast<std::size_t>(params.number("categoriesIndex", 1)));

    const Properties& p = m_services.ui.properties();
    ImageSheetHelper& sheets = m_services.ui.imageSheetHelper();
    auto* list = createVerticalList(m_services.engine.stage(), body(), p.x(), bodyTop() + 6, p.width(),
                                    bodyHeight() - 6, 10);
    list->setId("menuProductList");
    // Positions inside the list start at its own left edge, so the centre is half the width and
    // not the screen's centre.
    const double centre = p.width() / 2;
    const double left = centre - RowWidth / 2;
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        const MenuChoice& choice = m_choices[i];
        const std::size_t position = i + 1;
        const std::string n = std::to_string(position);
        // Rows lie 86 apart: the second begins at 86 and ends at 166.
        const double top = static_cast<double>(i) * (RowHeight + RowGap);
        auto* row = list->content().create<engine::Group>();
        row->setId("menuProduct" + n);
        auto* background = row->append(sheets.Image("large/my-menu-cell-backgd.png", RowWidth, RowHeight));
        background->setPosition(centre, top + RowHeight / 2);
        // The position is captured by value because the handler runs long after the loop; choose
        // looks the product up again from it.
        filterAdder::highlightWhilePressed(*background, [this, position] { choose(position); });
        auto* picture = productPicture(*row, choice.product->id, PictureSize, PictureSize);
        picture->setId("menuProductPicture" + n);
        picture->setPosition(left + 12 + PictureSize / 2, top + RowHeight / 2);
        const std::string unit = choice.unitText();
        // With a unit line the title moves up to 30 below the row's top and the unit sits at 52;
        // without one the title stays in the middle at 40.
        auto* title = text(*row, "1 " + choice.product->title, Properties::boldFont, 15, left + TextLeft,
                           top + RowHeight / 2 - (unit.empty() ? 0 : 10), 0);
        title->setId("menuProductTitle" + n);
        title->setFillColor(palette::Ink);
        // The text column is 311 - 100 - 12 = 199 wide, and the height limit keeps a long title
        // off the unit line.
        title->setWrapWidth(RowWidth - TextLeft - 12);
        title->setMaxHeight(20);
        if (!unit.empty()) {
            auto* line =
                text(*row, unit, Properties::regularFont, 12, left + TextLeft, top + RowHeight / 2 + 12, 0);
            line->setId("menuProductUnit" + n);
            line->setFillColor(palette::Muted);
        }
    }
    // The sum counts a gap after the last row too: three rows count as 258, not 252.
    list->setVerticalScrollDisabled(static_cast<double>(m_choices.size()) * (RowHeight + RowGap) <=
                                    list->height());
}

engine::Record QuantityMenuProductScene::menuParams() const
{
    const std::string menuId = m_params.text("categoriesId");
    // Sent under both names because the menu screen reads "lastIndex" when it opens this screen
    // again and passes it on as "index".
    const double index = m_params.number("index", 1);
    engine::Record params{{"title", m_params.text("title")},
                          {"index", index},
                          {"lastIndex", index},
                          {"target", m_services.content.catalog().product(menuId)},
                          {"categoriesId", menuId}};
    // The subtitle is left out when the catalog has no such menu or the menu has none.
    if (const ProductPtr menu = m_services.content.catalog().product(menuId); menu && menu->subtitle)
        params.set("subTitle", *menu->subtitle);
    return params;
}

void QuantityMenuProductScene::choose(std::size_t position)
{
    if (!m_gate.isActive() || position < 1 || position > m_choices.size())
        return;
    const MenuChoice& choice = m_choices[position - 1];
    const std::string menuId = m_params.text("categoriesId");
    const auto slot = static_cast<std::size_t>(m_params.number("indexContentData", 1));
    const double index = m_params.number("index", 1);
    // Tested before the variants, since a pizza with several sizes could otherwise end up on the
    // plain variant screen.
    if (m_pizzaSlot) {
        // Here "index" is the row in this list and "lastIndex" the menus category's position,
        // whereas menuParams puts the category's position in both.
        engine::Record params{{"title", m_params.text("title")},
                              {"index", static_cast<int>(position)},
                              {"numOfVariants", std::string("1-column")},
                              {"lastIndex", index},
                              {"target", choice.product},
                              {"menusType", true},
                              {"categoriesId", menuId},
                              {"indexContentData", static_cast<int>(slot)}};
        if (choice.product->subtitle)
            params.set("subTitle", *choice.product->subtitle);
        navigate(QuantityPizzaScene::Name, screenTransitions::slideLeftCustom, std::move(params));
    } else if (choice.needsVariantChoice()) {
        // The variant screen calls back after this screen has gone: the callback holds what it needs
        // by value, and the registry and the scene manager, which outlive every screen.
        BasketAccess& basket = m_services.basket;
        engine::Engine& engine = m_services.engine;
        // Capturing choice copies the whole MenuChoice although it is a reference here, and
        // menuParams runs now, while this screen's parameters still exist.
        engine::RecordCallback callback = [&basket, &engine, menuId, slot, choice,
                                           back = menuParams()](const engine::Record& picked) {
            const std::vector<Variant> variants = basketLines::variantListOf(*choice.product);
            const auto row = static_cast<std::size_t>(picked.number("selectedRow", 0));
            // A missing "selectedRow" arrives as 0 and is refused, as is a menu that has left the
            // registry meanwhile; then nothing is recorded and no screen is opened.
            if (row < 1 || row > variants.size() || !basket.menusOrder().find(menuId))
                return;
            basket.menusOrder().select(
                menuId, slot,
                menuRecord::productChoice(*choice.product, choice.reference, variants[row - 1]));
            // The scene changes after the callback has returned, not from inside it. The timer
            // takes its own copy of back because the callback may be gone by then.
            engine.runtime().performWithDelay(1, [&engine, back] {
                engine.scenes().gotoScene(QuantityMenuScene::Name, {screenTransitions::slideRightCustom,
                                                                    Properties::slideScreenTime, back});
            });
        };
        navigate(QuantitySelectionScene::Name, screenTransitions::slideLeftCustom,
                 {{"title", m_params.text("title")},
                  {"index", static_cast<int>(position)},
                  {"numOfVariants", static_cast<int>(choice.variants.size())},
                  {"lastIndex", index},
                  {"target", choice.product},
                  {"comesFromMenu", true},
                  {"callback", std::move(callback)}});
    } else {
        // Recorded before navigating, because the menu screen draws its rows from the registry.
        m_services.basket.menusOrder().select(
            menuId, slot,
            menuRecord::productChoice(*choice.product, choice.reference, choice.immediateVariant()));
        navigate(QuantityMenuScene::Name, screenTransitions::slideRightCustom, menuParams());
    }
    // Reached from all three branches; from here on the check at the top turns further touches
    // away.
    m_gate.deactivate();
}

void QuantityMenuProductScene::onBack()
{
    if (!m_gate.isActive())
        return;
    // Nothing is written to the slot, so an earlier choice in it survives.
    navigate(QuantityMenuScene::Name, screenTransitions::slideRightCustom, menuParams());
    m_gate.deactivate();
}

} // namespace velmora::app
