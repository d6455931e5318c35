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
// Turns a basket's JSON into a scrolling column of rows and keeps the few text objects that change
// later. The constructor walks the entries and lets addRow() place each one, passing the bottom of
// one row on as the start of the next; detailLines() supplies the text that decides a row's
// height. Each basket entry, drawn or not, takes one slot in m_rows, so the 1-based position
// handed to the button actions is the same one refreshRow() expects. The static helpers draw
// buttons and the total panel without needing a list.
constexpr double RowWidth = 311;
constexpr double SimpleRowHeight = 118;
constexpr double PizzaRowHeight = 150;
constexpr double RowGap = 6;
constexpr double PanelRowHeight = 20;
constexpr double LineHeight = 15;
constexpr double DetailsTop = 40;
constexpr double BottomBand = 58;
constexpr double TextWidth = 185;
constexpr engine::Color Ink = palette::Ink;

// Reads a field leniently: strings come back as they are, numbers through amountAsGiven(), and a
// missing field or any other type, such as null, gives an empty string.
std::string textField(const nlohmann::ordered_json& record, const char* name)
{
    const auto found = record.find(name);
    if (found == record.end())
        return "";
    if (found->is_string())
        return found->get<std::string>();
    return found->is_number() ? orderTexts::amountAsGiven(*found) : "";
}

// Skips fragments that are not strings and puts the separator only between kept ones: ["ham", 3,
// "corn"] with ", " gives "ham, corn". Anything but an array gives an empty string.
std::string joinedWith(const nlohmann::ordered_json& fragments, const std::string& separator)
{
    std::string joined;
    if (!fragments.is_array())
        return joined;
    for (const auto& fragment : fragments)
        if (fragment.is_string())
            joined += (joined.empty() ? "" : separator) + fragment.get<std::string>();
    return joined;
}
} // namespace

OrderRows::OrderRows(UiContext& ui, engine::Group& parent, double top, double bottom, const json& basket,
                     Actions actions)
    : m_ui(ui)
    , m_actions(std::move(actions))
{
    const Properties& p = ui.properties();
    engine::ScrollView::Options options;
    options.left = p.x();
    options.top = top;
    options.width = p.width();
    // Clamped so that a bottom above the top gives an empty list rather than a negative height.
    options.height = std::max(0.0, bottom - top);
    options.backgroundColor = engine::Color::transparent();
    options.horizontalScrollDisabled = true;
    options.bounce = false;
    m_list = parent.create<engine::ScrollView>(ui.stage(), options);
    m_list->setId("orderRows");
    // Running y of the next row, with a gap before the first and after each one. A basket of one
    // simple product ends at 6 + 118 + 6 = 130.
    double y = RowGap;
    std::size_t position = 0;
    // The position is raised for every entry, including those that draw nothing, so it stays the
    // entry's place in the basket.
    if (basket.is_array())
        for (const json& entry : basket)
            y = addRow(++position, entry, y) + RowGap;
    // y now includes the last gap; scrolling is needed only when that total exceeds the list's
    // height.
    m_list->setVerticalScrollDisabled(y <= options.height);
}

// The entry must be a JSON object, since value() throws on other types; addRow() checks this
// before calling. The number of lines feeds the row's height, so a line added here makes the row
// taller once the minimum is passed.
std::vector<std::string> OrderRows::detailLines(UiContext& ui, const json& entry)
{
    std::vector<std::string> lines;
    const std::string profile = entry.value("profile", "");
    if (profile == "pizza") {
        const orderTexts::IngredientLines ingredients =
            orderTexts::ingredientLines(entry.value("removed_components", json::array()));
        // Both ingredient lines are added even when empty, so a pizza has four lines in every case
        // and dough and size keep their places.
        lines.push_back(ingredients.removed);
        lines.push_back(ingredients.added);
        lines.push_back(ui.getText("doughLabelText") + ": " + textField(entry, "dough"));
        lines.push_back(ui.getText("sizeLabelText") + ": " + textField(entry, "unit"));
    } else if (profile == "menu") {
        const json items = entry.value("detailItems", json::array());
        if (items.is_array())
            for (const json& item : items) {
                if (!item.is_object())
                    continue;
                // Only an absent unit field brings the replacement text; one that is present but
                // null reads as empty.
                const std::string unit =
                    item.contains("unit") ? textField(item, "unit") : ui.getText("missingUnitText");
                lines.push_back(textField(item, "type") + ": " + textField(item, "name") + " (" + unit + ")");
                // The literal unit "unit" marks an item whose specialAdd text gets a line of its
                // own, empty if the field is missing.
                if (unit == "unit")
                    lines.push_back(textField(item, "specialAdd"));
                const json removed = item.value("removed_components", json::array());
                // Menu items say "pizzas" in their type, while a whole entry says "pizza" in its
                // profile; the two must not be mixed up.
                if (textField(item, "type") == "pizzas" && removed.is_array() && !removed.empty())
                    lines.push_back(ui.getText("removedLabelText") + ": " + joinedWith(removed, ", "));
            }
    } else {
        // Every other profile, including none, gives exactly one line: the variant, or the unit
        // when there is no variant.
        const std::string variant = textField(entry, "variantLabel");
        lines.push_back(variant.empty() ? textField(entry, "unit") : variant);
    }
    return lines;
}

// Returns the y of the row's lower edge, to which the constructor adds the gap.
double OrderRows::addRow(std::size_t position, const json& entry, double top)
{
    // The slot is added before the early return, so an entry without a drawn row still counts. Its
    // null pointers tell refreshRow() to leave it alone.
    m_rows.push_back({});
    if (!entry.is_object() || entry.value("type", "") != "order")
        return top + PanelRowHeight;

    const Properties& p = m_ui.properties();
    const UI ui(m_ui);
    const EngineTextMeasurer measurer(m_ui.fonts());
    const std::string n = std::to_string(position);
    const std::string profile = entry.value("profile", "");
    const std::vector<std::string> lines = detailLines(m_ui, entry);
    // The fixed heights are minimums. A pizza's four lines need 40 + 4 * 15 + 58 = 158 and so
    // exceed 150, while the single line of a simple product needs 113 and stays at 118.
    const double height =
        std::max(profile == "simple-product" || profile.empty() ? SimpleRowHeight : PizzaRowHeight,
                 DetailsTop + LineHeight * static_cast<double>(lines.size()) + BottomBand);
    // Measured inside the list, which itself begins at p.x(); addTotalPanel() draws in the parent
    // and uses centerX() instead.
    const double centre = p.width() / 2;
    const double left = centre - RowWidth / 2;
    const double right = centre + RowWidth / 2;

    auto* row = m_list->content().create<engine::Group>();
    row->setId("orderRow" + n);
    auto* background = row->append(m_ui.imageSheetHelper().Image(profile == "pizza" || profile == "menu"
                                                                     ? "large/my-order-item-pizza-backgd.png"
                                                                     : "large/my-order-item-backgd.png",
                                                                 RowWidth, height));
    background->setPosition(centre, top + height / 2);

    // Texts are fitted to 185 before they are made. Starting at left + 12 they end by left + 197,
    // clear of the delete button at left + 289. The font and size given here must match those of
    // the text drawn, or the measure is wrong.
    const auto fitted = [&](const std::string& text, const char* font, double size) {
        return stringHelper::newTextConstrained(text, TextWidth, font, size, measurer);
    };
    auto* title =
        row->append(ui.getTxt(fitted(textField(entry, "title"), Properties::boldFont, 14), left + 12,
                              top + 18, 0, 0.5, 0, 0, "left", Ink, Properties::boldFont, 14));
    title->setId("orderRowTitle" + n);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto* line = row->append(ui.getTxt(fitted(lines[k], Properties::regularFont, 11), left + 12,
                                           top + DetailsTop + LineHeight * static_cast<double>(k), 0, 0.5, 0,
                                           0, "left", Ink, Properties::regularFont, 11));
        line->setId("orderRowLine" + n + "_" + std::to_string(k + 1));
    }

    // Title and removal along the top, the details below, the quantity and line total along the bottom.
    const double column = left + 150;
    // Counted from the bottom edge, so quantity, total and their buttons stay in the bottom band
    // however many detail lines there are.
    const double quantityY = top + height - 22;
    row->append(ui.getTxt(m_ui.getText("qteLabel"), column, quantityY - 22, 0.5, 0.5, 0, 0, "center", Ink,
                          Properties::regularFont, 11));
    auto* quantity =
        static_cast<engine::Text*>(row->append(ui.getTxt(textField(entry, "qty"), column, quantityY, 0.5, 0.5,
                                                         0, 0, "center", Ink, Properties::boldFont, 15)));
    quantity->setId("orderRowQty" + n);
    // A total that is missing or cannot be read as a number is shown as zero money; refreshRow()
    // uses the same rule.
    auto* total = static_cast<engine::Text*>(row->append(
        ui.getTxt(orderTexts::moneyText(orderTexts::numberOf(entry.value("total", json())).value_or(0)),
                  right - 12, quantityY, 1, 0.5, 0, 0, "right", Ink, Properties::boldFont, 14)));
    total->setId("orderRowTotal" + n);
    // Fills the slot added at the top. The row's group owns both texts, so these pointers are good
    // only as long as the row exists.
    m_rows.back() = {quantity, total};

    // One action is enough to bring all three buttons; a button whose action is empty does nothing
    // when pressed.
    if (m_actions.editable()) {
        const auto button = [&](const char* id, const char* picture, const RowAction& action, double x,
                                double y) {
            // The action and position are captured by value, because the callback runs long after
            // this call has returned.
            addButton(m_ui, *row, id + n, picture, x, y, [action, position] {
                if (action)
                    action(position);
            });
        };
        button("orderRowDelete", "my-order-item-del-btn.png", m_actions.remove, right - 22, top + 20);
        button("orderRowDecrement", "my-order-item-dec-btn.png", m_actions.decrement, column - 34, quantityY);
        button("orderRowIncrement", "my-order-item-add-btn.png", m_actions.increment, column + 34, quantityY);
    }
    return top + height;
}

SimpleButton* OrderRows::addButton(UiContext& ui, engine::Group& parent, const std::string& id,
                                   const std::string& picture, double x, double y,
                                   std::function<void()> pressed)
{
    SimpleButton::Options options;
    // The same picture serves both states, so the button looks no different when inactive.
    options.active = picture;
    options.inactive = picture;
    options.callback = std::move(pressed);
    auto* button = parent.create<SimpleButton>(ui, std::move(options));
    button->setId(id);
    button->setPosition(x, y);
    return button;
}

engine::Text* OrderRows::addTotalPanel(UiContext& ui, engine::Group& parent, double y, double amount,
                                       double height)
{
    const Properties& p = ui.properties();
    const UI factory(ui);
    auto* panel = parent.create<engine::Group>();
    panel->setId("orderTotalPanel");
    auto* picture = panel->append(ui.imageSheetHelper().Image("my-order-total-panel.png"));
    picture->setPosition(p.centerX(), y);
    // Only the picture is stretched, and only vertically: a height of 75 gives a scale of 1.5. The
    // texts are its siblings in the group and keep their size.
    picture->setScale(1, height / TotalPanelHeight);
    panel->append(factory.getTxt(ui.getText("orderPrizeText"), p.centerX() - RowWidth / 2 + 16, y, 0, 0.5, 0,
                                 0, "left", Ink, Properties::boldFont, 15));
    // The caller gets the amount's text back so that it can change it later; the panel group owns
    // it.
    auto* total = static_cast<engine::Text*>(
        panel->append(factory.getTxt(orderTexts::moneyText(amount), p.centerX() + RowWidth / 2 - 16, y, 1,
                                     0.5, 0, 0, "right", Ink, Properties::boldFont, 16)));
    total->setId("orderTotal");
    return total;
}

void OrderRows::refreshRow(std::size_t position, const json& entry)
{
    // Ignores position 0, which would wrap around in the subtraction, positions past the end, and
    // entries that have no drawn row. Past this check the entry must be an object, as value()
    // throws otherwise.
    if (position == 0 || position > m_rows.size() || !m_rows[position - 1].quantity)
        return;
    // Only quantity and total are replaced; title, detail lines and row height stay as they were
    // built, so a change to those needs a new list.
    m_rows[position - 1].quantity->setText(textField(entry, "qty"));
    m_rows[position - 1].total->setText(
        orderTexts::moneyText(orderTexts::numberOf(entry.value("total", json())).value_or(0)));
}

} // namespace velmora::app
