// SPDX-License-Identifier: MIT
#include "app/screens/compose/QuantitySelectionScene.h"

#include "app/content/catalog/PriceText.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/compose/BasketLines.h"
#include "app/screens/compose/VerticalList.h"
#include "app/ui/FilterAdder.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

namespace {
// Shows the variants of one product as rows and works in two ways. Outside a menu, change()
// adjusts a row's quantity and the product total, record() keeps the resulting basket line in
// m_pending, and order() sends these lines together, so taps on plus and minus do not touch the
// basket by themselves. When the screen comes from a menu, the rows have no counters and a tap
// goes through pick(), which reports the row's position to the caller's callback. Rows, variants
// and positions belong together: position n, counted from 1, is index n - 1 in m_variants and
// m_rows.
constexpr double PictureSize = 120;
constexpr double PanelHeight = 56;
constexpr double RowHeight = 50;
constexpr double RowGap = 4;
constexpr double MenuRowHeight = 60;
constexpr double OrderBarHeight = 60;
} // namespace

void QuantitySelectionScene::build(const engine::Record& params)
{
    m_product = params.value<ProductPtr>("target");
    // An empty Product keeps the lookups below valid when no target was passed.
    if (!m_product)
        m_product = std::make_shared<const Product>();
    m_variants = basketLines::variantListOf(*m_product);
    m_productTitle = basketLines::productTitle(*m_product);
    m_subtitle = params.text("subTitle");
    m_menuMode = params.flag("comesFromMenu");
    if (const auto* callback = params.get<engine::RecordCallback>("callback"))
        m_callback = *callback;

    const Properties& p = m_services.ui.properties();
    ImageSheetHelper& sheets = m_services.ui.imageSheetHelper();
    double y = bodyTop() + 8;
    auto* picture = productPicture(body(), m_product->id, PictureSize, PictureSize);
    picture->setId("productPicture");
    picture->setPosition(p.centerX(), y + PictureSize / 2);
    y += PictureSize + 4;

    auto* panel = body().append(sheets.Image("large/product-detail-title-panel.png", 311, PanelHeight));
    panel->setPosition(p.centerX(), y + PanelHeight / 2);
    auto* title =
        text(body(), m_productTitle, Properties::boldFont, 15, p.centerX() - 140, y + PanelHeight / 2, 0);
    title->setId("productTitle");
    title->setFillColor(palette::Ink);
    if (!m_menuMode) {
        // The total starts from what the basket already holds under this title, and change() adds
        // to or subtracts from it. It has to be set before buildRows(), which may call change()
        // itself.
        m_total = basketLines::basketTotalOf(m_services.basket.basket(), m_productTitle);
        m_totalText = text(body(), "", Properties::boldFont, 16, p.centerX() + 140, y + PanelHeight / 2, 1);
        m_totalText->setId("productTotal");
        m_totalText->setFillColor(palette::Tomato);
        showTotal();
    }
    y += PanelHeight;
    if (!m_subtitle.empty()) {
        auto* subtitle = text(body(), m_subtitle, Properties::regularFont, 12, p.centerX(), y + 12);
        subtitle->setId("productSubtitle");
        subtitle->setWrapWidth(290);
        y += 24;
    }
    // The order bar takes 60 off the list's height; in menu mode there is no order button and the
    // list reaches down to the lower edge.
    const double bottom = p.y() + p.height() - (m_menuMode ? 0 : OrderBarHeight);
    buildRows(y + 6, bottom);

    if (!m_menuMode) {
        button(
            body(), "orderButton", m_services.ui.getText("order-button.png"), [this] { order(); },
            p.centerX(), bottom + OrderBarHeight / 2);
    }
}

void QuantitySelectionScene::buildRows(double top, double bottom)
{
    const Properties& p = m_services.ui.properties();
    ImageSheetHelper& sheets = m_services.ui.imageSheetHelper();
    auto* list = createVerticalList(m_services.engine.stage(), body(), p.x(), top, p.width(), bottom - top);
    list->setId("variantList");
    const double rowHeight = m_menuMode ? MenuRowHeight : RowHeight;
    const double centre = p.width() / 2;
    // Sized once before the loop so that m_rows matches m_variants. In menu mode the entries stay
    // at their defaults, since the loop continues before filling them.
    m_rows.resize(m_variants.size());
    for (std::size_t i = 0; i < m_variants.size(); ++i) {
        const std::size_t position = i + 1;
        const std::string n = std::to_string(position);
        const Variant& variant = m_variants[i];
        // y is the row's centre. Counter rows are 54 apart, at 25, 79 and 133; menu rows are 64
        // apart, at 30, 94 and 158.
        const double y = i * (rowHeight + RowGap) + rowHeight / 2;
        auto* row = list->content().create<engine::Group>();
        row->setId("variantRow" + n);
        auto* background =
            row->append(m_menuMode ? sheets.Image("large/my-order-total-panel.png", 311, rowHeight)
                                   : sheets.Image("large/product-detail-item-backgd.png", 311, rowHeight));
        background->setPosition(centre, y);
        auto* label = text(*row, variant.title.value_or(variant.unit.value_or("")), Properties::regularFont,
                           14, centre - 140, y, 0);
        label->setId("variantLabel" + n);
        if (m_menuMode) {
            filterAdder::highlightWhilePressed(*background, [this, position] { pick(position); });
            continue;
        }
        auto* price = text(*row, fillZero(variant.price.value_or(0)) + "€", Properties::boldFont, 14,
                           centre + 35, y, 1);
        price->setId("variantPrice" + n);
        button(
            *row, "variantMinus" + n, "product-detail-del-btn.png",
            [this, position] { change(position, -1); }, centre + 62, y);
        // The counter opens at the quantity in the basket, found by title and by a product id
        // built from the position, which tells the variants of one product apart.
        m_rows[i].quantity = basketLines::basketQuantityOf(m_services.basket.basket(), m_productTitle,
                                                           basketLines::lineProductId(*m_product, position));
        m_rows[i].quantityText =
            text(*row, std::to_string(m_rows[i].quantity), Properties::boldFont, 16, centre + 97, y);
        m_rows[i].quantityText->setId("variantQty" + n);
        button(
            *row, "variantPlus" + n, "product-detail-add-btn.png", [this, position] { change(position, 1); },
            centre + 132, y);
    }
    const double contentHeight = m_variants.size() * (rowHeight + RowGap);
    // Scrolling is switched off when the counter rows fit: four rows need 4 * 54 = 216. In menu
    // mode it stays on whatever the height.
    list->setVerticalScrollDisabled(!m_menuMode && contentHeight <= list->height());
    // One variant not yet in the basket: the customer surely wants one.
    if (!m_menuMode && m_variants.size() == 1 && m_rows[0].quantity == 0)
        change(1, 1);
}

// Changes the row, the total and the pending line together so that they agree. The early return
// keeps a minus at 0 from lowering the total or recording a line.
void QuantitySelectionScene::change(std::size_t position, int delta)
{
    Row& row = m_rows[position - 1];
    if (delta < 0 && row.quantity == 0)
        return;
    const double price = roundToCents(m_variants[position - 1].price.value_or(0));
    row.quantity += delta;
    // Rounding after each step keeps binary fractions from adding up: 0.1 + 0.2 is slightly more
    // than 0.3 as a double. The floor at 0 covers a basket total lower than the variant's price,
    // such as 4.00 - 5.00.
    m_total = roundToCents(m_total + delta * price);
    if (m_total < 0)
        m_total = 0;
    row.quantityText->setText(std::to_string(row.quantity));
    showTotal();
    record(position);
}

// The line carries the row's full quantity, not the step, and replaces an earlier one with the
// same product_id. Three taps on plus from 0 therefore leave one line with quantity 3. Returning
// right after the move matters, as `line` is no longer usable.
void QuantitySelectionScene::record(std::size_t position)
{
    nlohmann::ordered_json line =
        basketLines::simpleProductLine(*m_product, position, m_subtitle, m_rows[position - 1].quantity);
    for (nlohmann::ordered_json& pending : m_pending)
        if (pending["product_id"] == line["product_id"]) {
            pending = std::move(line);
            return;
        }
    m_pending.push_back(std::move(line));
}

void QuantitySelectionScene::showTotal()
{
    // There is no total label in menu mode, hence the check.
    if (m_totalText)
        m_totalText->setText(basketLines::amountText(m_total));
}

void QuantitySelectionScene::order()
{
    if (!m_gate.isActive() || refuseWhileOrderOpen())
        return;
    bool sent = false;
    if (!m_pending.empty()) {
        // A row raised to 1 and taken back to 0 still has a pending line, which is skipped here.
        for (const nlohmann::ordered_json& line : m_pending)
            if (line["qty"].get<int>() > 0) {
                basketLines::sendToBasket(m_services.engine.runtime().events(), line);
                sent = true;
            }
        if (sent)
            confirmAddedToBasket();
    } else {
        // Nothing was changed on this visit. If the basket already holds the product, the button
        // just leaves the screen; otherwise the quantity error below is shown.
        sent = basketLines::basketHolds(m_services.basket.basket(), m_productTitle);
    }
    if (sent) {
        // What was sent is in the basket now; a second tap during the slide sends nothing more.
        m_pending.clear();
        m_gate.deactivate();
        if (m_gate.disarm())
            backToCategoryCard(screenTransitions::slideRightCustom);
        return;
    }
    // Nothing was sent and the screen stays, so the gate is made ready for another try.
    m_gate.rearm();
    showErrorCode(ErrorCodeMessage::orderOfQtyZero);
}

void QuantitySelectionScene::pick(std::size_t position)
{
    if (!m_gate.isActive())
        return;
    // Closed before the callback runs, so a second tap cannot report another row.
    m_gate.deactivate();
    if (m_callback)
        m_callback(engine::Record{{"selectedRow", static_cast<int>(position)}});
}

// Leaves without sending m_pending; changed quantities reach the basket through order() alone.
void QuantitySelectionScene::onBack()
{
    if (!m_gate.beginNavigation())
        return;
    backToCategoryCard(screenTransitions::slideRightCustom);
    m_gate.deactivate();
}

} // namespace velmora::app
