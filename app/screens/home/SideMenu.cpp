// SPDX-License-Identifier: MIT
#include "app/screens/home/SideMenu.h"

#include "app/core/EventPayloads.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/UiContext.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/widgets/TableView.h"

#include <array>

namespace velmora::app {

namespace {

// Shown while one of the four menu entries is pressed: orange at a fifth of full opacity.
constexpr engine::Color PressedColour{1, 0.5, 0, 0.2};
// Left edge of the labels. Icons are placed at half of it, 37.5, the middle of the column before
// the text.
constexpr double LabelLeft = 75;
constexpr double FrameWidth = 5;

struct MenuRow {
    const char* id;
    const char* icon;
    const char* labelKey;
    bool fileIcon; // a picture file shown at 0.094 × 0.09 of the content width, not a sheet frame
};

// The order matters: entry 0 is row 1, and the change of shop must stay at changeOfShopRow.
// HomePage::onRow relies on the same numbering for rows 1 to 3, so moving an entry means changing
// its screen table too. The logo row has no entry.
constexpr std::array<MenuRow, 4> Rows{{
    {"menuRowAccount", "home-item-3.png", "myAccount", false},
    {"menuRowPrivacy", "data-protection.png", "policyAndProtection", true},
    {"menuRowCredits", "home-item-5.png", "credit", false},
    {"menuRowChangeShop", "logout.png", "logout", true},
}};

} // namespace

// Creation order is stacking order: the white panel lies at the bottom, the table over it and the
// frame on top. The copied logo path and the callback are kept as members because the table's
// handlers use them after the constructor has returned.
SideMenu::SideMenu(UiContext& ui, const std::string& logoPath, std::function<void()> changeOfShop)
    : m_ui(ui)
    , m_logoPath(logoPath)
    , m_changeOfShop(std::move(changeOfShop))
{
    setId("sideMenu");
    const Properties& p = ui.properties();
    const double width = Properties::widthOfMenu;

    auto* panel = create<engine::Rect>(width, p.height());
    panel->setId("sideMenuPanel");
    panel->setAnchor(0, 0);
    panel->setPosition(0, p.y());
    panel->setFillColor(palette::White);

    engine::TableView::Options options;
    options.left = 0;
    options.top = p.y();
    options.width = width;
    options.height = p.height();
    options.hideScrollBar = true;
    options.bounce = false;
    options.onRowRender = [this](const engine::RowRenderEvent& event) {
        const int row = static_cast<int>(event.index) + 1;
        // The logo row is handled first and returns, because its index of 4 would read past the
        // end of the four entries in Rows.
        if (row == rowCount) {
            std::unique_ptr<engine::DisplayObject> logo =
                std::make_unique<engine::Image>(m_ui.stage().images(), m_logoPath, LogoWidth, LogoHeight);
            logo->setId("menuShopLogo");
            // Anchored at its bottom centre, so the logo rests 8 above the row's lower edge
            // however tall the row is.
            logo->setAnchor(0.5, 1);
            logo->setPosition(event.width / 2, event.height - 8);
            event.row.append(std::move(logo));
            return;
        }
        const MenuRow& info = Rows[event.index];
        std::unique_ptr<engine::DisplayObject> icon =
            info.fileIcon ? m_ui.imageSheetHelper().Image(info.icon, 0.094 * Properties::ContentWidth,
                                                          0.09 * Properties::ContentWidth)
                          : m_ui.imageSheetHelper().Image(info.icon);
        icon->setPosition(LabelLeft / 2, event.height / 2);
        event.row.append(std::move(icon));
        auto* label = event.row.create<engine::Text>(m_ui.fonts(), m_ui.getText(info.labelKey),
                                                     Properties::regularFont, Properties::menuListTextSize);
        label->setId(info.id);
        label->setWrapWidth(0.4 * Properties::ContentWidth);
        label->setFillColor(palette::MenuLabel);
        label->setAnchor(0, 0.5);
        label->setPosition(LabelLeft, event.height / 2);
    };
    options.onRowTouch = [this](const engine::RowTouchEvent& event) {
        // Other touch phases are ignored here. The index counts from 0 while rowTouched and the
        // announced event count from 1, hence the added one.
        if (event.phase == engine::RowTouchPhase::Release || event.phase == engine::RowTouchPhase::Tap)
            rowTouched(static_cast<int>(event.index) + 1);
    };
    m_table = create<engine::TableView>(ui.stage(), std::move(options));
    m_table->setId("sideMenuTable");
    // Inserts rows 1 to 4; the logo row follows separately because its height and colours differ.
    for (int row = 1; row < rowCount; ++row) {
        engine::RowOptions rowOptions;
        rowOptions.height = Properties::heightOfRow;
        rowOptions.rowColor = {1, 1, 1, 1};
        rowOptions.overColor = PressedColour;
        rowOptions.lineColor = palette::MenuLabel;
        m_table->insertRow(std::move(rowOptions));
    }
    engine::RowOptions last;
    // The logo row's height depends on the screen. With a height of 570 and rows of 50 it gets
    // 320, and the five rows take 520 together. On a very low screen the subtraction would go
    // negative, so it stops at 0.
    last.height = std::max(0.0, p.height() - rowCount * Properties::heightOfRow);
    last.line = false;
    last.rowColor = {1, 1, 1, 1};
    // Same as the row colour, so touching the logo shows no pressed effect.
    last.overColor = {1, 1, 1, 1};
    m_table->insertRow(std::move(last));

    auto* frame = create<engine::Rect>(width, p.height());
    frame->setId("sideMenuFrame");
    frame->setAnchor(0, 0);
    frame->setPosition(0, p.y());
    // The transparent fill lets the rows show through; the half-hidden dark stroke is what remains
    // visible as the menu's edge.
    frame->setFillColor(engine::Color::transparent());
    frame->setStrokeColor({0, 0, 0, 0.3});
    frame->setStrokeWidth(FrameWidth);

    // These two subscriptions bracket the opening slide. The home page dispatches menuOpened when
    // the slide completes; without it the rows would stay deaf. Closing does not set the flag.
    m_opening = engine::Subscription(ui.events(), events::openMenu,
                                     [this](const engine::Event&) { m_moving = true; });
    m_opened = engine::Subscription(ui.events(), events::menuOpened,
                                    [this](const engine::Event&) { m_moving = false; });
}

SideMenu::~SideMenu() = default;

// The order of the tests matters. A moving menu ignores the touch entirely, the change of shop
// comes next, and the used mark is looked at last. On a used menu, row 4 therefore still runs its
// callback but is not announced.
void SideMenu::rowTouched(int row)
{
    if (m_moving)
        return;
    // The change of shop is not a row screen: the used mark that stops the others never stops it.
    if (row == changeOfShopRow)
        m_changeOfShop();
    if (m_used)
        return;
    // Set before dispatching, so a touch handled during the announcement already finds the menu
    // used. Row 1 sets the mark; row 4 leaves it clear, because a change of shop can be refused
    // and the customer then stays on this page with the menu still working.
    m_used = row != changeOfShopRow;
    events::dispatch(m_ui.events(), events::OnRowInMenuClicked{row});
}

} // namespace velmora::app
