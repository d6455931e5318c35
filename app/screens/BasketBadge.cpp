// SPDX-License-Identifier: MIT
#include "app/screens/BasketBadge.h"

#include "app/ui/Palette.h"
#include "app/ui/UiContext.h"
#include "engine/display/Circle.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

#include <string>

namespace velmora::app {

namespace {
constexpr double Radius = 8;
// Added to x and subtracted from y, which grows downwards: a button centred at (100, 50) gets its
// badge at (113, 37).
constexpr double Offset = 13;
constexpr double CountSize = 10;
// Past this the badge says "9+" rather than growing out of its disc.
constexpr std::size_t MostShown = 9;
} // namespace

void addBasketBadge(UiContext& ui, engine::Group& parent, double x, double y, std::size_t entries)
{
    // TopBar passes its count on without testing it, so zero has to end here, before a group is
    // created.
    if (entries == 0)
        return;
    auto* badge = parent.create<engine::Group>();
    badge->setId("basketBadge");
    badge->setPosition(x + Offset, y - Offset);
    // Disc and text both stay at the group's origin; the disc is created first so that the count
    // lies over it.
    auto* disc = badge->create<engine::Circle>(Radius);
    disc->setFillColor(palette::Tomato);
    disc->setStrokeColor(palette::White);
    disc->setStrokeWidth(1);
    // 9 entries give "9", while 10 or more give "9+".
    const std::string count = entries > MostShown ? std::to_string(MostShown) + "+" : std::to_string(entries);
    auto* text = badge->create<engine::Text>(ui.fonts(), count, Properties::boldFont, CountSize);
    text->setId("basketBadgeCount");
    text->setAlign(engine::TextAlign::Center);
    text->setFillColor(palette::White);
}

} // namespace velmora::app
