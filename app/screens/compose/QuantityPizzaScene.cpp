// SPDX-License-Identifier: MIT
#include "app/screens/compose/QuantityPizzaScene.h"

#include "app/content/catalog/PriceText.h"
#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/compose/BasketLines.h"
#include "app/screens/compose/DoughInformationDialog.h"
#include "app/screens/compose/IngredientDialog.h"
#include "app/content/catalog/MenuRecord.h"
#include "app/screens/order/OrderTexts.h"
#include "app/screens/compose/PizzaPicker.h"
#include "app/screens/compose/VerticalList.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

namespace {
// Builds the pizza screen and turns taps into changes of one PizzaComposition, which holds the
// state the labels are drawn from. build() lays out the screen from top to bottom, buildPanel()
// adds the selectors, ingredient buttons and counter, and the callbacks of buttons, picker and
// ingredient dialogs change the composition and then call refresh() to rewrite the texts. order()
// ends the visit, either by sending the composed line to the basket or, for a menu slot, through
// chooseForMenu(). Picker, ingredient dialogs, order and back ask m_gate first, so they do nothing
// once the screen is being left.
constexpr double PictureSize = 90;
constexpr double PanelHeight = 56;
constexpr double PizzaPanelHeight = 210;
constexpr double SelectorWidth = 220;
} // namespace

QuantityPizzaScene::QuantityPizzaScene(ScreenServices services)
    : CompositionScreen(services)
{
}

QuantityPizzaScene::~QuantityPizzaScene() = default;

// The order of steps matters: the composition comes first, then the labels, then the picker, and
// the first refresh() last, because refresh() uses the composition and the label pointers without
// checking them.
void QuantityPizzaScene::build(const engine::Record& params)
{
    // Without a target an empty Product takes its place, so the picture, title and composition
    // below still have an object to read.
    ProductPtr pizza = params.value<ProductPtr>("target");
    if (!pizza)
        pizza = std::make_shared<const Product>();
    m_composition.emplace(pizza);
    // The size and price the category card showed for this pizza.
    if (const double shown = params.number("sizePosition"); shown >= 1)
        m_composition->setSizePosition(static_cast<std::size_t>(shown));
    m_subtitle = params.text("subTitle");
    m_menuMode = params.flag("menusType");

    const Properties& p = m_services.ui.properties();
    ImageSheetHelper& sheets = m_services.ui.imageSheetHelper();
    auto* scroll =
        createVerticalList(m_services.engine.stage(), body(), p.x(), bodyTop(), p.width(), bodyHeight(), 10);
    scroll->setId("pizzaScroll");
    engine::Group& content = scroll->content();
    const double centre = p.width() / 2;

    // y is the running top edge inside the scroll content, while setPosition() gets centres. The
    // picture is centred at 51 (6 + 90 / 2), the title panel at 126, the pizza panel starts at 158
    // and the order button is centred at 394. Changing one height shifts all that follows it.
    double y = 6;
    auto* picture = productPicture(content, pizza->id, PictureSize, PictureSize);
    picture->setId("productPicture");
    picture->setPosition(centre, y + PictureSize / 2);
    y += PictureSize + 2;
    content.append(sheets.Image("large/product-detail-title-panel.png", 311, PanelHeight))
        ->setPosition(centre, y + PanelHeight / 2);
    // With a subtitle the title moves up from 126 to 117 and the subtitle goes 19 below it, to
    // 136, so both fit in the panel that spans 98 to 154.
    const double titleY = y + PanelHeight / 2 - (m_subtitle.empty() ? 0 : 9);
    auto* title =
        text(content, basketLines::productTitle(*pizza), Properties::boldFont, 15, centre - 140, titleY, 0);
    title->setId("productTitle");
    title->setFillColor(palette::Ink);
    if (!m_subtitle.empty()) {
        auto* subtitle = text(content, m_subtitle, Properties::regularFont, 10, centre - 140, titleY + 19, 0);
        subtitle->setId("productSubtitle");
        subtitle->setFillColor(palette::Muted);
    }
    // The text is a placeholder until refresh() runs at the end of build(). In menu mode the label
    // is hidden rather than left out, because refresh() writes to it in both modes.
    m_lineTotal = text(content, "0€", Properties::boldFont, 16, centre + 140, y + PanelHeight / 2, 1);
    m_lineTotal->setId("lineTotal");
    m_lineTotal->setFillColor(palette::Tomato);
    m_lineTotal->setVisible(!m_menuMode);
    y += PanelHeight;
    buildPanel(content, y + 4);
    y += 4 + PizzaPanelHeight + 4;
    button(
        content, "orderButton", m_services.ui.getText("order-button.png"), [this] { order(); }, centre,
        y + 22);

    m_picker = std::make_unique<PizzaPicker>(m_services.ui, m_services.app.properties(), view());
    if (m_menuMode) {
        // Plus and minus are hidden in menu mode, so the quantity is set directly; the explicit
        // refresh() is what fills the labels here, as plus() does in the other branch.
        m_composition->setQuantity(1);
        refresh();
    } else {
        // The customer came for a pizza: the screen opens with one.
        plus();
    }
}

// Children are placed relative to the panel's centre, so y runs from -105 to 105 in the 210 high
// panel and x = -135 is the left text edge. The label members that refresh() writes to are set
// here, apart from m_lineTotal, which build() has already made.
void QuantityPizzaScene::buildPanel(engine::Group& parent, double top)
{
    const double centre = m_services.ui.properties().width() / 2;
    ImageSheetHelper& sheets = m_services.ui.imageSheetHelper();
    auto* panel = parent.create<engine::Group>();
    panel->setId("pizzaPanel");
    panel->setPosition(centre, top + PizzaPanelHeight / 2);
    panel->append(sheets.Image("pizza_panel_backgd.png"));
    const double left = -135;

    // `shown` is a reference to the member pointer, so the text created here becomes m_doughLabel
    // or m_sizeLabel. The tap handler captures `kind` by value because it runs long after this
    // function has returned; the characters it points to must live as long as the button.
    const auto selector = [&](const char* labelKey, const char* id, double y, const char* kind,
                              engine::Text*& shown) {
        text(*panel, m_services.ui.getText(labelKey), Properties::regularFont, 13, left, y, 0);
        auto* picker = panel->append(SimpleButton::segmented(
            m_services.ui, {"cmb_left.png", "cmb_middle.png", "cmb_right.png", SelectorWidth,
                            std::function<void()>([this, kind] { openPicker(kind); })}));
        picker->setId(id);
        picker->setPosition(70, y);
        picker->setVisible(!m_menuMode);
        // The value text is needed in both modes. Beside a visible selector it sits at x = 62; in
        // menu mode, where the selector is hidden, it moves to 0.
        shown = text(*panel, "", Properties::regularFont, 11, m_menuMode ? 0 : 70 - 8, y);
        shown->setId(std::string(id) + "Text");
    };
    selector("doughLabelText", "doughSelector", -80, PizzaPicker::Doughs, m_doughLabel);
    selector("sizeLabelText", "sizeSelector", -42, PizzaPicker::Sizes, m_sizeLabel);

    text(*panel, m_services.ui.getText("ingrdnt"), Properties::regularFont, 13, left, -4, 0);
    // The face is drawn here instead of coming from an image. It is handed over with std::move, so
    // box and label have to be set up before that, and `face` is empty afterwards.
    const auto roundButton = [&](const char* key, const char* id, double x, std::function<void()> action) {
        auto face = std::make_unique<engine::Group>();
        auto* box = face->create<engine::RoundedRect>(74, 26, 8);
        box->setFillColor(palette::Tomato);
        auto* label = face->create<engine::Text>(m_services.ui.fonts(), m_services.ui.getText(key),
                                                 Properties::boldFont, 12);
        label->setFillColor(palette::White);
        SimpleButton::Options o;
        o.activeObject = std::move(face);
        o.segmented = true;
        o.callback = std::move(action);
        auto* b = panel->create<SimpleButton>(m_services.ui, std::move(o));
        b->setId(id);
        b->setPosition(x, -4);
    };
    roundButton("add", "addIngredientsButton", 20, [this] { openAdd(); });
    roundButton("delete", "deleteIngredientsButton", 100, [this] { openRemove(); });
    m_removalText = text(*panel, "", Properties::italicFont, 10, left, 22, 0);
    m_removalText->setId("removalText");
    m_removalText->setFillColor(palette::Muted);
    // 270 is the distance from the left edge at -135 to the same distance on the right of the
    // centre, so long ingredient lists break inside the panel.
    m_removalText->setWrapWidth(270);
    m_supplementsText = text(*panel, "", Properties::italicFont, 10, left, 38, 0);
    m_supplementsText->setId("supplementsText");
    m_supplementsText->setFillColor(palette::Muted);
    m_supplementsText->setWrapWidth(270);

    const double bottom = 76;
    m_linePrice = text(*panel, "", Properties::boldFont, 16, left, bottom, 0);
    m_linePrice->setId("linePrice");
    m_linePrice->setFillColor(palette::Tomato);
    m_linePrice->setVisible(!m_menuMode);
    SimpleButton::Options info;
    info.active = "info-btn.png";
    info.inactive = info.active;
    info.touchArea = 0.15;
    // The dialog is created at the first tap and kept for later ones; its contents are passed
    // again at each show().
    info.callback = std::function<void()>([this] {
        if (!m_doughInfo)
            m_doughInfo = std::make_unique<DoughInformationDialog>(m_services.ui, view());
        m_doughInfo->show(m_composition->pizza().dough_variant, m_services.basket.pizzaDoughInfo());
    });
    auto* infoButton = panel->create<SimpleButton>(m_services.ui, std::move(info));
    infoButton->setId("infoButton");
    infoButton->setPosition(-30, bottom);
    auto* minusButton = button(
        *panel, "pizzaMinus", "product-detail-del-btn.png", [this] { minus(); }, 40, bottom);
    panel->append(sheets.Image("quantity-item.png"))->setPosition(84, bottom);
    m_quantity = text(*panel, "0", Properties::boldFont, 16, 84, bottom);
    m_quantity->setId("pizzaQty");
    auto* plusButton = button(
        *panel, "pizzaPlus", "product-detail-add-btn.png", [this] { plus(); }, 128, bottom);
    minusButton->setVisible(!m_menuMode);
    plusButton->setVisible(!m_menuMode);
}

void QuantityPizzaScene::plus()
{
    m_composition->setQuantity(m_composition->quantity() + 1);
    refresh();
}

// Stops at 0 instead of going negative. 0 itself can be reached and is shown; order() then refuses
// it.
void QuantityPizzaScene::minus()
{
    if (m_composition->quantity() == 0)
        return;
    m_composition->setQuantity(m_composition->quantity() - 1);
    refresh();
}

// Brings all labels in line with the composition, so each change to it has to be followed by this
// call. Prices are not kept in the scene but asked from the composition each time.
void QuantityPizzaScene::refresh()
{
    const PizzaComposition& c = *m_composition;
    // An empty text means that nothing has been picked yet, so the composition's current dough and
    // size supply the first labels. Once filled, the texts are not derived again: code that
    // changes a position must also set the matching text, as the picker callback does, or the old
    // label stays.
    if (m_doughText.empty() && c.dough())
        m_doughText = c.dough()->label.value_or("");
    if (m_sizeText.empty())
        m_sizeText = c.size().unit.value_or("");
    m_doughLabel->setText(m_doughText);
    m_sizeLabel->setText(m_sizeText);
    m_linePrice->setText(fillZero(c.linePrice()) + "€");
    m_lineTotal->setText(basketLines::amountText(c.lineTotal()));
    m_quantity->setText(std::to_string(c.quantity()));
    const auto words = orderTexts::IngredientWords::of(m_services.ui);
    m_removalText->setText(orderTexts::readableIngredients(c.removalText(), words));
    m_supplementsText->setText(orderTexts::readableIngredients(c.supplementsText(), words));
}

void QuantityPizzaScene::openPicker(const char* kind)
{
    if (!m_gate.isActive() || m_picker->isShown())
        return;
    // Comparing as std::string compares the characters; comparing two const char pointers would
    // compare addresses.
    const bool doughs = std::string(kind) == PizzaPicker::Doughs;
    m_picker->show(kind, m_composition->sizes(), m_composition->pizza().dough_variant,
                   doughs ? m_composition->doughPosition() : m_composition->sizePosition(),
                   [this](const std::string&, const std::map<std::string, PizzaPicker::Choice>& rows) {
                       // The result may hold a size row, a dough row or both. A kind that is
                       // absent leaves its position and label as they were, and one refresh() at
                       // the end covers both changes.
                       if (const auto it = rows.find(PizzaPicker::Sizes); it != rows.end()) {
                           m_composition->setSizePosition(it->second.position);
                           m_sizeText = it->second.text;
                       }
                       if (const auto it = rows.find(PizzaPicker::Doughs); it != rows.end()) {
                           m_composition->setDoughPosition(it->second.position);
                           m_doughText = it->second.text;
                       }
                       refresh();
                   });
}

// Creates the dialog once and hands it the current pizza and additions at each opening, so it
// starts from what the composition holds now.
void QuantityPizzaScene::openAdd()
{
    if (!m_gate.isActive())
        return;
    if (!m_addDialog)
        m_addDialog = std::make_unique<IngredientDialog>(m_services.ui, view(), IngredientDialog::Kind::Add);
    m_addDialog->getInstance(m_composition->pizza(), m_composition->added(),
                             [this](const IngredientDialog::Result& result) {
                                 // Additions come with a price and removals, in openRemove(),
                                 // without one. Both callbacks replace the whole list in the
                                 // composition rather than adding to it.
                                 m_composition->setAdded(result.editedIngredient, result.price);
                                 refresh();
                             });
}

void QuantityPizzaScene::openRemove()
{
    if (!m_gate.isActive())
        return;
    if (!m_removeDialog)
        m_removeDialog =
            std::make_unique<IngredientDialog>(m_services.ui, view(), IngredientDialog::Kind::Remove);
    m_removeDialog->getInstance(m_composition->pizza(), m_composition->removed(),
                                [this](const IngredientDialog::Result& result) {
                                    m_composition->setRemoved(result.editedIngredient);
                                    refresh();
                                });
}

// The menu branch comes first, so neither the open-order check nor the zero-quantity check applies
// to a slot choice. Both refusals return with the gate untouched, and the customer can correct the
// quantity and tap again.
void QuantityPizzaScene::order()
{
    if (!m_gate.isActive())
        return;
    if (m_menuMode) {
        chooseForMenu();
        return;
    }
    if (refuseWhileOrderOpen())
        return;
    if (m_composition->quantity() <= 0) {
        showErrorCode(ErrorCodeMessage::orderOfQtyZero);
        return;
    }
    basketLines::sendToBasket(m_services.engine.runtime().events(), m_composition->line(m_subtitle));
    confirmAddedToBasket();
    // The line is in the basket: a second tap during the slide must not send it again.
    m_gate.deactivate();
    // The line has been sent by now whatever disarm() answers; its result decides just whether
    // this call starts the slide back.
    if (m_gate.disarm())
        backToCategoryCard(screenTransitions::slideRightCustom);
}

void QuantityPizzaScene::chooseForMenu()
{
    const std::string menuId = m_params.text("categoriesId");
    const PizzaComposition& c = *m_composition;
    // The choice is stored before navigating because the menu screen shows what the registry
    // holds. The slot number comes from the parameters and falls back to 1.
    m_services.basket.menusOrder().select(
        menuId, static_cast<std::size_t>(m_params.number("indexContentData", 1)),
        menuRecord::pizzaChoice(c.pizza(), c.size(), c.dough(), c.components()));
    m_gate.deactivate();
    const double lastIndex = m_params.number("lastIndex", 1);
    // The target is the menu's own product, looked up by its id, and not the pizza composed here.
    // `index` and `lastIndex` both carry the value this screen received as `lastIndex`, or 1
    // without one.
    navigateOnce("quantityMenuScene", screenTransitions::slideRightCustom,
                 {{"title", m_params.text("title")},
                  {"index", lastIndex},
                  {"target", m_services.content.catalog().product(menuId)},
                  {"lastIndex", lastIndex},
                  {"categoriesId", menuId}});
}

void QuantityPizzaScene::onBack()
{
    if (!m_gate.isActive())
        return;
    m_gate.deactivate();
    backToCategoryCard(screenTransitions::slideRightCustom);
}

} // namespace velmora::app
