// SPDX-License-Identifier: MIT
#include "app/screens/home/HomePage.h"

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"

namespace velmora::app {

namespace {
constexpr double BarHeight = 48;
constexpr double RowHeight = 28;
} // namespace

void HomePage::onCreate(const engine::Record&)
{
    const Properties& p = m_services.app.properties();
    const ShopDescription shop = m_services.content.getMainPageData();

    auto* bar = view().create<engine::Rect>(p.width(), BarHeight);
    bar->setId("homeTopBar");
    bar->setPosition(p.centerX(), p.y() + BarHeight / 2);
    bar->setFillColor({0.78, 0.22, 0.14, 1});

    auto* name = view().create<engine::Text>(m_services.ui.fonts(), shop.label, Properties::boldFont, 18);
    name->setId("homeShopName");
    name->setAlign(engine::TextAlign::Center);
    name->setFillColor({1, 1, 1, 1});
    name->setPosition(p.centerX(), p.y() + BarHeight / 2);

    auto* welcome = view().create<engine::Text>(m_services.ui.fonts(), shop.Msg, Properties::regularFont, 13);
    welcome->setId("homeMessage");
    welcome->setAlign(engine::TextAlign::Center);
    welcome->setWrapWidth(p.width() - 40);
    welcome->setFillColor({0.29, 0.17, 0.12, 1});
    welcome->setPosition(p.centerX(), p.y() + BarHeight + 30);

    double y = p.y() + BarHeight + 80;
    for (const auto& category : m_services.content.catalog().CategoriesList()) {
        auto* row = view().create<engine::Text>(m_services.ui.fonts(), category->title,
                                                Properties::regularFont, Properties::menuListTextSize);
        row->setId("homeCategory-" + category->id);
        row->setAlign(engine::TextAlign::Center);
        row->setFillColor({0.29, 0.17, 0.12, 1});
        row->setPosition(p.centerX(), y);
        y += RowHeight;
    }
}

void HomePage::onDidShow(const engine::Record&)
{
    scenes().removeHidden();
}

} // namespace velmora::app
