// SPDX-License-Identifier: MIT
#include "app/screens/compose/QuantityMenuScene.h"

#include "app/content/catalog/Catalog.h"
#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/ui/ScreenTransitions.h"
#include "app/core/text/StringHelper.h"
#include "app/screens/compose/BasketLines.h"
#include "app/screens/compose/DialogSelectCategory.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/screens/compose/VerticalList.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/EngineTextMeasurer.h"
#include "app/ui/FilterAdder.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

namespace {
// Shows a menu's slots as rows to be filled or cleared and orders the menu once all are chosen.
// The menu lives in the basket's registry under m_menuId, not in the screen, so choices survive
// the trip to the product list. build makes sure of a record and draws it; touchSlot leads to
// openProducts, directly or through the category dialog, and deleteChoice changes the record and
// redraws. m_rowBlock holds back row touches while a dialog, a navigation or a redraw is pending,
// in addition to the gate.
constexpr double RowWidth = 311;
constexpr double RowHeight = 90;
constexpr double RowGap = 6;
constexpr double PictureSize = 64;
constexpr double OrderBarHeight = 64;
constexpr double TextLeft = 112;
} // namespace

QuantityMenuScene::QuantityMenuScene(ScreenServices services)
    : CompositionScreen(services)
{
}

// Defined here, where DialogSelectCategory is a complete type, as destroying m_dialog requires.
QuantityMenuScene::~QuantityMenuScene() = default;

const nlohmann::ordered_json* QuantityMenuScene::menu() const
{
    // The pointer leads into the registry, so it is fetched anew in each method and must not be
    // kept across a change to the registry.
    return m_services.basket.menusOrder().find(m_menuId);
}

bool QuantityMenuScene::orderActive() const
{
    // Answers false as long as there is no order button.
    return m_order && m_order->isActivated();
}

void QuantityMenuScene::build(const engine::Record& params)
{
    // Set first, because menu() looks the record up by this id.
    m_menuId = params.text("categoriesId");
    // Back from the basket after a menu was ordered, the registry no longer holds this menu: it
    // starts again from the catalog's record the screen was opened with.
    if (!menu())
        if (const ProductPtr target = params.value<ProductPtr>("target"); target && target->id == m_menuId)
            m_services.basket.menusOrder().set(m_menuId, menuRecord::of(*target));

    const Properties& p = m_services.ui.properties();
    // The list ends 64 early so that its last slot is not covered by the order button, which is
    // centred in that strip.
    m_list = createVerticalList(m_services.engine.stage(), body(), p.x(), bodyTop() + 6, p.width(),
                                bodyHeight() - 6 - OrderBarHeight);
    m_list->setId("menuSlotList");

    m_order = button(
        body(), "orderButton", m_services.ui.getText("order-button.png"), [this] { order(); }, p.centerX(),
        p.y() + p.height() - OrderBarHeight / 2);
    // Needs both the list and the order button, whose state it sets as well.
    buildRows();
}

void QuantityMenuScene::onShown(const engine::Record&)
{
    // touchSlot leaves the block set when it navigates away; without this the rows could stay dead
    // when the screen is shown.
    m_rowBlock = false;
}

void QuantityMenuScene::buildRows()
{
    m_list->content().clear();
    const nlohmann::ordered_json* record = menu();
    // Without a record there are no slots: the list stays empty and the order button inactive.
    const std::size_t slotCount = record ? menuRecord::slotCount(*record) : 0;
    for (std::size_t slot = 1; slot <= slotCount; ++slot) {
        auto* row = m_list->content().create<engine::Group>();
        row->setId("menuSlot" + std::to_string(slot));
        // Slots count from 1, so slot 3 starts at 2 * 96 = 192.
        drawSlot(*row, slot, static_cast<double>(slot - 1) * (RowHeight + RowGap));
    }
    m_list->setVerticalScrollDisabled(static_cast<double>(slotCount) * (RowHeight + RowGap) <=
                                      m_list->height());
    // Half transparent and inactive until every slot holds a choice.
    const bool complete = record && menuRecord::allSelected(*record);
    m_order->setAlpha(complete ? 1 : 0.5);
    if (complete)
        m_order->activate();
    else
        m_order->deactivate();
}

void QuantityMenuScene::drawSlot(engine::Group& row, std::size_t slot, double top)
{
    // Requires an existing record; buildRows calls this just for slots it has counted in one.
    const nlohmann::ordered_json& record = *menu();
    const Properties& p = m_services.ui.properties();
    ImageSheetHelper& sheets = m_services.ui.imageSheetHelper();
    const std::string n = std::to_string(slot);
    const double centre = p.width() / 2;
    const double left = centre - RowWidth / 2;
    const double middle = top + RowHeight / 2;
    const bool chosen = menuRecord::selection(record, slot) != nullptr;

    auto* background = row.append(sheets.Image("large/my-menu-cell-backgd.png", RowWidth, RowHeight));
    background->setPosition(centre, middle);
    filterAdder::highlightWhilePressed(*background, [this, slot] { touchSlot(slot); });
    auto* mark = row.append(sheets.Image(chosen ? "menu-group-sel-on.png" : "menu-group-sel-off.png"));
    mark->setId("menuSlotMark" + n);
    mark->setPosition(left + 18, middle);
    auto* picture =
        shopPicture(row, m_services.content.shopPaths().GroupImagePath(menuRecord::slotId(record, slot)),
                    PictureSize, PictureSize);
    picture->setId("menuSlotPicture" + n);
    picture->setPosition(left + 38 + PictureSize / 2, middle);

    const std::string language = m_services.app.dataContext().Language();
    const double textLeft = left + TextLeft;
    // A chosen slot keeps 40 free at the right for the delete button, leaving 311 - 112 - 40 = 159
    // for the text.
    const double textWidth = RowWidth - TextLeft - (chosen ? 40 : 12);
    auto* title = text(row, "1 " + menuRecord::slotTitle(record, slot, language), Properties::boldFont, 15,
                       textLeft, chosen ? top + 18 : middle, 0);
    title->setId("menuSlotTitle" + n);
    title->setFillColor(palette::Ink);
    // An empty slot ends here, with its title in the middle of the row and no delete button.
    if (!chosen)
        return;

    // The choice under the slot's title: the product, then its variant, each on one line.
    const auto choiceLine = [&](const std::string& shown, const char* font, double size, double y,
                                const std::string& id, engine::Color colour) {
        auto* line = text(row, shown, font, size, textLeft, y, 0);
        line->setId(id + n);
        line->setFillColor(colour);
        line->setWrapWidth(textWidth);
        // Gives 18 for the name and 16 for the variant, which fits the 18 between the two lines at
        // 38 and 56.
        line->setMaxHeight(size + 5);
    };
    choiceLine(menuRecord::choiceName(record, slot), Properties::boldFont, 13, top + 38, "menuSlotChoice",
               palette::Tomato);
    choiceLine(menuRecord::choiceText(record, slot), Properties::regularFont, 11, top + 56, "menuSlotVariant",
               palette::Muted);
    if (const std::vector<std::string> components = menuRecord::choiceComponents(record, slot);
        !components.empty()) {
        const std::string line = orderTexts::ingredientText(nlohmann::ordered_json(components),
                                                            orderTexts::IngredientWords::of(m_services.ui));
        const EngineTextMeasurer measurer(m_services.ui.fonts());
        // The text is constrained with the same font and size it is drawn with; changing one
        // without the other would make the measured width wrong.
        auto* removed =
            text(row, stringHelper::newTextConstrained(line, textWidth, Properties::italicFont, 10, measurer),
                 Properties::italicFont, 10, textLeft, top + 74, 0);
        removed->setId("menuSlotRemoved" + n);
        removed->setFillColor(palette::Muted);
    }
    // Added after the background, so it lies above the area that opens the slot.
    button(
        row, "menuSlotDelete" + n, "menu-group-delete-btn.png", [this, slot] { deleteChoice(slot); },
        left + RowWidth - 22, middle);
}

void QuantityMenuScene::touchSlot(std::size_t slot)
{
    const nlohmann::ordered_json* record = menu();
    if (m_rowBlock || !m_gate.isArmed() || !record)
        return;
    // Set before the delayed call below, so a second touch cannot start another dialog or
    // navigation. Paths that stay on this screen have to release it again.
    m_rowBlock = true;
    const std::vector<nlohmann::ordered_json> categories = menuRecord::slotCategories(*record, slot);
    if (categories.empty()) {
        // A slot that offers nothing cannot be filled; the others stay usable.
        m_rowBlock = false;
        return;
    }
    // With a single category there is nothing to ask, so the dialog is skipped and the block stays
    // set for the navigation.
    if (categories.size() == 1) {
        openProducts(slot, categories.front());
        return;
    }
    // Copied, as the callbacks run later, when the record pointer into the registry may no longer
    // be valid.
    const nlohmann::ordered_json data = menuRecord::slotData(*record, slot);
    m_services.engine.runtime().performWithDelay(
        1, guard([this, slot, data, categories] {
            // Built at the first need and then reused; getInstance hands it the slot's data and
            // new callbacks each time.
            if (!m_dialog)
                m_dialog =
                    std::make_unique<DialogSelectCategory>(m_services.ui, m_services.content.catalog(),
                                                           view(), m_services.app.dataContext().Language());
            m_dialog->getInstance(
                data,
                [this, slot, categories](int row) {
                    // Rows count from 1: row 2 opens categories[1], and a value outside the list
                    // opens nothing.
                    if (row >= 1 && static_cast<std::size_t>(row) <= categories.size())
                        openProducts(slot, categories[static_cast<std::size_t>(row) - 1]);
                },
                [this] {
                    // Undoes the block set by touchSlot so that the rows answer again.
                    m_rowBlock = false;
                    m_gate.rearm();
                });
        }));
}

void QuantityMenuScene::openProducts(std::size_t slot, const nlohmann::ordered_json& category)
{
    // Looked up again because the call may come from the dialog, well after the touch.
    const nlohmann::ordered_json* record = menu();
    if (!record)
        return;
    const int position = static_cast<int>(slot);
    // The slot travels under two names: the product list uses "categoriesIndex" to test for a
    // pizza slot and "indexContentData" to record the choice. "index" is taken from "lastIndex",
    // which that screen sends back in turn.
    navigateOnce(ProductListName, screenTransitions::slideLeftCustom,
                 {{"title", m_params.text("title")},
                  {"index", m_params.number("lastIndex", 1)},
                  {"data", category},
                  {"categoriesIndex", position},
                  {"indexContentData", position},
                  {"contentData", record->value("group_item", nlohmann::ordered_json::array())},
                  {"categoriesId", m_menuId}});
}

void QuantityMenuScene::deleteChoice(std::size_t slot)
{
    if (!m_gate.isArmed() || !menu())
        return;
    // Empties this slot alone; the menu and its other choices stay in the registry.
    m_services.basket.menusOrder().clearChoice(m_menuId, slot);
    // The list is rebuilt from the next frame on, with the touch that deleted still under way:
    // it must not open the slot.
    m_rowBlock = true;
    // buildRows clears the row holding the button that is calling right now, so it waits until
    // this call has returned. It also makes the order button inactive again.
    m_services.engine.runtime().performWithDelay(1, guard([this] {
                                                     buildRows();
                                                     m_rowBlock = false;
                                                 }));
}

void QuantityMenuScene::order()
{
    if (!m_gate.mayNavigate())
        return;
    if (refuseWhileOrderOpen())
        return;
    const nlohmann::ordered_json* record = menu();
    // Checked here as well, since the button stays active for a moment between a deletion and the
    // redraw.
    if (!record || !menuRecord::allSelected(*record))
        return;
    const nlohmann::ordered_json line = menuRecord::menuLine(*record, m_services.app.dataContext().Language(),
                                                             m_services.ui.getText("missingUnitText"));
    // The record pointer must not be used after this, which is why the line is built first.
    m_services.basket.menusOrder().clear();
    basketLines::sendToBasket(m_services.engine.runtime().events(), line, true);
    confirmAddedToBasket();
    // The gate closes after the checks above, so a refused order leaves the screen usable.
    m_gate.disarm();
    m_gate.deactivate();
    backToCategoryCard(screenTransitions::slideLeftCustom);
}

void QuantityMenuScene::onBack()
{
    if (!m_gate.beginNavigation())
        return;
    // Leaving this way gives up the choices but not the record, so build finds the menu with empty
    // slots next time. Returning from the product list does not pass here.
    m_services.basket.menusOrder().clearChoices(m_menuId);
    backToCategoryCard(screenTransitions::slideRightCustom);
}

std::string QuantityMenuScene::basketEffect() const
{
    return screenTransitions::slideRightCustom;
}

} // namespace velmora::app
