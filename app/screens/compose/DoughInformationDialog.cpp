// SPDX-License-Identifier: MIT
#include "app/screens/compose/DoughInformationDialog.h"

#include "app/screens/compose/DimmedPanel.h"
#include "app/screens/compose/VerticalList.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

namespace {
// Lists a pizza's doughs with their descriptions in a scrolling panel. The constructor builds the
// frame, header, list and close button once; show empties the list, fills it again and raises the
// view, and hide only makes the view invisible. Doughs and descriptions are paired purely by
// index, so both inputs must keep the same order.
constexpr double PanelWidth = 290;
constexpr double PanelHeight = 380;
constexpr double RowHeight = 70;
constexpr std::size_t VisibleRows = 4;
constexpr double RowsTop = -125;
} // namespace

DoughInformationDialog::DoughInformationDialog(UiContext& ui, engine::Group& parent)
    : m_ui(ui)
{
    const Properties& p = ui.properties();
    const DimmedPanel frame = DimmedPanel::create(ui, parent, "doughInfoDialog",
                                                  "large/dough-info-backgd.png", PanelWidth, PanelHeight);
    m_view = frame.view;
    engine::Group* panel = frame.panel;
    auto* header =
        panel->create<engine::Text>(ui.fonts(), ui.getText("doughtInfoHeader"), Properties::boldFont, 17);
    header->setFillColor(palette::Ink);
    header->setPosition(0, -158);
    auto* line = panel->create<engine::Rect>(PanelWidth - 40, 1);
    line->setFillColor(palette::Ink);
    line->setPosition(0, -140);
    // Added to the view, so it is positioned in screen coordinates, 5 inside the panel's left
    // edge. Its height of 4 * 70 = 280 shows exactly the rows that fit without scrolling.
    m_rows = createVerticalList(ui.stage(), *m_view, p.centerX() - PanelWidth / 2 + 5, p.centerY() + RowsTop,
                                PanelWidth - 10, RowHeight * VisibleRows);
    m_rows->setId("doughInfoList");
    SimpleButton::Options close;
    close.active = "dough-info-close.png";
    close.inactive = close.active;
    close.touchArea = 0.15;
    close.callback = std::function<void()>([this] { hide(); });
    auto* button = panel->create<SimpleButton>(ui, std::move(close));
    button->setId("doughInfoClose");
    // Measured from the panel's centre: 22 in from the right and top edges, which is (123, -168).
    button->setPosition(PanelWidth / 2 - 22, -PanelHeight / 2 + 22);
}

DoughInformationDialog::~DoughInformationDialog()
{
    // The close button's callback captures this object, so its view has to go with it.
    m_view->removeSelf();
}

void DoughInformationDialog::show(const std::vector<DoughVariant>& doughs, const nlohmann::ordered_json& info)
{
    engine::Group& rows = m_rows->content();
    rows.clear();
    // Rows from an earlier call may have been scrolled; the new ones start at the top.
    m_rows->scrollToPosition(std::nullopt, 0, 0);
    // In the list's own coordinates: the panel's text margin.
    constexpr double left = 15;
    std::size_t shown = 0;
    // Stops at the shorter of the two lists: three descriptions and five doughs give three rows.
    // Anything but an array gives none, and the dialog still opens, empty.
    for (std::size_t i = 0; info.is_array() && i < info.size() && i < doughs.size(); ++i) {
        // Rows start at 5 and then every 70: 5, 75, 145.
        const double y = 5 + RowHeight * static_cast<double>(shown++);
        auto* name = rows.create<engine::Text>(m_ui.fonts(), doughs[i].label.value_or("") + " :",
                                               Properties::boldFont, 13);
        name->setId("doughInfoName" + std::to_string(i + 1));
        name->setFillColor(palette::Ink);
        name->setAnchor(0, 0);
        name->setPosition(left, y);
        // A description that is not an object keeps its row, with the dough's name and no text, so
        // later pairs stay aligned.
        const std::string about = info[i].is_object() ? info[i].value("label", "") : std::string();
        auto* text = rows.create<engine::Text>(m_ui.fonts(), about, Properties::regularFont, 12);
        text->setFillColor(palette::Ink);
        text->setWrapWidth(250);
        // The text starts 18 below the name, so a limit of 48 ends it 4 before the next row.
        text->setMaxHeight(RowHeight - 22);
        text->setAnchor(0, 0);
        text->setPosition(left, y + 18);
    }
    // Four rows fit the panel; more scroll.
    m_rows->setVerticalScrollDisabled(shown <= VisibleRows);
    showOnTop(*m_view);
}

void DoughInformationDialog::hide()
{
    m_view->setVisible(false);
}

bool DoughInformationDialog::isVisible() const
{
    return m_view->isVisible();
}

} // namespace velmora::app
