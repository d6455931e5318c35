// SPDX-License-Identifier: MIT
#include "app/screens/compose/CompositionScreen.h"

#include "app/content/catalog/Catalog.h"
#include "app/content/sync/ContentContext.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/AppContext.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/BasketBadge.h"
#include "app/screens/compose/BasketLines.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Circle.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

namespace velmora::app {

namespace {
// Draws the frame a composition screen sits in and carries its moves to other scenes. onCreate
// keeps the parameters, lays the ground, lets the subclass's build() fill the page and puts the
// top bar on last. The basket button leads through onBasket to navigateOnce, which takes the
// gate's guard and leaves the delayed scene change to navigate. m_params is shared by both ways
// out: backToCategoryCard reads the title and the category's index from it, and onBasket sends it
// whole to the order scene. The other methods are helpers with which subclasses place texts,
// buttons and pictures or show messages.
constexpr double TitleSize = 17;
constexpr double DiscRadius = 17;
constexpr double DiscAlpha = 0.55;
constexpr double BasketTouchArea = 0.15;
} // namespace

void CompositionScreen::onCreate(const engine::Record& given)
{
    engine::Record params = given;
    // A driver names the product by its id.
    if (const auto* productId = given.get<std::string>("target"))
        params.set("target", m_services.content.catalog().product(*productId));
    // Kept before build() runs, so that a subclass can already use m_params there, and with the
    // product in place of its id.
    m_params = params;
    const Properties& p = m_services.ui.properties();
    // The page's ground, under everything the screen draws.
    m_body = view().create<engine::Group>();
    auto* ground = m_body->create<engine::Rect>(p.width(), p.height());
    ground->setPosition(p.centerX(), p.centerY());
    ground->setFillColor(palette::Cream);
    build(params);
    // The bar comes after build() so that it lies over whatever the page scrolls beneath it.
    buildTopBar(params.text("title"));
}

std::string CompositionScreen::basketEffect() const
{
    return screenTransitions::slideLeftCustom;
}

void CompositionScreen::buildTopBar(const std::string& title)
{
    const Properties& p = m_services.ui.properties();
    ImageSheetHelper& sheets = m_services.ui.imageSheetHelper();
    auto* bar = view().append(sheets.Image("large/top-bar.jpg", 360, TopBarHeight));
    bar->setId("topBar");
    // Positions name the middle of the picture: with a bar 56 high, its centre lies 28 below the
    // top edge.
    bar->setPosition(p.centerX(), p.y() + TopBarHeight / 2);
    // The bar swallows touches so that nothing scrolled beneath it can be touched through it.
    bar->setTouchHandler([](const engine::TouchEvent&) { return true; });

    auto* heading =
        text(view(), title, Properties::boldFont, TitleSize, p.centerX(), p.y() + TopBarHeight / 2);
    heading->setId("screenTitle");
    heading->setFillColor(palette::White);

    SimpleButton* back = button(
        view(), "backButton", m_services.ui.getText("back-button.png"), [this] { onBack(); }, p.x() + 46,
        p.y() + TopBarHeight / 2);
    (void)back;
    // Without the button there is nothing to hang the badge or the grey disc on, so both are left
    // out as well.
    if (!hasBasketButton())
        return;
    SimpleButton::Options options;
    options.active = "basket-button.png";
    options.inactive = options.active;
    options.touchArea = BasketTouchArea;
    options.callback = std::function<void()>([this] { onBasket(); });
    auto* basket = view().create<SimpleButton>(m_services.ui, std::move(options));
    basket->setId("basketButton");
    basket->setPosition(p.x() + p.width() - 30, p.y() + TopBarHeight / 2);
    // Read once, while the bar is built; the badge and the disc below both go by this count.
    const std::size_t entries = basketLines::entryCount(m_services.basket.basket());
    addBasketBadge(m_services.ui, view(), basket->x(), basket->y(), entries);
    // The disc only makes the button look disabled; it is onBasket that turns down a touch while
    // the basket is empty.
    if (entries == 0) {
        auto* disc = view().create<engine::Circle>(DiscRadius);
        disc->setId("basketEmptyDisc");
        disc->setFillColor({0.5, 0.5, 0.5, DiscAlpha});
        disc->setPosition(basket->x(), basket->y());
    }
}

void CompositionScreen::onBasket()
{
    // Both checks come before the gate is changed, so a touch on an empty basket does not use up
    // the guard.
    if (!m_gate.mayNavigate() || !basketLines::hasEntries(m_services.basket.basket()))
        return;
    // The screen's own parameters travel under "options", beside the name to come back to, so the
    // order scene has what is needed to open this screen again.
    engine::Record params{
        {"type", std::string("viewer")}, {"name", basketReturnName()}, {"options", m_params}};
    navigateOnce(OrderSceneName, basketEffect(), std::move(params));
    m_gate.deactivate();
}

void CompositionScreen::navigate(const std::string& scene, const std::string& effect, engine::Record params)
{
    // The callback owns copies of the scene, the effect and the parameters, because the caller's
    // strings may be gone by the time the delay has passed.
    m_services.engine.runtime().performWithDelay(
        1, guard([this, scene, effect, params = std::move(params)] {
            scenes().gotoScene(scene, {effect, Properties::slideScreenTime, params});
        }));
}

bool CompositionScreen::navigateOnce(const std::string& scene, const std::string& effect,
                                     engine::Record params)
{
    // Testing and clearing the guard is one step: of two calls in a row the second gets false and
    // starts nothing, until the guard is armed again.
    if (!m_gate.disarm())
        return false;
    navigate(scene, effect, std::move(params));
    return true;
}

void CompositionScreen::backToCategoryCard(const std::string& effect)
{
    // This goes straight to navigate(), so the gate is neither asked nor changed here. Without a
    // "lastIndex" the first category is opened, as positions count from 1.
    navigate(CategoriesCardName, effect,
             {{"title", m_params.text("title")}, {"index", m_params.number("lastIndex", 1)}});
}

bool CompositionScreen::refuseWhileOrderOpen()
{
    if (!basketLines::otherOrderInProgress(m_services.app.dataContext()))
        return false;
    showError(m_services.ui.getText("otherOrderProcessed"));
    return true;
}

void CompositionScreen::showError(const std::string& message)
{
    m_services.errors.showError(message);
}

void CompositionScreen::confirmAddedToBasket()
{
    MessageInformPopup::notice(m_services.ui, "addedToBasketMessage");
}

void CompositionScreen::showErrorCode(int code)
{
    // Two lookups: the code gives a text key, and the key gives the message in the interface's
    // texts.
    showError(m_services.ui.getText(ErrorCodeMessage::keyFor(code)));
}

engine::DisplayObject* CompositionScreen::productPicture(engine::Group& parent, const std::string& productId,
                                                         double width, double height)
{
    return shopPicture(parent, m_services.content.shopPaths().ProductImagePath(productId), width, height);
}

engine::DisplayObject* CompositionScreen::shopPicture(engine::Group& parent,
                                                      const std::filesystem::path& file, double width,
                                                      double height)
{
    std::unique_ptr<engine::DisplayObject> picture;
    if (!file.empty()) {
        auto image =
            std::make_unique<engine::Image>(m_services.engine.stage().images(), file.string(), width, height);
        if (image->isValid())
            picture = std::move(image);
    }
    if (!picture) {
        picture = m_services.ui.imageSheetHelper().Image("menu-group-backgd.png");
        const double scale = std::min(width, height) / 70;
        picture->setScale(scale, scale);
    }
    // The parent takes ownership; the pointer handed back is only for placing the picture and must
    // not be deleted or kept beyond the parent.
    return parent.append(std::move(picture));
}

engine::Text* CompositionScreen::text(engine::Group& parent, const std::string& content, const char* font,
                                      double size, double x, double y, double anchorX)
{
    auto* t = parent.create<engine::Text>(m_services.ui.fonts(), content, font, size);
    t->setFillColor(palette::Ink);
    t->setAnchor(anchorX, 0.5);
    // The alignment follows the anchor, so lines of a text with several grow away from x: 0 aligns
    // left, 1 right, and any other value, such as 0.25, centres.
    t->setAlign(anchorX == 0 ? engine::TextAlign::Left
                             : (anchorX == 1 ? engine::TextAlign::Right : engine::TextAlign::Center));
    t->setPosition(x, y);
    return t;
}

SimpleButton* CompositionScreen::button(engine::Group& parent, const std::string& id,
                                        const std::string& picture, std::function<void()> callback, double x,
                                        double y)
{
    SimpleButton::Options options;
    options.active = picture;
    options.inactive = picture;
    options.callback = std::move(callback);
    auto* b = parent.create<SimpleButton>(m_services.ui, std::move(options));
    b->setId(id);
    b->setPosition(x, y);
    return b;
}

double CompositionScreen::bodyTop() const
{
    return m_services.ui.properties().y() + TopBarHeight;
}

double CompositionScreen::bodyHeight() const
{
    // Together with bodyTop() this ends at the page's lower edge: a page 640 high leaves 584 below
    // the bar.
    return m_services.ui.properties().height() - TopBarHeight;
}

} // namespace velmora::app
