// SPDX-License-Identifier: MIT
#include "app/screens/compose/DoughInformationDialog.h"

#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"

namespace velmora::app {

namespace {
constexpr double PanelWidth = 290;
constexpr double PanelHeight = 380;
constexpr double RowHeight = 70;
constexpr std::size_t VisibleRows = 4;
} // namespace

DoughInformationDialog::DoughInformationDialog(UiContext& ui, engine::Group& parent)
    : m_ui(ui)
{
    const Properties& p = ui.properties();
    m_view = parent.create<engine::Group>();
    m_view->setId("doughInfoDialog");
    auto* shade = m_view->create<engine::Rect>(p.width(), p.height());
    shade->setPosition(p.centerX(), p.centerY());
    shade->setFillColor({0, 0, 0, 0.6});
    swallowTouches(*shade);
    auto* panel = m_view->create<engine::Group>();
    panel->setPosition(p.centerX(), p.centerY());
    panel->append(ui.imageSheetHelper().Image("large/dough-info-backgd.png", PanelWidth, PanelHeight));
    auto* header =
        panel->create<engine::Text>(ui.fonts(), ui.getText("doughtInfoHeader"), Properties::boldFont, 17);
    header->setFillColor(palette::Ink);
    header->setPosition(0, -158);
    auto* line = panel->create<engine::Rect>(PanelWidth - 40, 1);
    line->setFillColor(palette::Ink);
    line->setPosition(0, -140);
    m_rows = panel->create<engine::Group>();
    SimpleButton::Options close;
    close.active = "dough-info-close.png";
    close.inactive = close.active;
    close.touchArea = 0.15;
    close.callback = std::function<void()>([this] { hide(); });
    auto* button = panel->create<SimpleButton>(ui, std::move(close));
    button->setId("doughInfoClose");
    button->setPosition(PanelWidth / 2 - 22, -PanelHeight / 2 + 22);
}

DoughInformationDialog::~DoughInformationDialog()
{
    m_view->removeSelf();
}

void DoughInformationDialog::show(const std::vector<DoughVariant>& doughs, const nlohmann::ordered_json& info)
{
    m_rows->clear();
    std::size_t shown = 0;
    for (std::size_t i = 0; info.is_array() && i < info.size() && i < doughs.size() && shown < VisibleRows;
         ++i) {
        const double y = -120 + RowHeight * static_cast<double>(shown++);
        auto* name = m_rows->create<engine::Text>(m_ui.fonts(), doughs[i].label.value_or("") + " :",
                                                  Properties::boldFont, 13);
        name->setId("doughInfoName" + std::to_string(i + 1));
        name->setFillColor(palette::Ink);
        name->setAnchor(0, 0);
        name->setPosition(-125, y);
        const std::string about = info[i].is_object() ? info[i].value("label", "") : std::string();
        auto* text = m_rows->create<engine::Text>(m_ui.fonts(), about, Properties::regularFont, 12);
        text->setFillColor(palette::Ink);
        text->setWrapWidth(250);
        text->setMaxHeight(RowHeight - 22);
        text->setAnchor(0, 0);
        text->setPosition(-125, y + 18);
    }
    m_view->setVisible(true);
    m_view->parent()->toFront(m_view);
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
