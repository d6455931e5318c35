// SPDX-License-Identifier: MIT
#include "app/shell/gallery/GalleryScene.h"

#include "app/core/EventPayloads.h"
#include "app/ui/WidgetLookStyle.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/InputBox.h"
#include "app/ui/UI.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/SlideButton.h"
#include "app/ui/UiModules.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/PickerWheel.h"
#include "engine/widgets/Spinner.h"
#include "engine/widgets/TableView.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace velmora::app {

namespace {
// Shows the app's interface elements on numbered pages inside a fixed frame with a title bar, a
// footer and navigation buttons. onCreate builds the frame once, and showPage then closes what the
// last page opened, empties the content group and runs the builder of the chosen page. Timers,
// message popups and text fields live outside that group, so they are tracked in members and
// released separately. Hiding the scene, or removing it while visible, goes through the same
// clean-up. Coordinates are fixed numbers for a page 320 wide and 480 high.
constexpr double TopBarHeight = 56;
constexpr double FooterHeight = 56;
// 480 - 28 = 452 is the footer's centre, so the footer covers 424 to 480.
constexpr double FooterY = 480 - FooterHeight / 2;

// Sample data shared by the shop list behind the dialogs and by the table on the widgets page.
struct Pizza {
    const char* name;
    const char* description;
    const char* price;
};
constexpr Pizza Pizzas[] = {
    {"Margherita", "Tomato, mozzarella, basil", "8.50 €"},
    {"Regina", "Tomato, ham, mushrooms", "10.90 €"},
    {"Four cheeses", "Mozzarella, gorgonzola, goat", "11.50 €"},
    {"Vegetarian", "Peppers, onions, olives", "10.00 €"},
};
} // namespace

GalleryScene::GalleryScene(UiModules& ui)
    : m_modules(ui)
    , m_ui(ui.context())
{
    // The order of this table is the page numbering: page 1 is the first entry. A builder runs
    // when its page is shown, so the table can be filled before buildFrame has made the content
    // group.
    m_pages = {
        {"Buttons",
         [this] {
             buildButtons();
         }},
        {"Switches",
         [this] {
             buildSwitches();
         }},
        {"Pictures",
         [this] {
             buildPictures();
         }},
        {"Error dialog",
         [this] {
             buildErrorDialog();
         }},
        {"Waiting dialog",
         [this] {
             buildWaitingDialog();
         }},
        {"Progress",
         [this] {
             buildProgressPopup();
         }},
        {"Message",
         [this] {
             buildMessagePopup();
         }},
        {"Forms",
         [this] {
             buildForm();
         }},
        {"Widgets",
         [this] {
             buildWidgets();
         }},
    };
}

GalleryScene::~GalleryScene() = default;

void GalleryScene::onCreate(const engine::Record&)
{
    // Must come before the first showPage, which writes to the title, the page number and the
    // content group made here.
    buildFrame();
}

void GalleryScene::onWillShow(const engine::Record& params)
{
    // Without a page parameter the gallery returns to the page it had last, or to page 1 while
    // m_page is still 0. Numbers out of range are left to showPage.
    showPage(static_cast<int>(params.number("page", m_page == 0 ? 1 : m_page)));
}

void GalleryScene::onDidHide()
{
    closeOverlays();
}

void GalleryScene::onDestroy()
{
    // Removed while shown: what its page opened goes with it, as when it hides.
    if (view().isVisible())
        closeOverlays();
}

// Runs a call later on behalf of the current page. The timer id is kept so that closeOverlays can
// cancel it; a delay started directly on the runtime would go on into the next page.
void GalleryScene::after(double ms, std::function<void()> call)
{
    m_timers.push_back(m_ui.runtime().performWithDelay(ms, guard(std::move(call))));
}

// Creates a text in the given parent, so x and y are relative to that parent. anchorX chooses
// which part of the text sits at x: 0 starts it there, 0.5 centres it and 1 ends it there, as for
// the prices. Vertically it is centred on y.
engine::Text* GalleryScene::label(engine::Group& parent, const std::string& text, const char* font,
                                  double size, engine::Color color, double x, double y, double anchorX)
{
    auto* t = parent.create<engine::Text>(m_ui.fonts(), text, font, size);
    t->setFillColor(color);
    t->setAnchor(anchorX, 0.5);
    t->setPosition(x, y);
    return t;
}

// The title starts at x 16, and the rule of width 288 centred on 160 runs from 16 to 304, ten
// below the title's centre. Both go into the content group and vanish with the page.
void GalleryScene::section(const std::string& title, double y)
{
    label(*m_content, title, Properties::boldFont, 12, palette::Muted, 16, y, 0);
    auto* rule = m_content->create<engine::Rect>(288, 1);
    rule->setFillColor(palette::Border);
    rule->setPosition(160, y + 10);
}

// Uses the picture's name as its id, so a picture drawn several times on one page, such as the
// ingredient rows, gives several objects the same id.
engine::DisplayObject* GalleryScene::picture(const std::string& name, double x, double y, double scale)
{
    engine::DisplayObject* p = m_content->append(m_ui.imageSheetHelper().Image(name));
    p->setId(name);
    p->setPosition(x, y);
    p->setScale(scale, scale);
    return p;
}

void GalleryScene::buildFrame()
{
    engine::Group& root = view();
    auto* background = root.create<engine::Rect>(m_ui.properties().width(), m_ui.properties().height());
    background->setFillColor(palette::Cream);
    background->setPosition(m_ui.properties().centerX(), m_ui.properties().centerY());

    // Made after the background and before the bar and footer, so those two lie over the page
    // content. The group itself stays for the life of the frame; showPage just empties it.
    m_content = root.create<engine::Group>();
    m_content->setId("galleryPage");

    const ImageSheetHelper& sheets = m_ui.imageSheetHelper();
    root.append(sheets.Image("large/top-bar.jpg", 360, TopBarHeight))->setPosition(160, TopBarHeight / 2);
    m_title = label(root, "", Properties::boldFont, 17, palette::White, 160, TopBarHeight / 2);
    m_title->setId("galleryTitle");

    SimpleButton::Options back;
    back.active = m_ui.getText("back-button.png");
    back.inactive = back.active;
    back.callback = std::function<void()>([this] {
        // A screen change from a button waits for the next frame, as every screen's does.
        m_ui.runtime().callNextFrame(guard([this] {
            // With no previous scene the button does nothing. The name is read when the deferred
            // call runs, not when the button is pressed.
            if (!scenes().previousName().empty())
                scenes().gotoScene(scenes().previousName());
        }));
    });
    auto* backButton = root.create<SimpleButton>(m_ui, std::move(back));
    backButton->setId("galleryBack");
    backButton->setPosition(48, TopBarHeight / 2);
    SimpleButton::Options info;
    info.active = "info-button.png";
    info.inactive = info.active;
    info.touchArea = 0.15;
    info.callback = std::function<void()>([this] {
        engine::Group* popup = MessageInformPopup::open(
            m_ui, {"Interface gallery", "Every dialog, popup, button and switch of the app."}, true, [] {});
        // Remembered so that changing the page or leaving the gallery also closes this popup.
        m_messagePopups.emplace_back(popup);
    });
    auto* infoButton = root.create<SimpleButton>(m_ui, std::move(info));
    infoButton->setId("galleryInfo");
    infoButton->setPosition(292, TopBarHeight / 2);

    auto* footer = root.create<engine::Rect>(m_ui.properties().width(), FooterHeight);
    footer->setFillColor(palette::White);
    footer->setPosition(160, FooterY);
    auto* line = root.create<engine::Rect>(m_ui.properties().width(), 1);
    line->setFillColor(palette::Border);
    line->setPosition(160, 480 - FooterHeight);

    // The buttons are created in the root group rather than in the page content, so the showPage
    // call made from a button's own callback doesn't clear away the button being pressed.
    const auto navButton = [&](const char* face, const char* text, const char* id, int step, double x) {
        SimpleButton::Options o;
        o.active = face;
        o.inactive = face;
        // The step is copied, since the callback outlives this function, while m_page is read at
        // the press. Stepping past either end is caught by the clamp in showPage, which then
        // builds the same page again.
        o.callback = std::function<void()>([this, step] { showPage(m_page + step); });
        auto* button = root.create<SimpleButton>(m_ui, std::move(o));
        button->setId(id);
        button->setPosition(x, FooterY);
        button->setScale(0.8, 0.8);
        // A child of the button, so it moves and shrinks with the button's scale of 0.8.
        label(*button, text, Properties::boldFont, 16, palette::White, 0, -1);
    };
    navButton("button-backgd-gray.png", "Previous", "galleryPrevious", -1, 62);
    navButton("button-backgd-red.png", "Next", "galleryNext", 1, 258);
    m_pageNumber = label(root, "", Properties::regularFont, 13, palette::Muted, 160, FooterY);
    m_pageNumber->setId("galleryPageNumber");
}

// Ends whatever a page may have opened, without knowing which page it was. It runs before each
// page is built as well as on hiding, so it has to cope with nothing being open.
void GalleryScene::closeOverlays()
{
    // Timers go first, so that no delayed step of the old page, such as a progress event, can
    // arrive once the popups are closed.
    for (engine::TimerId id : m_timers)
        m_ui.runtime().cancelTimer(id);
    m_timers.clear();
    m_modules.errorDialog().hide();
    m_modules.waitingDialog().hide();
    m_ui.events().dispatch(events::removeProgressPopup);
    // An entry may have lost its popup by now, for example because the user closed it; get() is
    // then null and the entry is skipped.
    for (const auto& popup : m_messagePopups)
        if (engine::Group* group = popup.get())
            group->removeSelf();
    m_messagePopups.clear();
}

// Switches to a page, also when it is the one already shown, in which case it is built afresh. The
// clean-up has to precede the builder, because closing the dialogs afterwards would hide the one
// the new page has just opened.
void GalleryScene::showPage(int page)
{
    closeOverlays();
    // Page 0 becomes 1 and a number past the end becomes the last page, which keeps the index
    // m_page - 1 below inside the table.
    m_page = std::clamp(page, 1, pageCount());
    m_content->clear();
    // The text fields are held here and not in the content group, so clearing the group would
    // leave them behind.
    m_fields.clear();
    const Page& shown = m_pages[static_cast<std::size_t>(m_page - 1)];
    m_title->setText(shown.title);
    m_pageNumber->setText(std::to_string(m_page) + " / " + std::to_string(pageCount()));
    shown.build();
}

void GalleryScene::buildButtons()
{
    // Makes a callback that opens a popup titled with the button's name. The name is captured by
    // value because the callback outlives this function.
    const auto tellPressed = [this](const std::string& what) {
        return ButtonCallback(std::function<void()>([this, what] {
            engine::Group* popup =
                MessageInformPopup::open(m_ui, {what, "You pressed this button."}, true, [] {});
            m_messagePopups.emplace_back(popup);
        }));
    };
    const auto button = [&](const std::string& face, const std::string& id, double x, double y,
                            const std::string& pressedFace = {}) {
        // Without a pressedFace the same picture serves both states.
        SimpleButton::Options o;
        o.active = face;
        o.inactive = pressedFace.empty() ? face : pressedFace;
        o.callback = tellPressed(id);
        auto* b = m_content->create<SimpleButton>(m_ui, std::move(o));
        b->setId(id);
        b->setPosition(x, y);
        return b;
    };

    section("Action buttons", 74);
    // A face passed through getText is a key whose text is the picture's name; the faces given
    // directly are picture names already.
    button(m_ui.getText("order-button.png"), "Order", 84, 112);
    button(m_ui.getText("to-take-button.png"), "Take away", 236, 112);
    button(m_ui.getText("delivery-button.png"), "Delivery", 84, 162);
    button("new_order_button.png", "Order again", 236, 162);

    section("Round buttons", 198);
    button(m_ui.getText("ok-button.png"), "OK", 60, 256);
    button(m_ui.getText("edit-button.png"), "Edit", 160, 256);
    // Built by hand because the helper above takes no size, and this one is fixed at 90 by 90 with
    // its label inside the button.
    SimpleButton::Options pay;
    pay.active = m_ui.getText("payMyOrder.png");
    pay.inactive = pay.active;
    pay.w = 90;
    pay.h = 90;
    pay.callback = tellPressed("Pay");
    auto* payButton = m_content->create<SimpleButton>(m_ui, std::move(pay));
    payButton->setId("Pay");
    payButton->setPosition(260, 256);
    label(*payButton, m_ui.getText("payTxt"), Properties::boldFont, 15, palette::White, 0, 22);

    section("Quantity, selector, answers", 312);
    button("product-detail-del-btn.png", "Less", 34, 346);
    auto* box = picture("quantity-item.png", 76, 346);
    // Placed from the picture's own position, so the number stays on the box if the box is moved.
    label(*m_content, "2", Properties::boldFont, 16, palette::Ink, box->x(), box->y());
    button("product-detail-add-btn.png", "More", 118, 346);
    auto* selector = m_content->append(SimpleButton::segmented(
        m_ui, {"cmb_left.png", "cmb_middle.png", "cmb_right.png", 220, tellPressed("Dough")}));
    selector->setId("Dough");
    selector->setPosition(232, 346);
    // label needs a group as its parent, so the cast relies on the segmented button being one. The
    // text then belongs to the selector and is placed relative to its centre.
    label(*static_cast<engine::Group*>(selector), "Thin crust", Properties::regularFont, 12, palette::Ink, -8,
          0);

    button("accept_order_button.png", "Accept", 84, 394);
    button("refuse_order_button.png", "Refuse", 236, 394);
}

void GalleryScene::buildSwitches()
{
    section(m_ui.getText("removeComponentsDialogHeader"), 74);
    label(*m_content, m_ui.getText("removeComponentsDialogHeader2"), Properties::regularFont, 12,
          palette::Muted, 16, 96, 0);
    const std::pair<const char*, bool> ingredients[] = {
        {"Tomato sauce", true}, {"Mozzarella", true}, {"Black olives", false}, {"Fresh basil", true}};
    // Four rows at a pitch of 46 stand at 130, 176, 222 and 268, which leaves room for the next
    // section title at 314.
    double y = 130;
    int index = 0;
    for (const auto& [name, on] : ingredients) {
        picture("pizza-remove-comonent-backgd.png", 160, y);
        label(*m_content, name, Properties::regularFont, 14, palette::Ink, 40, y, 0);
        SlideButton::Options o;
        o.eventListenerName = events::activateSlideButton;
        o.onBegan = [] {
        };
        auto* s = m_content->create<SlideButton>(m_ui, std::move(o));
        // Counting starts at 1, so the ids run from ingredientSwitch1 to ingredientSwitch4.
        s->setId("ingredientSwitch" + std::to_string(++index));
        s->setPosition(252, y);
        s->setState(on, true);
        y += 46;
    }

    // Both option rows stay clear of the page bar at the bottom.
    section("Order options", 314);
    const std::pair<const char*, bool> options[] = {{"Deliver to my door", true},
                                                    {"Remember my card", false}};
    // The rows are centred at 348 and 394 and are 40 high, so the second ends at 414, ten above
    // the footer.
    y = 348;
    for (const auto& [name, on] : options) {
        auto* row = m_content->create<engine::RoundedRect>(288, 40, 10);
        row->setFillColor(palette::White);
        row->setStrokeColor(palette::Border);
        row->setStrokeWidth(1);
        row->setPosition(160, y);
        label(*m_content, name, Properties::regularFont, 14, palette::Ink, 30, y, 0);
        SlideButton::Options o;
        o.type = "dark";
        auto* s = m_content->create<SlideButton>(m_ui, std::move(o));
        // The id comes from the initial state, so it is unique just as long as the two options
        // start differently. It does not change when the switch is moved.
        s->setId(std::string("optionSwitch") + (on ? "On" : "Off"));
        s->setPosition(262, y);
        s->setState(on, true);
        y += 46;
    }
}

void GalleryScene::buildPictures()
{
    section("Home page", 74);
    const std::pair<const char*, const char*> home[] = {{"pizza_chef_icon.png", "menu"},
                                                        {"delivery_man_icon.png", "myOrder"},
                                                        {"history_icon.png", "history"}};
    // Three pictures at half size, with their texts 40 below, stand at x 60, 160 and 260.
    double x = 60;
    for (const auto& [name, key] : home) {
        picture(name, x, 118, 0.5);
        label(*m_content, m_ui.getText(key), Properties::boldFont, 12, palette::Ink, x, 158);
        x += 100;
    }

    section("Side menu and top bars", 184);
    const char* icons[] = {"home-item-1.png", "home-item-2.png",      "home-item-3.png",  "home-item-4.png",
                           "home-item-5.png", "home-menu-button.png", "basket-button.png"};
    // Seven icons at a pitch of 43 run from 30 to 30 + 6 * 43 = 288. One more would be centred at
    // 331, beyond the page width of 320.
    x = 30;
    for (const char* name : icons) {
        picture(name, x, 218);
        x += 43;
    }

    section("Basket and marks", 250);
    const char* marks[] = {"my-order-item-dec-btn.png",
                           "my-order-item-add-btn.png",
                           "my-order-item-del-btn.png",
                           "menu-group-delete-btn.png",
                           "info-btn.png",
                           "menu-group-sel-off.png",
                           "menu-group-sel-on.png",
                           "order-item-delivery-icon-red.png",
                           "loading.png"};
    // Nine marks at a pitch of 33.5 run from 26 to 26 + 8 * 33.5 = 294, so this row is full as
    // well.
    x = 26;
    for (const char* name : marks) {
        picture(name, x, 282);
        x += 33.5;
    }

    section("Filters and history", 314);
    picture("order-filter-btn-on.png", 72, 344);
    label(*m_content, "Delivery", Properties::boldFont, 12, palette::White, 80, 344);
    picture("order-filter-btn-off.png", 180, 344);
    label(*m_content, "Take away", Properties::boldFont, 12, palette::Ink, 180, 344);
    picture("arrow-detail.png", 262, 344);
    picture("order-item-delivery-icon-gray.png", 290, 344);

    picture("order_history_entry_bg.png", 160, 394);
    label(*m_content, "12 March, 19:30", Properties::boldFont, 13, palette::Ink, 64, 386, 0);
    label(*m_content, "2 pizzas, 1 drink", Properties::regularFont, 12, palette::Muted, 64, 404, 0);
    // Anchored at its right end, so a longer amount grows to the left and still ends at 296.
    label(*m_content, "23.50 €", Properties::boldFont, 14, palette::Tomato, 296, 394, 1);
}

// Gives the dialog and popup pages something to lie over. The builders call it first, then open
// their overlay.
void GalleryScene::buildShopList()
{
    label(*m_content, m_ui.getText("menuCardtitle"), Properties::boldFont, 16, palette::Ink, 16, 76, 0);
    // Cells 90 high at a pitch of 95 leave a gap of 5; the first spans 89 to 179.
    double y = 134;
    for (const Pizza& pizza : Pizzas) {
        m_content->append(m_ui.imageSheetHelper().Image("large/my-menu-cell-backgd.png", 311, 90))
            ->setPosition(160, y);
        picture("menu-group-backgd.png", 52, y, 0.9);
        label(*m_content, pizza.name, Properties::boldFont, 15, palette::Ink, 100, y - 14, 0);
        label(*m_content, pizza.description, Properties::regularFont, 11, palette::Muted, 100, y + 6, 0);
        label(*m_content, pizza.price, Properties::boldFont, 14, palette::Tomato, 100, y + 26, 0);
        y += 95;
    }
}

// The dialog belongs to the interface modules and not to this page, so it is closeOverlays that
// hides it when the page changes.
void GalleryScene::buildErrorDialog()
{
    buildShopList();
    m_modules.errorDialog().getInstance(m_ui.getText("networkErrorMessage"));
}

void GalleryScene::buildWaitingDialog()
{
    buildShopList();
    events::dispatch(m_ui.events(), events::ShowWaitingDialog{.header = "initialization"});
    // Hides the dialog after three seconds. Leaving the page sooner cancels the timer, and
    // closeOverlays hides the dialog itself.
    after(3000, [this] { m_ui.events().dispatch(events::hideWaitingDialog); });
}

// Plays a two-step update with fixed timings: step one fills to 0.6 in 600 ms and, from 1500 ms,
// to 1.0 by 1900 ms. At 2200 ms the first step-up follows and the bar fills again until 3400 ms;
// the second comes at 4000 ms. Each delay leaves the running animation time to finish, so changing
// a duration means checking the delay after it.
void GalleryScene::buildProgressPopup()
{
    buildShopList();
    engine::EventBus& bus = m_ui.events();
    events::dispatch(bus, events::ShowProgressPopup{.title = m_ui.getText("contentUpdate"), .steps = 2});
    events::dispatch(bus, events::ProgressPopupProgressUp{.progress = 0.6, .time = 600.0});
    // The bus is captured by reference, which works because bus refers to the interface context's
    // own event bus and not to a local object.
    after(1500,
          [&bus] { events::dispatch(bus, events::ProgressPopupProgressUp{.progress = 1.0, .time = 400.0}); });
    after(2200, [&bus] {
        events::dispatch(bus, events::ProgressPopupStepUp{});
        events::dispatch(bus, events::ProgressPopupProgressUp{.progress = 1.0, .time = 1200.0});
    });
    after(4000, [&bus] { events::dispatch(bus, events::ProgressPopupStepUp{}); });
}

void GalleryScene::buildMessagePopup()
{
    buildShopList();
    engine::Group* popup = MessageInformPopup::open(
        m_ui, {m_ui.getText("myOrderTitleComValide"), m_ui.getText("validationmsg2")}, true, [] {});
    // Closing the popup by hand leaves this entry in the list until the next closeOverlays.
    m_messagePopups.emplace_back(popup);
}

void GalleryScene::buildForm()
{
    section(m_ui.getText("acountTitle"), 74);
    const std::pair<const char*, const char*> boxes[] = {
        {"accountName", "Dupont"}, {"accountFirstName", ""}, {"accountPostalCode", ""}};
    // Three boxes at a pitch of 40 stand at 106, 146 and 186, ahead of the payment title at 226.
    double y = 106;
    int id = 0;
    for (const auto& [key, text] : boxes) {
        label(*m_content, m_ui.getText(key), Properties::boldFont, 11, palette::Muted, 20, y - 4, 0);
        InputBox::Options o;
        o.id = ++id;
        o.x = 196;
        o.y = y;
        o.width = 170;
        o.height = 30;
        // At 196 the background is wider than the box's own width of 170. Its id is set before the
        // move, because the pointer is empty once the options own the object.
        auto background = std::make_unique<engine::RoundedRect>(196, 30, 8);
        background->setFillColor(palette::White);
        background->setStrokeColor(palette::Border);
        background->setStrokeWidth(1);
        background->setId(std::string("inputBox") + key);
        o.backgroundObject = std::move(background);
        o.placeholder = m_ui.getText(key);
        o.text = text;
        o.fontSize = 15;
        o.fontColor = palette::Ink;
        o.textX = 12;
        m_content->create<InputBox>(m_ui, std::move(o))->setId(std::string("box") + key);
        y += 40;
    }

    const UI factory(m_ui);
    section(m_ui.getText("PAYMENTS METHODS"), 226);
    m_content->append(factory.getTxt(m_ui.getText("weAcceptTxt"), 20, 254, 0, 0.5, 0, 0, "left",
                                     palette::Muted, Properties::regularFont, 12));
    const char* cards[] = {"visa", "mastercard", "amex", "disc"};
    // Cards 44 wide at a pitch of 50 start at 104, 154, 204 and 254, so the last ends at 298.
    double x = 104;
    for (const char* card : cards) {
        m_content->append(
            factory.getRoundRectWithImg(std::string("graphics/imageForPayment/") + card + ".png", x, 254, 0,
                                        0.5, 44, 29, 4, palette::White, palette::Border));
        x += 50;
    }
    const std::pair<const char*, double> fields[] = {{"cardNoTxt", 288}, {"expDateTxt", 330}};
    for (const auto& [key, fy] : fields) {
        m_content->append(factory.getRect(160, fy, 0.5, 0.5, 288, 32, palette::White, 1));
        m_content->append(factory.getTxt(m_ui.getText(key), 24, fy, 0, 0.5, 0, 0, "left", {0.6, 0.55, 0.5},
                                         Properties::italicFont, 13));
        // The returned field is kept in m_fields instead of being appended to the page; dropping
        // it from there is how showPage lets go of it. The rectangle and hint above are ordinary
        // page content at the same position.
        m_fields.push_back(
            factory.getTxtFld(160, fy, 0.5, 0.5, 288, 32, m_ui.getText(key), "left", false, {}, 14));
    }
    m_content->append(factory.getWidgetButton(m_ui.getText("payTxt") + " 23.50 €", 160, 386, 0.5, 0.5, 288,
                                              40, Properties::boldFont, 16, palette::White,
                                              {0.24, 0.56, 0.29}, {0.16, 0.42, 0.2}, {}));
}

// Shows the engine's own widgets with sample data: a scrolling table, a picker wheel with two
// columns and a running spinner. The options structures are moved into the widgets, so they have
// to be complete before create is called.
void GalleryScene::buildWidgets()
{
    section(m_ui.getText("history"), 72);
    engine::TableView::Options list;
    list.left = 16;
    list.top = 84;
    list.width = 288;
    list.height = 150;
    list.backgroundColor = palette::White;
    list.onRowRender = [this](const engine::RowRenderEvent& e) {
        // The remainder keeps the index inside the four samples, so twelve rows repeat them three
        // times.
        const Pizza& pizza = Pizzas[e.index % std::size(Pizzas)];
        label(e.row, pizza.name, Properties::boldFont, 14, palette::Ink, 12, e.height / 2 - 8, 0);
        label(e.row, pizza.description, Properties::regularFont, 11, palette::Muted, 12, e.height / 2 + 9, 0);
        // For a row 288 wide the price ends at 260 and the arrow is centred at 274, so the two
        // don't overlap.
        label(e.row, pizza.price, Properties::boldFont, 13, palette::Tomato, e.width - 28, e.height / 2, 1);
        e.row.append(m_ui.imageSheetHelper().Image("arrow-detail.png"))
            ->setPosition(e.width - 14, e.height / 2);
    };
    auto* table = m_content->create<engine::TableView>(m_ui.stage(), std::move(list));
    table->setId("galleryTable");
    // Twelve rows of 46 make 552, well over the list height of 150, so there is something to
    // scroll.
    for (int i = 0; i < 12; ++i) {
        engine::RowOptions row;
        row.height = 46;
        row.overColor = {1.0, 0.93, 0.86, 1};
        row.lineColor = palette::Border;
        table->insertRow(std::move(row));
    }
    // Drawn after the table with a transparent fill, so the rows show through. Centred at 159 and
    // 152 high, it runs from 83 to 235, one outside the list on each side.
    auto* frame = m_content->create<engine::RoundedRect>(290, 152, 6);
    frame->setFillColor(engine::Color::transparent());
    frame->setStrokeColor(palette::Border);
    frame->setStrokeWidth(1);
    frame->setPosition(160, 84 + 75);

    section(m_ui.getText("confirmOrderHourTake"), 252);
    engine::PickerWheel::Options wheel;
    wheel.left = 16;
    wheel.top = 266;
    // The selection band runs across the whole screen: the wheel does too, so the band frames it.
    wheel.width = 288;
    // Three rows of 26 take 78, from 266 to 344, which stays clear of the spinner at 370.
    wheel.rowHeight = 26;
    wheel.visibleRows = 3;
    wheel.fontName = Properties::pickerWheelFont;
    wheel.fontSize = 16;
    // Applied after the page's own settings, so the look has the last word on any option that both
    // of them set.
    applyWidgetLook(wheel, m_ui.properties().widgetLook);
    engine::PickerColumn hours;
    for (const char* hour : {"18:00", "18:30", "19:00", "19:30", "20:00", "20:30", "21:00", "21:30"})
        hours.labels.emplace_back(hour);
    hours.startIndex = 3;
    engine::PickerColumn sizes;
    sizes.labels = {"Small", "Medium", "Large"};
    sizes.startIndex = 1;
    // The columns are copied in, so later changes to hours or sizes would not reach the wheel.
    wheel.columns = {hours, sizes};
    m_content->create<engine::PickerWheel>(m_ui.stage(), std::move(wheel))->setId("galleryPicker");

    auto* spinner = m_content->create<engine::Spinner>(
        m_ui.stage(), engine::Spinner::Options{160, 370, 14, palette::Tomato});
    spinner->setId("gallerySpinner");
    spinner->start();
    label(*m_content, m_ui.getText("pleaseWait"), Properties::regularFont, 11, palette::Muted, 160, 396);
}

} // namespace velmora::app
