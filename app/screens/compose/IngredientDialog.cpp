// SPDX-License-Identifier: MIT
#include "app/screens/compose/IngredientDialog.h"

#include "app/content/catalog/PriceText.h"
#include "app/core/EventPayloads.h"
#include "app/screens/compose/PizzaComposition.h"
#include "app/screens/compose/DimmedPanel.h"
#include "app/screens/compose/VerticalList.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/SlideButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/runtime/EventBus.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>

namespace velmora::app {

namespace {
// Runs a list of switches that edits a copy of a string list and hands it back on OK. Add stores
// the names switched on, Remove stores an entry for each ingredient switched off, so the sense of
// the switch is reversed between them. getInstance loads the data and rebuilds the rows; each
// toggle goes through changed, which updates m_edited and lets applyLocks enforce the maximum;
// confirm then closes and calls back. The row index ties m_switches to m_addables or
// m_ingredients, so their order must agree.
constexpr double PanelWidth = 290;
constexpr double PanelHeight = 380;
constexpr double RowHeight = 44;
constexpr double RowGap = 4;
// The panel picture's header band: its top 56 of 380 points.
constexpr double HeaderBandHeight = 56;
// Measured from the panel's centre: the list spans -104 to 132, which leaves room for the OK
// button centred at 156.
constexpr double ListTop = -104;
constexpr double ListHeight = 236;
} // namespace

IngredientDialog::IngredientDialog(UiContext& ui, engine::Group& parent, Kind kind)
    : m_ui(ui)
    , m_kind(kind)
{
    const Properties& p = ui.properties();
    const bool add = kind == Kind::Add;
    const std::string id = add ? "addComponentsDialog" : "removeComponentsDialog";
    const DimmedPanel frame =
        DimmedPanel::create(ui, parent, id, "large/dough-info-backgd.png", PanelWidth, PanelHeight);
    m_view = frame.view;
    engine::Group* panel = frame.panel;
    auto* header = panel->create<engine::Text>(
        ui.fonts(), ui.getText(add ? "addComponentsDialogHeader" : "removeComponentsDialogHeader"),
        Properties::boldFont, 17);
    header->setId(id + "Header");
    header->setFillColor(palette::Ink);
    const double bandTop = -PanelHeight / 2;
    header->setPosition(0, bandTop + HeaderBandHeight / 2);
    // The second line sits in the panel, between the band and the list.
    auto* header2 = panel->create<engine::Text>(
        ui.fonts(), ui.getText(add ? "addComponentsDialogHeader2" : "removeComponentsDialogHeader2"),
        Properties::regularFont, 12);
    header2->setId(id + "Header2");
    header2->setFillColor(palette::Ink);
    // Halfway between the band's lower edge at -134 and the list's top at -104, which gives -119.
    header2->setPosition(0, (bandTop + HeaderBandHeight + ListTop) / 2);

    // The list hangs in the view, not in the panel, so the screen's centre is added to offsets
    // that the panel's children use as they are.
    m_list = createVerticalList(ui.stage(), *m_view, p.centerX() - PanelWidth / 2 + 5, p.centerY() + ListTop,
                                PanelWidth - 10, ListHeight);
    m_list->setId("ingredientList");

    SimpleButton::Options ok;
    ok.active = ui.getText("btn-ok.png");
    ok.inactive = ok.active;
    ok.callback = std::function<void()>([this] { confirm(); });
    m_ok = panel->create<SimpleButton>(ui, std::move(ok));
    m_ok->setId("ingredientOk");
    m_ok->setPosition(0, 156);
}

IngredientDialog::~IngredientDialog()
{
    // The button and switch callbacks capture this, so the view has to leave the screen's tree
    // together with the dialog.
    m_view->removeSelf();
}

std::string IngredientDialog::removalEntry(UiContext& ui, const std::string& ingredient)
{
    // Entries are compared as whole strings, so rows and edits must both build them here; with
    // another label text, earlier entries would no longer match.
    return asciiLower(ui.getText("removedLabelText")) + " " + ingredient;
}

void IngredientDialog::getInstance(const Product& pizza, std::vector<std::string> list, CallBack callBack)
{
    m_addables = pizza.ingredients_addables;
    m_ingredients = pizza.ingredients;
    m_edited = std::move(list);
    m_callBack = std::move(callBack);
    // The lists are copied before this point because the rows are built from them, and applyLocks
    // comes last because it needs the switches that rebuildRows creates.
    showOnTop(*m_view);
    m_ok->activate();
    rebuildRows();
    applyLocks();
}

void IngredientDialog::hide()
{
    m_view->setVisible(false);
    // Releases whatever the callback captured. confirm has to move it out before it calls hide.
    m_callBack = {};
}

bool IngredientDialog::isVisible() const
{
    return m_view->isVisible();
}

std::string IngredientDialog::rowName(std::size_t row) const
{
    return m_kind == Kind::Add ? m_addables[row].name.value_or("") : m_ingredients[row];
}

bool IngredientDialog::listHas(const std::string& entry) const
{
    return std::find(m_edited.begin(), m_edited.end(), entry) != m_edited.end();
}

void IngredientDialog::rebuildRows()
{
    m_list->content().clear();
    // These pointers refer to switches in the content just cleared, so both are emptied together.
    m_switches.clear();
    m_list->scrollToPosition(std::nullopt, 0, 0);
    const std::size_t count = m_kind == Kind::Add ? m_addables.size() : m_ingredients.size();
    const double centre = (PanelWidth - 10) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        // The centre of the row: 22 for the first, 70 for the second.
        const double y = i * (RowHeight + RowGap) + RowHeight / 2;
        auto* background =
            m_list->content().append(m_ui.imageSheetHelper().Image("pizza-remove-comonent-backgd.png"));
        background->setPosition(centre, y);
        std::string label = rowName(i);
        if (m_kind == Kind::Add)
            label += " + " + plainNumber(m_addables[i].price) + "€";
        auto* text = m_list->content().create<engine::Text>(m_ui.fonts(), label, Properties::regularFont, 13);
        text->setId("ingredientText" + n);
        text->setFillColor(palette::Ink);
        text->setAnchor(0, 0.5);
        text->setPosition(centre - 125, y);

        SlideButton::Options options;
        options.eventListenerName = events::activateSlideButton;
        // OK stays inactive while a switch is being moved, so a half-finished change cannot be
        // confirmed; both callbacks below activate it again.
        options.onBegan = [this] {
            m_ok->deactivate();
        };
        options.callback = [this, i](bool on) {
            changed(i, on);
        };
        options.onUnchanged = [this] {
            applyLocks();
            m_ok->activate();
        };
        auto* toggle = m_list->content().create<SlideButton>(m_ui, std::move(options));
        toggle->setId("ingredientSwitch" + n);
        toggle->setPosition(centre + 95, y);
        // Add: on while the supplement is added. Remove: on while the ingredient stays on the pizza.
        const bool on = m_kind == Kind::Add ? listHas(rowName(i)) : !listHas(removalEntry(m_ui, rowName(i)));
        toggle->setState(on, true);
        m_switches.push_back(toggle);
    }
    // Four rows take 192 of the 236 and stay fixed; five take 240 and scroll.
    m_list->setVerticalScrollDisabled(count * (RowHeight + RowGap) <= ListHeight);
}

void IngredientDialog::changed(std::size_t row, bool on)
{
    const std::string entry = m_kind == Kind::Add ? rowName(row) : removalEntry(m_ui, rowName(row));
    // Add: on puts the supplement in. Remove: off takes the ingredient off the pizza.
    const bool inList = m_kind == Kind::Add ? on : !on;
    const auto it = std::find(m_edited.begin(), m_edited.end(), entry);
    // Adding only what is absent keeps a repeated "on" from storing a name twice and using up
    // another place of the maximum.
    if (inList && it == m_edited.end())
        m_edited.push_back(entry);
    else if (!inList && it != m_edited.end())
        m_edited.erase(it);
    applyLocks();
    m_ok->activate();
}

void IngredientDialog::applyLocks()
{
    if (m_kind == Kind::Add) {
        // At the maximum, switches that are on stay usable so that a supplement can be taken out
        // again. The size counts all entries of the edited list, even one without a row here.
        const bool full = m_edited.size() >= MaxSupplements;
        for (std::size_t i = 0; i < m_switches.size(); ++i) {
            if (full && !listHas(rowName(i)))
                m_switches[i]->deactivate();
            else
                m_switches[i]->activate();
        }
        return;
    }
    const bool full = m_edited.size() >= MaxRemovals;
    // The event carries one flag for all; the loop after it decides per switch. With two removals
    // the switches still on are locked, while those already off stay usable so that an ingredient
    // can be put back.
    m_ui.events().dispatch(events::ActivateSlideButton::eventName,
                           events::ActivateSlideButton{!full}.toRecord());
    for (SlideButton* toggle : m_switches) {
        if (full && toggle->getState())
            toggle->deactivate();
        else
            toggle->activate();
    }
}

double IngredientDialog::supplementsPrice() const
{
    // When the price rules give no value, the supplements count as 0.
    return pricing::supplementsPrice(m_addables, m_edited).value_or(0);
}

void IngredientDialog::confirm()
{
    // The result and the callback are secured before hide clears the member. The call comes last,
    // so a callback that opens this dialog again does not have its new callback wiped by hide.
    Result result{m_edited, m_kind == Kind::Add ? supplementsPrice() : 0};
    CallBack callBack = std::move(m_callBack);
    hide();
    if (callBack)
        callBack(result);
}

} // namespace velmora::app
