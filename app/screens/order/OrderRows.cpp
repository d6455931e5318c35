// SPDX-License-Identifier: MIT
#include "app/screens/order/OrderRows.h"

#include "app/ui/Palette.h"
#include "app/core/text/StringHelper.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/EngineTextMeasurer.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UI.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>

namespace velmora::app {

namespace {
// Draws the basket as a scrolling list of rows, one per order entry, and offers the buttons and
// the total panel that go with it. The constructor stacks the rows from top to bottom: addRow()
// gets a top edge and returns the bottom edge, from which the next row starts. A row's height
// follows from the lines detailLines() gives for its entry, so they are measured before anything
// is placed. m_rows keeps the quantity and total texts of each position, which lets refreshRow()
// change them without building the list again.
constexpr double RowWidth = 311;
// The row pictures at their own height; a taller row stretches them, and their title band with them.
constexpr double SimpleRowHeight = 118;
// Used for pizzas and menus, whose detail lines need more room than the single line of other
// items.
constexpr double PizzaRowHeight = 150;
constexpr double TitleBandHeight = 34;
constexpr double RowGap = 6;
// The height left blank for an entry that is not of type "order", for which no row is drawn.
constexpr double PanelRowHeight = 20;
// The least height of a detail line, so an empty one still keeps its place in the row.
constexpr double LineHeight = 15;
constexpr double BandGap = 6;
// Holds the quantity, its label and the line total: the quantity's middle is 22 above the row's
// bottom and the label's another 22 higher, which leaves 14 above that.
constexpr double BottomBand = 58;
// The labelled buttons' pictures (44 high): the icon ends 42 from the left, the round end takes 14
// on the right, and the lip under the face puts its middle 1.5 above the picture's.
constexpr double LabelLeft = 42;
constexpr double LabelRight = 14;
constexpr double LabelRise = -1.5;
constexpr double LabelSize = 14;
constexpr double MinLabelSize = 10;
constexpr double TextInset = 12;
// Clear of the delete button at the right of the title band.
constexpr double TitleWidth = RowWidth - TextInset - 48;
constexpr double DetailWidth = RowWidth - 2 * TextInset;
constexpr double DetailSize = 11;
constexpr engine::Color Ink = palette::Ink;

// Gives an empty text for a missing field and for any value that is neither text nor number, such
// as null or a list, so callers can show the result as it is.
std::string textField(const nlohmann::ordered_json& record, const char* name)
{
    const auto found = record.find(name);
    if (found == record.end())
        return "";
    if (found->is_string())
        return found->get<std::string>();
    return found->is_number() ? orderTexts::amountAsGiven(*found) : "";
}

// A menu's pizza carries its components list (and its dough); no other item does.
bool isPizzaItem(const nlohmann::ordered_json& item)
{
    return item.contains("removed_components") || item.contains("dough");
}

// Adds no line for an empty list, unlike the pizza profile in detailLines(), which keeps both. The
// item must be an object, since value() throws on other JSON types; detailLines() skips the rest
// beforehand.
void addIngredientLines(std::vector<std::string>& lines, const nlohmann::ordered_json& item,
                        const orderTexts::IngredientWords& words)
{
    const orderTexts::IngredientLines ingredients =
        orderTexts::ingredientLines(item.value("removed_components", nlohmann::ordered_json::array()));
    for (const std::string* line : {&ingredients.removed, &ingredients.added})
        if (!line->empty())
            lines.push_back(orderTexts::readableIngredients(*line, words));
}
} // namespace

// Positions count from 1 and follow the basket's order, entries without a drawn row included. They
// name the rows in ids, button actions and refreshRow().
OrderRows::OrderRows(UiContext& ui, engine::Group& parent, double top, double bottom,
                     const std::vector<OrderLine>& basket, Actions actions)
    : m_ui(ui)
    , m_actions(std::move(actions))
{
    const Properties& p = ui.properties();
    engine::ScrollView::Options options;
    options.left = p.x();
    options.top = top;
    options.width = p.width();
    options.height = std::max(0.0, bottom - top);
    options.backgroundColor = engine::Color::transparent();
    options.horizontalScrollDisabled = true;
    options.bounce = false;
    m_list = parent.create<engine::ScrollView>(ui.stage(), options);
    m_list->setId("orderRows");
    double y = RowGap;
    std::size_t position = 0;
    for (const OrderLine& line : basket)
        y = addRow(++position, line.entry(), y) + RowGap;
    // y is the bottom of the last row plus a gap: a single row 118 high gives 6 + 118 + 6 = 130. A
    // list that fits its height does not scroll.
    m_list->setVerticalScrollDisabled(y <= options.height);
}

// A pizza gives exactly four lines, blank where nothing was removed or added; a menu gives one
// line for a plain item and two to four for a pizza; any other profile gives one. The entry must
// be an object, since value() throws on other JSON types.
std::vector<std::string> OrderRows::detailLines(UiContext& ui, const json& entry)
{
    std::vector<std::string> lines;
    const std::string profile = entry.value("profile", "");
    if (profile == "pizza") {
        const orderTexts::IngredientLines ingredients =
            orderTexts::ingredientLines(entry.value("removed_components", json::array()));
        const auto words = orderTexts::IngredientWords::of(ui);
        lines.push_back(orderTexts::readableIngredients(ingredients.removed, words));
        lines.push_back(orderTexts::readableIngredients(ingredients.added, words));
        // The colon as the language writes it: French puts a blank before it.
        const std::string colon = ui.getText("labelColon");
        lines.push_back(ui.getText("doughLabelText") + colon + textField(entry, "dough"));
        lines.push_back(ui.getText("sizeLabelText") + colon + textField(entry, "unit"));
    } else if (profile == "menu") {
        // Anything but a list gives no lines at all, and the row then shows only its title,
        // quantity and total.
        const json items = entry.value("detailItems", json::array());
        if (items.is_array())
            for (const json& item : items) {
                if (!item.is_object())
                    continue;
                const std::string line =
                    textField(item, "type") + ui.getText("labelColon") + textField(item, "name");
                if (!isPizzaItem(item)) {
                    const std::string unit =
                        item.contains("unit") ? textField(item, "unit") : ui.getText("missingUnitText");
                    lines.push_back(line + " (" + unit + ")");
                    continue;
                }
                // A pizza's unit is only the word "unit": its size is on the next line.
                lines.push_back(line);
                // Size and dough, then the removals and the supplements as the pizza's own row shows them.
                lines.push_back(textField(item, "specialAdd"));
                addIngredientLines(lines, item, orderTexts::IngredientWords::of(ui));
            }
    } else {
        const std::string variant = textField(entry, "variantLabel");
        // The variant's label wins; the unit stands in when the label is missing or empty.
        lines.push_back(variant.empty() ? textField(entry, "unit") : variant);
    }
    return lines;
}

double OrderRows::addRow(std::size_t position, const json& entry, double top)
{
    // Added before the early return, so that position - 1 is the right index even after an entry
    // without a row; its pointers stay null and refreshRow() passes it by.
    m_rows.push_back({});
    if (!entry.is_object() || entry.value("type", "") != "order")
        return top + PanelRowHeight;

    const Properties& p = m_ui.properties();
    const UI ui(m_ui);
    const EngineTextMeasurer measurer(m_ui.fonts());
    const std::string n = std::to_string(position);
    const std::string profile = entry.value("profile", "");
    const bool large = profile == "pizza" || profile == "menu";
    const double pictureHeight = large ? PizzaRowHeight : SimpleRowHeight;
    // Counted from the list's own left edge, which is already at p.x(); addTotalPanel() is outside
    // the list and uses p.centerX() instead.
    const double centre = p.width() / 2;
    const double left = centre - RowWidth / 2;
    const double right = centre + RowWidth / 2;

    auto* row = m_list->content().create<engine::Group>();
    row->setId("orderRow" + n);
    auto* background = row->append(m_ui.imageSheetHelper().Image(
        large ? "large/my-order-item-pizza-backgd.png" : "large/my-order-item-backgd.png", RowWidth,
        pictureHeight));

    // The detail lines wrap to the row's width; the row grows to hold them, below its title band.
    std::vector<engine::Text*> details;
    double detailsHeight = 0;
    // The first pass makes the lines at y = 0 only to learn their wrapped heights; where they go
    // depends on the title band, which depends on the sum of these heights.
    for (const std::string& shown : detailLines(m_ui, entry)) {
        auto* line = static_cast<engine::Text*>(
            row->append(ui.getTxt(shown, left + TextInset, 0, 0, 0, DetailWidth, 0, "left", Ink,
                                  Properties::regularFont, DetailSize)));
        line->setId("orderRowLine" + n + "_" + std::to_string(details.size() + 1));
        details.push_back(line);
        detailsHeight += std::max(LineHeight, line->height());
    }
    // The band stretches with the picture: a row of height h has a band of TitleBandHeight * h / picture.
    const double bandShare = TitleBandHeight / pictureHeight;
    // Solves height = band + gap + details + bottom, with the band itself a share of the height.
    // Four pizza lines of 15 give (6 + 60 + 58) / (1 - 34 / 150), about 160.3, with a band of
    // about 36.3. One line in a simple row needs only about 111, so the picture's 118 stands.
    const double height = std::max(pictureHeight, (BandGap + detailsHeight + BottomBand) / (1 - bandShare));
    const double band = bandShare * height;
    background->setSize(RowWidth, height);
    background->setPosition(centre, top + height / 2);
    double lineTop = top + band + BandGap;
    for (engine::Text* line : details) {
        line->setPosition(left + TextInset, lineTop);
        // Must advance by the same amount as the measuring pass, or the lines run into the
        // quantity below.
        lineTop += std::max(LineHeight, line->height());
    }

    // The title is fitted to TitleWidth with the same font and size it is drawn in; change them
    // together.
    auto* title = row->append(
        ui.getTxt(stringHelper::newTextConstrained(textField(entry, "title"), TitleWidth,
                                                   Properties::boldFont, 14, measurer),
                  left + TextInset, top + band / 2, 0, 0.5, 0, 0, "left", Ink, Properties::boldFont, 14));
    title->setId("orderRowTitle" + n);

    // The quantity and the line total along the bottom.
    const double column = left + 150;
    const double quantityY = top + height - 22;
    row->append(ui.getTxt(m_ui.getText("qteLabel"), column, quantityY - 22, 0.5, 0.5, 0, 0, "center", Ink,
                          Properties::regularFont, 11))
        ->setId("orderRowQtyLabel" + n);
    auto* quantity =
        static_cast<engine::Text*>(row->append(ui.getTxt(textField(entry, "qty"), column, quantityY, 0.5, 0.5,
                                                         0, 0, "center", Ink, Properties::boldFont, 15)));
    quantity->setId("orderRowQty" + n);
    // Shows 0 as money when numberOf() gets no number from the entry's total.
    auto* total = static_cast<engine::Text*>(row->append(
        ui.getTxt(orderTexts::moneyText(orderTexts::numberOf(entry.value("total", json())).value_or(0)),
                  right - 12, quantityY, 1, 0.5, 0, 0, "right", Ink, Properties::boldFont, 14)));
    total->setId("orderRowTotal" + n);
    // The texts belong to the row's group, so these pointers hold only as long as the row does.
    m_rows.back() = {quantity, total};

    // Asked once for each row while it is built: a later change of the answer neither adds nor
    // removes buttons.
    if (m_actions.editable()) {
        const auto button = [&](const char* id, const char* picture, const RowAction& action, double x,
                                double y) {
            // Each button keeps its own copy of the action and the position the row was built
            // with. Nothing here renumbers rows, so a basket that gains or loses an entry needs a
            // newly built list. An empty action makes the press do nothing.
            addButton(m_ui, *row, id + n, picture, x, y, [action, position] {
                if (action)
                    action(position);
            });
        };
        button("orderRowDelete", "my-order-item-del-btn.png", m_actions.remove, right - 22, top + band / 2);
        button("orderRowDecrement", "my-order-item-dec-btn.png", m_actions.decrement, column - 34, quantityY);
        button("orderRowIncrement", "my-order-item-add-btn.png", m_actions.increment, column + 34, quantityY);
    }
    return top + height;
}

// The same picture serves both states, so switching the button to inactive does not change its
// picture. The parent owns the button; the pointer returned is for the caller's use only.
SimpleButton* OrderRows::addButton(UiContext& ui, engine::Group& parent, const std::string& id,
                                   const std::string& picture, double x, double y,
                                   std::function<void()> pressed)
{
    SimpleButton::Options options;
    options.active = picture;
    options.inactive = picture;
    options.callback = std::move(pressed);
    auto* button = parent.create<SimpleButton>(ui, std::move(options));
    button->setId(id);
    button->setPosition(x, y);
    return button;
}

SimpleButton* OrderRows::addLabelledButton(UiContext& ui, engine::Group& parent, const std::string& id,
                                           const std::string& picture, const std::string& label, double x,
                                           double y, std::function<void()> pressed)
{
    SimpleButton* button = addButton(ui, parent, id, picture, x, y, std::move(pressed));
    // The label's room: right of the icon the picture draws on its left, clear of the round end.
    const double width = button->contentBounds().width;
    const double room = width - LabelLeft - LabelRight;
    auto* text = button->create<engine::Text>(ui.fonts(), label, Properties::boldFont, LabelSize);
    text->setId(id + "Label");
    text->setFillColor(palette::White);
    // Tries 14, then 13 down to 10, and stops at the first size that fits. At 10 the label stays
    // as it is, even if it is still too wide.
    for (double size = LabelSize; text->width() > room && size > MinLabelSize;)
        text->setFont(ui.fonts(), Properties::boldFont, --size);
    // The button's x = 0 is its middle. For a picture 200 wide the room is 144 and the label's
    // middle is at -100 + 42 + 72 = 14; it is 14 at any width, half the difference between
    // LabelLeft and LabelRight.
    text->setPosition(-width / 2 + LabelLeft + room / 2, LabelRise);
    return button;
}

engine::Text* OrderRows::addTotalPanel(UiContext& ui, engine::Group& parent, double y,
                                       const orderTexts::AmountToPay& amount)
{
    const Properties& p = ui.properties();
    const UI factory(ui);
    auto* panel = parent.create<engine::Group>();
    panel->setId("orderTotalPanel");
    auto* picture = panel->append(ui.imageSheetHelper().Image("my-order-total-panel.png"));
    picture->setPosition(p.centerX(), y);
    const double left = p.centerX() - RowWidth / 2 + 16;
    const bool surcharged = amount.surcharge > 0;
    panel->append(factory.getTxt(ui.getText("orderPrizeText"), left, surcharged ? y - 8 : y, 0, 0.5, 0, 0,
                                 "left", Ink, Properties::boldFont, 15));
    addSurchargeLine(ui, *panel, "orderSurcharge", left, y + 11, amount);
    auto* total = static_cast<engine::Text*>(
        panel->append(factory.getTxt(orderTexts::moneyText(amount.total), p.centerX() + RowWidth / 2 - 16, y,
                                     1, 0.5, 0, 0, "right", Ink, Properties::boldFont, 16)));
    total->setId("orderTotal");
    return total;
}

void OrderRows::addSurchargeLine(UiContext& ui, engine::Group& parent, const std::string& id, double x,
                                 double y, const orderTexts::AmountToPay& amount)
{
    // The check is here, so callers can pass any amount and get no line when there is nothing to
    // add.
    if (amount.surcharge <= 0)
        return;
    const UI factory(ui);
    parent
        .append(factory.getTxt(ui.getText("DlvryExtra") + " " + orderTexts::moneyText(amount.surcharge), x, y,
                               0, 0.5, 0, 0, "left", palette::Muted, Properties::regularFont, 10))
        ->setId(id);
}

// Changes only the quantity and the total; title, detail lines and row height stay as built.
void OrderRows::refreshRow(std::size_t position, const OrderLine& line)
{
    const json& entry = line.entry();
    // Position 0 must be turned away before the subtraction, which would wrap round for an
    // unsigned number. A null quantity marks an entry that has no row.
    if (position == 0 || position > m_rows.size() || !m_rows[position - 1].quantity)
        return;
    m_rows[position - 1].quantity->setText(textField(entry, "qty"));
    m_rows[position - 1].total->setText(
        orderTexts::moneyText(orderTexts::numberOf(entry.value("total", json())).value_or(0)));
}

} // namespace velmora::app
