// SPDX-License-Identifier: MIT
#include "app/screens/TopBar.h"

#include "app/screens/BasketBadge.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/display/Circle.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

#include <algorithm>

namespace velmora::app {

namespace {
constexpr double Margin = 8;
constexpr double BasketCoverRadius = 19;
// The space a title on two lines keeps above and below it.
constexpr double TitleInset = 4;
} // namespace

TopBar::TopBar(UiContext& ui, engine::Group& parent, const std::string& title)
    : m_ui(ui)
{
    const Properties& p = ui.properties();
    m_view = parent.create<engine::Group>();
    m_view->setId("topBar");
    m_left = p.x();
    m_right = p.x() + p.width();
    m_middle = p.y() + Height / 2;
    // The title's free range starts one margin inside each end of the bar; addButton only ever
    // narrows it.
    m_leftFree = m_left + Margin;
    m_rightFree = m_right - Margin;

    std::unique_ptr<engine::DisplayObject> picture = ui.imageSheetHelper().Image(Picture, Width, Height);
    picture->setPosition(p.centerX(), m_middle);
    m_view->append(std::move(picture));

    m_title = m_view->create<engine::Text>(ui.fonts(), title, Properties::boldFont, TitleSize);
    m_title->setId("topBarTitle");
    m_title->setAlign(engine::TextAlign::Center);
    m_title->setFillColor({1, 1, 1, 1});
    m_title->setPosition(p.centerX(), m_middle);
}

SimpleButton& TopBar::addButton(const std::string& id, const std::string& picture, double x,
                                std::function<void()> pressed, std::optional<double> touchArea)
{
    SimpleButton::Options options;
    // Both states use the same picture, so the button's look does not tell whether it is active.
    options.active = picture;
    options.inactive = picture;
    options.callback = std::move(pressed);
    options.touchArea = touchArea;
    auto* button = m_view->create<SimpleButton>(m_ui, std::move(options));
    button->setId(id);
    // Buttons hug the bar's ends: x is the distance of the button's near edge from its end.
    const double half = button->width() / 2;
    // The sign of x picks the end, zero counting as left. For a button 40 wide, x = 8 puts the
    // centre at m_left + 28, and x = -12 puts it at m_right - 32.
    button->setPosition(x < 0 ? m_right + x - half : m_left + x + half, m_middle);
    // The free range ends one margin past the button's inner edge: m_left + 56 and m_right - 60
    // for the two buttons above. min and max keep the tighter limit when one side gets several
    // buttons.
    if (x < 0)
        m_rightFree = std::min(m_rightFree, button->x() - half - Margin);
    else
        m_leftFree = std::max(m_leftFree, button->x() + half + Margin);
    fitTitle();
    return *button;
}

void TopBar::fitTitle()
{
    const double centre = m_ui.properties().centerX();
    // Undoes what an earlier fit left behind, since each added button runs this again: the width
    // below must be that of a single line at full size.
    m_title->setFont(m_ui.fonts(), Properties::boldFont, TitleSize);
    m_title->setWrapWidth(0);
    m_title->setX(centre);
    const double width = m_title->width();
    // A centred title can only use twice the shorter side. On a bar from 0 to 360 with its centre
    // at 180 and free from 56 to 300, the sides are 124 and 120, so a title up to 240 wide stays
    // centred.
    if (width <= 0 || width <= 2 * std::min(centre - m_leftFree, m_rightFree - centre))
        return;
    // Too wide to stay centred on the bar: centred between the buttons, smaller when it must be.
    const double room = m_rightFree - m_leftFree;
    m_title->setX((m_leftFree + m_rightFree) / 2);
    double size = TitleSize;
    // Goes down one unit at a time and stops at MinOneLineSize, even if the title is still too
    // wide.
    while (m_title->width() > room && size > MinOneLineSize)
        m_title->setFont(m_ui.fonts(), Properties::boldFont, --size);
    if (m_title->width() <= room)
        return;
    // Still too wide: two lines between the buttons rather than a title running under them.
    m_title->setWrapWidth(room);
    // Carries on from the size the loop above reached, not from TitleSize. The height allowed is
    // 56 - 2 * 4 = 48; at MinTitleSize the loop ends whatever the height.
    while (m_title->height() > Height - 2 * TitleInset && size > MinTitleSize)
        m_title->setFont(m_ui.fonts(), Properties::boldFont, --size);
}

SimpleButton& TopBar::addBackButton(std::function<void()> pressed)
{
    return addButton("backButton", m_ui.getText("back-button.png"), Margin, std::move(pressed), std::nullopt);
}

SimpleButton& TopBar::addBasketButton(std::function<void()> pressed, std::size_t basketEntries)
{
    SimpleButton& button =
        addButton("basketButton", "basket-button.png", -Margin - 4, std::move(pressed), 0.3);
    addBasketBadge(m_ui, *m_view, button.x(), button.y(), basketEntries);
    // addBasketBadge draws nothing for zero entries, so the button carries either the badge or
    // this cover. With entries m_basketCover stays null, and callers of basketCover() must allow
    // for that.
    if (basketEntries == 0) {
        m_basketCover = m_view->create<engine::Circle>(BasketCoverRadius);
        m_basketCover->setId("basketCover");
        m_basketCover->setFillColor({0.55, 0.55, 0.55, 0.6});
        m_basketCover->setPosition(button.x(), button.y());
    }
    return button;
}

SimpleButton& TopBar::addInfoButton(std::function<void()> pressed)
{
    return addButton("infoButton", "info-button.png", -Margin, std::move(pressed), 0.15);
}

SimpleButton& TopBar::addMenuButton(std::function<void()> pressed)
{
    return addButton("menuButton", "home-menu-button.png", Margin, std::move(pressed), std::nullopt);
}

} // namespace velmora::app
