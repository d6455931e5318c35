// SPDX-License-Identifier: MIT
#include "app/screens/compose/DialogSelectCategory.h"

#include "app/content/catalog/Catalog.h"
#include "app/content/catalog/ShopText.h"
#include "app/screens/compose/DimmedPanel.h"
#include "app/screens/compose/VerticalList.h"
#include "app/ui/FilterAdder.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/ObjectRef.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

namespace {
// Asks the user to pick one row from a JSON list and reports the row's position through a
// callback. The constructor builds the hidden view once; getInstance then refills title, rows and
// callbacks and raises it. A row touch goes through choose and the back button through back; both
// take their callback out, call hide and only then invoke it. The view lives in the parent's
// display tree, while the object keeps plain pointers into it.
constexpr double PanelWidth = 300;
constexpr double PanelHeight = 340;
constexpr double ListTop = -110;
constexpr double ListHeight = 220;
constexpr double RowWidth = 260;
constexpr double RowHeight = 46;
constexpr double RowGap = 6;
// The cell picture's left band, as a share of its width: the text sits on the white part.
constexpr double CellBand = 0.28;

// Returns a reference, so the empty fallback is a static that outlives the call. Input that is not
// an object, or has no usable list, gives zero rows.
const nlohmann::ordered_json& rowsOf(const nlohmann::ordered_json& data)
{
    static const nlohmann::ordered_json none = nlohmann::ordered_json::array();
    if (!data.is_object())
        return none;
    // The presence of the field decides, not its content: an empty or malformed selectedVariant
    // gives no rows and does not fall back to categories. With [[a, b], [c]] the rows are a and b.
    if (const auto variants = data.find("selectedVariant"); variants != data.end())
        return variants->is_array() && !variants->empty() && (*variants)[0].is_array() ? (*variants)[0]
                                                                                       : none;
    const auto categories = data.find("categories");
    return categories != data.end() && categories->is_array() ? *categories : none;
}
} // namespace

DialogSelectCategory::DialogSelectCategory(UiContext& ui, const Catalog& catalog, engine::Group& parent,
                                           const std::string& language)
    : m_ui(ui)
    , m_catalog(catalog)
    , m_language(language)
{
    const Properties& p = ui.properties();
    const DimmedPanel frame = DimmedPanel::create(
        ui, parent, "dialogSelectCategory", "large/order-other-period-backgd.png", PanelWidth, PanelHeight);
    m_view = frame.view;
    m_title = frame.panel->create<engine::Text>(ui.fonts(), "", Properties::boldFont, 17);
    m_title->setId("selectCategoryTitle");
    m_title->setFillColor(palette::Ink);
    m_title->setPosition(0, -138);

    // The list is placed in the view, not the panel, so its position is in screen coordinates: the
    // panel's centre plus an offset. The title and button use offsets from the panel's origin.
    m_list = createVerticalList(ui.stage(), *m_view, p.centerX() - PanelWidth / 2, p.centerY() + ListTop,
                                PanelWidth, ListHeight);
    m_list->setId("selectCategoryList");

    SimpleButton::Options backOptions;
    backOptions.active = ui.getText("back-button.png");
    backOptions.inactive = backOptions.active;
    backOptions.callback = std::function<void()>([this] { back(); });
    auto* backButton = frame.panel->create<SimpleButton>(ui, std::move(backOptions));
    backButton->setId("selectCategoryBack");
    backButton->setPosition(0, PanelHeight / 2 - 32);
    // Stays hidden until getInstance has filled it.
    m_view->setVisible(false);
}

DialogSelectCategory::~DialogSelectCategory()
{
    // The back button and the rows hold callbacks that capture this object, so the view must not
    // outlive it.
    m_view->removeSelf();
}

void DialogSelectCategory::getInstance(const nlohmann::ordered_json& data, Callback callback,
                                       std::function<void()> backcallback, bool listSelected)
{
    m_callback = std::move(callback);
    m_backcallback = std::move(backcallback);
    // The title field only picks the heading; which rows appear is decided separately in rowsOf.
    const bool categories = data.is_object() && data.contains("title");
    m_title->setText(m_ui.getText(categories ? "selectCategory" : "selectVariant"));
    rebuildRows(data, listSelected);
    showOnTop(*m_view);
}

std::string DialogSelectCategory::rowText(const nlohmann::ordered_json& element, bool listSelected) const
{
    // Falls through from the most specific text to the plainest. A title that cannot be read as
    // text does not end the search, and an element with neither title nor id yields an empty
    // label.
    if (!element.is_object())
        return {};
    if (listSelected && element.contains("title"))
        if (const auto title = element["title"].is_object() ? localText(element["title"], m_language)
                                                            : idText(element["title"]))
            return *title;
    const std::string id = idText(element.value("id", nlohmann::ordered_json())).value_or("");
    if (element.contains("products"))
        if (const CategoryPtr category = m_catalog.category(id))
            return category->title;
    return id;
}

void DialogSelectCategory::rebuildRows(const nlohmann::ordered_json& data, bool listSelected)
{
    engine::Group& content = m_list->content();
    content.clear();
    // The list object is reused between openings, so the scroll offset left by the previous one
    // has to be reset.
    m_list->scrollToPosition(std::nullopt, 0, 0);
    const nlohmann::ordered_json& rows = rowsOf(data);
    const double centre = PanelWidth / 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int position = static_cast<int>(i + 1);
        const std::string n = std::to_string(position);
        // Row centres are 52 apart and start half a row down: 23, 75, 127.
        const double y = static_cast<double>(i) * (RowHeight + RowGap) + RowHeight / 2;
        auto* row = content.create<engine::Group>();
        row->setId("selectCategoryRow" + n);
        auto* background =
            row->append(m_ui.imageSheetHelper().Image("large/my-menu-cell-backgd.png", RowWidth, RowHeight));
        background->setPosition(centre, y);
        auto* label =
            row->create<engine::Text>(m_ui.fonts(), rowText(rows[i], listSelected), Properties::boldFont, 15);
        label->setId("selectCategoryText" + n);
        label->setFillColor(palette::Ink);
        // Shifts the label by half the band, 260 * 0.28 / 2 = 36.4, which centres it on the part
        // right of the band.
        label->setPosition(centre + RowWidth * CellBand / 2, y);
        // The position is captured by value and counts from 1, so the callback's owner must
        // subtract 1 to index the same JSON array.
        filterAdder::highlightWhilePressed(*background, [this, position] { choose(position); });
    }
    // Four rows take 208 of the 220 available and stay fixed; five take 260 and scroll.
    m_list->setVerticalScrollDisabled(static_cast<double>(rows.size()) * (RowHeight + RowGap) <= ListHeight);
}

void DialogSelectCategory::choose(int row)
{
    // Taken out first because hide empties the member. Invoking the local copy last also lets the
    // callback call getInstance without its new callbacks being wiped by this call.
    Callback callback = std::move(m_callback);
    hide();
    if (callback)
        callback(row);
}

void DialogSelectCategory::back()
{
    std::function<void()> backcallback = std::move(m_backcallback);
    hide();
    if (backcallback)
        backcallback();
}

void DialogSelectCategory::hide()
{
    // The rows stay visible until the timer fires; with the callbacks already empty, a second
    // touch in that time reports nothing.
    m_callback = {};
    m_backcallback = {};
    // The dialog may be destroyed before the timer runs, so the lambda holds a checked reference
    // to the view and not this.
    m_ui.runtime().performWithDelay(1, [view = engine::ObjectRef<engine::Group>(m_view)] {
        if (view)
            view->setVisible(false);
    });
}

bool DialogSelectCategory::isVisible() const
{
    return m_view->isVisible();
}

} // namespace velmora::app
