// SPDX-License-Identifier: MIT
#include "app/screens/HomePage.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/ui/Palette.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

namespace {
// Lays out the home page once, in onCreate(), from the shop description and the catalog as they
// are at that moment. Content goes from top to bottom by fixed offsets from the top of the visible
// area: the bar with the shop's name, the welcome text, then one centred row for each category.
// Nothing here listens for later changes, so the page shows them only when it is built again. When
// the page has been shown, onDidShow() clears away the hidden screens.
constexpr double BarHeight = 48;
constexpr double RowHeight = 28;
} // namespace

void HomePage::onCreate(const engine::Record&)
{
    const Properties& p = m_context.app.properties();
    const ShopDescription shop = m_context.content.getMainPageData();

    auto* bar = view().create<engine::Rect>(p.width(), BarHeight);
    bar->setId("homeTopBar");
    // Positions are centres, hence the half height: with p.y() at 0 the bar's centre is at 24 and
    // it covers 0 to 48.
    bar->setPosition(p.centerX(), p.y() + BarHeight / 2);
    bar->setFillColor(palette::Tomato);

    auto* name = view().create<engine::Text>(m_context.ui.fonts(), shop.label, Properties::boldFont, 18);
    name->setId("homeShopName");
    name->setAlign(engine::TextAlign::Center);
    name->setFillColor(palette::White);
    name->setPosition(p.centerX(), p.y() + BarHeight / 2);

    auto* welcome = view().create<engine::Text>(m_context.ui.fonts(), shop.Msg, Properties::regularFont, 13);
    welcome->setId("homeMessage");
    welcome->setAlign(engine::TextAlign::Center);
    // The text is centred, so the 40 taken off the width leaves a margin of 20 on each side.
    welcome->setWrapWidth(p.width() - 40);
    welcome->setFillColor(palette::Ink);
    welcome->setPosition(p.centerX(), p.y() + BarHeight + 30);

    // With p.y() at 0 the first row is at 48 + 80 = 128, the second at 156. An empty catalog
    // leaves the page without rows.
    double y = p.y() + BarHeight + 80;
    for (const auto& category : m_context.content.catalog().CategoriesList()) {
        auto* row = view().create<engine::Text>(m_context.ui.fonts(), category->title,
                                                Properties::regularFont, Properties::menuListTextSize);
        row->setId("homeCategory-" + category->id);
        row->setAlign(engine::TextAlign::Center);
        row->setFillColor(palette::Ink);
        row->setPosition(p.centerX(), y);
        y += RowHeight;
    }
}

void HomePage::onDidShow(const engine::Record&)
{
    scenes().removeHidden();
}

} // namespace velmora::app
