// SPDX-License-Identifier: MIT
#include "app/screens/history/HistoryScene.h"

#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/ui/ScreenTransitions.h"
#include "app/orders/OrdersContext.h"
#include "app/orders/order/OrderJson.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/screens/order/OrderTexts.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/TableView.h"

#include <cstdio>
#include <cstdlib>

namespace velmora::app {

namespace {
using json = nlohmann::ordered_json;

// Clear of the clock the row picture draws on its left.
constexpr double TextLeft = 52;
// ArrowRight and TotalRight are both measured leftwards from the right edge of the 311-wide row
// box. The arrow sits 293 from the box's left edge and the total ends at 271, which leaves 22
// between the two positions. Change them together, or a total can run under the arrow.
constexpr double ArrowRight = 18;
constexpr double TotalRight = 40;
constexpr double TextSize = 15;
constexpr double DetailSize = 12;
// This sets where the text block starts: drawRow puts its top half of this height above the row's
// middle. In a row of 84 the middle is 42 and the top 4, so the three lines are centred at 26, 48
// and 65.
constexpr double PictureHeight = 76;
// The three lines of a row, from its top: date and total, the answer, the period.
constexpr double FirstLine = 22;
constexpr double SecondLine = 44;
constexpr double ThirdLine = 61;

// Gives an empty string when the record is not an object, the field is absent or its value is not
// a string, so callers can test for empty instead of catching exceptions.
std::string textOf(const json& record, const char* field)
{
    // find is called on objects alone; other values take end(), and the is_object test below keeps
    // that iterator from being compared or dereferenced.
    const auto found = record.is_object() ? record.find(field) : record.end();
    return record.is_object() && found != record.end() && found->is_string() ? found->get<std::string>() : "";
}

// Accepts a code stored as an integer or as text, so 7 and "7" both give 7. Null, fractional
// numbers, other types and text without leading digits give 0.
int codeOf(const json& value)
{
    if (value.is_number_integer())
        return value.get<int>();
    return value.is_string() ? std::atoi(value.get<std::string>().c_str()) : 0;
}
} // namespace

HistoryScene::HistoryScene(ScreenServices services)
    : AppScreen(services, PreviousScreen::removed)
{
}

HistoryScene::~HistoryScene() = default;

// Takes the total as a number or as text: 12.5 and "12.5" both become "12.50 € ". Other types,
// null included, keep the starting 0 and show as "0.00 € ".
std::string HistoryScene::totalText(const json& total)
{
    double amount = 0;
    if (total.is_number())
        amount = total.get<double>();
    else if (total.is_string())
        amount = std::strtod(total.get<std::string>().c_str(), nullptr);
    char text[64];
    // snprintf is bounded by the buffer, so an absurdly large amount is cut at 63 characters
    // instead of overrunning it.
    std::snprintf(text, sizeof text, "%.2f", amount);
    return std::string(text) + " € ";
}

std::string HistoryScene::statusText(const json& order, const UiContext& ui)
{
    // The is_object test has to come first, because value() throws on JSON that is not an object.
    // A missing event_type arrives as null, which codeOf turns into 0.
    const bool newTime =
        order.is_object() && codeOf(order.value("event_type", json())) == eventType::otherPeriodAccepted;
    return ui.getText(newTime ? "historyConfirmed" : "historyAccepted");
}

// Joins two independent parts, either of which may be empty. An unknown delivery_type leaves the
// way blank and the period stands alone; without a period the way stands alone.
std::string HistoryScene::wayText(const json& order, const UiContext& ui)
{
    const std::string mode = textOf(order, "delivery_type");
    std::string text = mode == orderDialogType::take      ? ui.getText("takeAwayText")
                       : mode == orderDialogType::deliver ? ui.getText("Dlvry")
                                                          : std::string();
    const json data = order.is_object() ? order.value("data", json::object()) : json::object();
    const std::string period = orderTexts::periodText(textOf(data, "delivery_hour"));
    // The separator goes in when both parts have text, so a row neither starts nor ends with a
    // stray dot.
    if (!text.empty() && !period.empty())
        text += " · ";
    return text + period;
}

void HistoryScene::onCreate(const engine::Record&)
{
    // contains is tested before the list is read, since operator[] on a constant JSON value
    // requires the key to exist. If there is no history, or its list is not an array, m_orders
    // stays the empty array and the table gets no rows.
    if (const auto history = m_services.orders.history().returnHistory();
        history && history->contains("list") && (*history)["list"].is_array())
        m_orders = (*history)["list"];

    const Properties& p = m_services.app.properties();
    engine::TableView::Options options;
    options.left = p.x();
    options.top = p.y() + TopBar::Height;
    options.width = p.width();
    // The height runs from under the top bar to the bottom of the visible area, which comes to
    // p.height() minus the bar's height.
    options.height = p.y() + p.height() - options.top;
    options.noLines = true;
    options.backgroundColor = palette::Cream;
    options.onRowRender = [this](const engine::RowRenderEvent& event) {
        drawRow(event);
    };
    options.onRowTouch = [this](const engine::RowTouchEvent& event) {
        if (event.phase == engine::RowTouchPhase::Release || event.phase == engine::RowTouchPhase::Tap)
            open(event.index);
    };
    m_table = view().create<engine::TableView>(m_services.ui.stage(), std::move(options));
    m_table->setId("historyList");
    // Rows are inserted in the order of m_orders, one for one, so a row's index in the render and
    // touch events is also its order's index. An extra row, such as a heading, would shift both
    // drawRow and open.
    for (std::size_t i = 0; i < m_orders.size(); ++i) {
        engine::RowOptions row;
        row.height = RowHeight;
        row.rowColor = engine::Color::transparent();
        row.overColor = engine::Color::transparent();
        m_table->insertRow(std::move(row));
    }

    // The bar stays above the rows that scroll under it.
    TopBar bar(m_services.ui, view(), m_services.app.dataContext().getText("history"));
    bar.addBackButton([this] {
        if (m_gate.beginNavigation())
            slideTo(scenes(), sceneNames::homePage, screenTransitions::slideRightCustom);
    });
}

// Builds one row's content from its order. The row box is RowWidth wide and centred in the table's
// row: at a width of 360 the centre is 180 and the box starts at 24.5.
void HistoryScene::drawRow(const engine::RowRenderEvent& event)
{
    if (event.index >= m_orders.size())
        return;
    const json& order = m_orders[event.index];
    const json data = order.is_object() ? order.value("data", json::object()) : json::object();
    // Ids count from 1, so the first order's objects are "historyRow1", "historyDate1" and so on.
    const std::string number = std::to_string(event.index + 1);
    const double centre = event.width / 2;
    const double left = centre - RowWidth / 2;
    const double middle = event.height / 2;

    std::unique_ptr<engine::DisplayObject> background =
        m_services.ui.imageSheetHelper().Image("order_history_entry_bg.png");
    background->setId("historyRow" + number);
    background->setPosition(centre, middle);
    event.row.append(std::move(background));

    const engine::FontRegistry& fonts = m_services.ui.fonts();
    const std::string date = data.is_object() && data.value("history_date", json()).is_string()
                                 ? data["history_date"].get<std::string>()
                                 : std::string();
    const double top = middle - PictureHeight / 2;
    // Places one text, vertically centred on y, which counts from the top of the picture area. An
    // anchorX of 0 makes x the left end of the text and 1 makes it the right end. The captures are
    // references to locals, so the helper must not be kept beyond this call.
    const auto line = [&](const std::string& text, const char* id, const std::string& font, double size,
                          engine::Color colour, double anchorX, double x, double y) {
        auto* shown = event.row.create<engine::Text>(fonts, text, font, size);
        shown->setId(id + number);
        shown->setFillColor(colour);
        shown->setAnchor(anchorX, 0.5);
        shown->setPosition(x, top + y);
    };
    const double textX = left + TextLeft;
    line(date, "historyDate", Properties::regularFont, TextSize, palette::Ink, 0, textX, FirstLine);
    // Anchored at its right end, so longer amounts grow towards the date and the right edges line
    // up from row to row.
    line(totalText(data.value("total", json())), "historyTotal", Properties::boldFont, TextSize,
         palette::Tomato, 1, left + RowWidth - TotalRight, FirstLine);
    line(statusText(order, m_services.ui), "historyStatus", Properties::boldFont, DetailSize, palette::Ink, 0,
         textX, SecondLine);
    line(wayText(order, m_services.ui), "historyWay", Properties::regularFont, DetailSize, palette::Muted, 0,
         textX, ThirdLine);

    std::unique_ptr<engine::DisplayObject> arrow = m_services.ui.imageSheetHelper().Image("arrow-detail.png");
    arrow->setPosition(left + RowWidth - ArrowRight, middle);
    event.row.append(std::move(arrow));
}

// The gate is consulted twice: here to drop touches on a screen that is already inactive, and
// again in the deferred step, because another navigation may have begun in between.
void HistoryScene::open(std::size_t index)
{
    if (index >= m_orders.size() || !m_gate.isActive())
        return;
    afterThisFrame(*this, m_services.engine.runtime(), [this, index] {
        if (!m_gate.beginNavigation())
            return;
        // The basket is replaced after beginNavigation has agreed, so a refused navigation leaves
        // it untouched, and before the slide starts, so the order screen opens on the past order's
        // lines.
        m_services.basket.showPastOrder(orderJson::fromJson(m_orders[index]).lines);
        engine::Record params;
        params.set(catalogParams::type, std::string("viewer"));
        params.set(catalogParams::name, std::string(sceneNames::categoriesCardScene));
        params.set(catalogParams::options, std::string("history"));
        slideTo(scenes(), sceneNames::orderSceneHistory, screenTransitions::slideLeftCustom,
                std::move(params));
    });
}

} // namespace velmora::app
