// SPDX-License-Identifier: MIT
#include "app/screens/payment/PaymentScene.h"

#include "app/content/catalog/PriceText.h"
#include "app/screens/order/OrderTexts.h"
#include "app/content/cloud/NetworkHelper.h"
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/EventPayloads.h"
#include "app/ui/ScreenTransitions.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/ui/MessageInformPopup.h"
#include "app/ui/Palette.h"
#include "app/ui/UI.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/native/NativeLayer.h"
#include "engine/net/ConnectivityProbe.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

namespace {

using Field = CardForm::Field;

// Lays out the card form, takes a payment through to a sent order and clears up when the screen
// goes. onCreate fixes the amount and builds the form, onShown reveals the native fields, and
// their events scroll the form and move the keyboard on. A press on pay runs pay(), then
// tokenArrived() and, once the message there is closed, sendOrder(); each step needs the one
// before to succeed. m_paying spans that chain and blocks a second press, until a failed token
// request or connection check clears it. The fields are reached through m_fields, so onCreate must
// run before they are read or shown.
constexpr double Margin = 16;
constexpr double FieldHeight = 32;
constexpr double LabelGap = 22;
constexpr double RowGap = 54;
// Negative positions move the content up. buildForm puts the number field at 240 (its label at 218
// plus LabelGap), so -110 brings it to 130 below the top bar. A change to the steps in buildForm
// shifts that result.
constexpr double NumberScroll = -110;
// Month, year and security code share the row at 294, which this brings to 144. Going from one of
// them to the next therefore asks for the same position.
constexpr double ExpiryScroll = -150;

using palette::Border;
using palette::Ink;
using palette::Muted;
// The pay button's own green, as the form in the gallery shows it.
constexpr engine::Color Green{0.24, 0.56, 0.29};
constexpr engine::Color DarkGreen{0.16, 0.42, 0.2};

// The index serves both FieldNames and m_fields, so the enumerators must run from 0 to 4 in the
// order of FieldNames. Otherwise a field gets another one's name.
std::size_t indexOf(Field field)
{
    return static_cast<std::size_t>(field);
}

} // namespace

// The previous screen is kept here because the back button may return to it; onWillHide removes it
// once the destination is known. The listener turns a ConfirmOrderChangeScene event into a scene
// change and passes on its effect, time and params.
PaymentScene::PaymentScene(ScreenServices services)
    : AppScreen(services, PreviousScreen::kept)
{
    m_onChangeScene = events::listen<events::ConfirmOrderChangeScene>(
        services.engine.events(), [this](const events::ConfirmOrderChangeScene& change) {
            engine::SceneOptions options;
            options.effect = change.properties.effect;
            options.time = change.properties.time;
            options.params = change.properties.params;
            scenes().gotoScene(change.sceneName, std::move(options));
        });
}

// The fields were made by the native layer and placed in the form, so each is removed here
// explicitly. Entries are still null if the screen goes before buildForm has run.
PaymentScene::~PaymentScene()
{
    for (engine::TextField* field : m_fields) {
        if (!field)
            continue;
        // The listener goes first, so that dropping the focus or removing the field can't call
        // onField on a screen that is being destroyed.
        field->setListener({});
        if (m_services.natives.keyboardFocus() == field)
            m_services.natives.setKeyboardFocus(nullptr);
        field->removeSelf();
    }
}

void PaymentScene::onCreate(const engine::Record&)
{
    // Taken now, because by the time the screen hides currentName() gives the scene it is going
    // to. onWillHide compares the two.
    m_cameFrom = scenes().currentName();
    Properties& p = m_services.app.properties();
    // Rounded once and kept, so amount(), the amount box and the pay button agree. A later change
    // to the basket doesn't alter it.
    m_amount = roundToCents(BasketHandler::totalToPay(m_services.basket.basket(), p.DelvryArr));

    auto* background = view().create<engine::Rect>(p.width(), p.height());
    background->setAnchor(0, 0);
    background->setPosition(p.x(), p.y());
    background->setFillColor({1, 1, 1, 1});

    TopBar bar(m_services.ui, view(),
               m_services.app.dataContext().settings().text(settingsKeys::currentPizzaKeyCode));
    bar.addBackButton(guard([this] {
        // Back goes out as an event and returns through the listener set up in the constructor,
        // which does the actual scene change.
        events::dispatch(m_services.engine.events(),
                         events::ConfirmOrderChangeScene{
                             sceneNames::payForOrder,
                             {screenTransitions::slideRightCustom, Properties::slideScreenTime, {}}});
    }));
    bar.addInfoButton(
        guard([this] { slideTo(scenes(), sceneNames::infoScene, screenTransitions::slideLeftCustom); }));
    buildForm(p.y() + TopBar::Height);
}

// Fills a scroll view that reaches from `top` to the bottom of the visible area: with p.y() at 0,
// a height of 480 and a top of 50 it is 430 high. Positions inside are relative to the scrolling
// content, and y carries the current row from one block to the next, so changing one step moves
// everything below it.
void PaymentScene::buildForm(double top)
{
    const Properties& p = m_services.app.properties();
    UiContext& ui = m_services.ui;
    const UI factory(ui);
    auto scroll = factory.getScrollview(p.x(), top, p.width(), p.y() + p.height() - top, true, false);
    m_scroll = static_cast<engine::ScrollView*>(view().append(std::move(scroll)));
    m_scroll->setId("paymentForm");
    engine::Group& form = m_scroll->content();
    const double width = p.width();
    const double centre = width / 2;
    const double inner = width - 2 * Margin;

    // Appended first, so it lies behind the rest of the form and gets the touches that nothing
    // above it takes.
    auto* picture = form.append(
        factory.getImg1("graphics/imageForPayment/bgImage.png", 0, 0, 0, 0, width, p.y() + p.height() - top));
    picture->setId("paymentBackground");
    // A touch anywhere on the form but a field puts the keyboard away; the touch goes on, so the form
    // still scrolls.
    picture->setTouchHandler([this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Began || event.phase == engine::TouchPhase::Ended)
            m_services.natives.setKeyboardFocus(nullptr);
        return false;
    });

    // The steps down the form keep the pay button whole on the smallest screen (480 high), before
    // any field moves the form up, in every language.
    double y = 22;
    form.append(factory.getTxt(ui.getText("PAYMENTS METHODS"), centre, y, 0.5, 0.5, 0, 0, "center", Ink,
                               Properties::boldFont, 17))
        ->setId("paymentHeading");
    y += 40;
    auto box = factory.getRoundRectWithImg("", centre, y, 0.5, 0.5, inner, 40, 8,
                                           engine::Color{1, 1, 1, 0.85}, Border);
    box->setId("paymentAmountBox");
    form.append(std::move(box));
    form.append(factory.getTxt(ui.getText("PaymentAmountTxt"), Margin + 12, y, 0, 0.5, 0, 0, "left", Muted,
                               Properties::regularFont, 13))
        ->setId("paymentAmountLabel");
    // One text for both the amount box and the pay button.
    const std::string amountText = orderTexts::moneyText(m_amount);
    form.append(factory.getTxt(amountText, width - Margin - 12, y, 1, 0.5, 0, 0, "right", Ink,
                               Properties::boldFont, 16))
        ->setId("paymentAmount");
    y += 40;

    form.append(factory.getTxt(ui.getText("weAcceptTxt"), Margin, y, 0, 0.5, 0, 0, "left", Muted,
                               Properties::regularFont, 12))
        ->setId("paymentWeAccept");
    y += 26;
    const char* cards[] = {"visa", "mastercard", "amex", "disc"};
    // Logos are anchored at their left edge: 16, 66, 116 and 166, each 44 wide with a gap of 6.
    double x = Margin;
    for (const char* card : cards) {
        auto logo = factory.getRoundRectWithImg(std::string("graphics/imageForPayment/") + card + ".png", x,
                                                y, 0, 0.5, 44, 29, 4, palette::White, Border);
        logo->setId(std::string("paymentCard_") + card);
        form.append(std::move(logo));
        x += 50;
    }
    y += 36;

    const auto label = [&](const std::string& key, double lx, double ly, const std::string& id) {
        form.append(
                factory.getTxt(ui.getText(key), lx, ly, 0, 0.5, 0, 0, "left", Ink, Properties::boldFont, 12))
            ->setId(id);
    };
    label("cardNameTxt", Margin, y, "cardNameLabel");
    addField(Field::Name, "", false, centre, y + LabelGap, inner);
    y += RowGap;
    label("cardNoTxt", Margin, y, "cardNoLabel");
    addField(Field::Number, "", true, centre, y + LabelGap, inner);
    y += RowGap;

    // Two columns with 12 between them. On a form 320 wide, inner is 288 and half is 138, so the
    // right column starts at 166.
    const double half = (inner - 12) / 2;
    label("expDateTxt", Margin, y, "expDateLabel");
    label("securityCodeTxt", Margin + half + 12, y, "securityCodeLabel");
    // Fields are placed by their centre, so 30 more than Margin puts the left edge of a 60 wide
    // field under its label. Month covers 16 to 76, the slash stands at 86 and year covers 96 to
    // 156.
    const double monthX = Margin + 30;
    addField(Field::Month, "MM", true, monthX, y + LabelGap, 60);
    form.append(factory.getTxt("/", Margin + 70, y + LabelGap, 0.5, 0.5, 0, 0, "center", Ink,
                               Properties::boldFont, 16))
        ->setId("expSeparator");
    addField(Field::Year, "YY", true, Margin + 110, y + LabelGap, 60);
    // Half of the width of 80 is added to the column's start, which lines the field up with its
    // label.
    addField(Field::SecurityCode, "", true, Margin + half + 12 + 40, y + LabelGap, 80);
    y += RowGap;

    auto* description = form.append(factory.getTxt(ui.getText("paymentDescTxt"), Margin, y, 0, 0, inner, 0,
                                                   "left", Muted, Properties::regularFont, 11));
    description->setId("paymentDescription");
    // The text wraps to a height that depends on the language, so the button follows the measured
    // height. The button is placed by its centre and is 44 high, so 28 leaves 6 between the two.
    y += description->height() + 28;

    auto button = factory.getWidgetButton(ui.getText("payTxt") + "     " + amountText, centre, y, 0.5, 0.5,
                                          inner, 44, Properties::boldFont, 16, palette::White, Green,
                                          DarkGreen, [this](const engine::TouchEvent& event) {
                                              if (event.phase == engine::TouchPhase::Ended)
                                                  pay();
                                          });
    button->setId("payButton");
    form.append(std::move(button));
}

// Creates one native field, hidden, and records it in m_fields under its index. `which` gives the
// name, the alignment and the value its events carry.
engine::TextField& PaymentScene::addField(Field which, const std::string& placeholder, bool numeric, double x,
                                          double y, double width)
{
    engine::TextField& field = m_services.natives.createTextField(FieldNames[indexOf(which)]);
    field.setPlaceholder(placeholder);
    field.setInputType(numeric ? engine::TextInputType::Number : engine::TextInputType::Default);
    field.setFont(Properties::regularFont, 14);
    // The short numeric fields are centred; the card number is numeric too but reads from the
    // left, like the name.
    field.setAlign(numeric && which != Field::Number ? engine::TextAlign::Center : engine::TextAlign::Left);
    field.placeIn(&m_scroll->content());
    field.setPosition(x, y);
    field.setSize(width, FieldHeight);
    field.setVisible(false);
    // Set after the other properties, so that setting this field up doesn't reach onField. That
    // method reads all five fields and needs every entry of m_fields filled.
    field.setListener(guard([this, which](const engine::TextFieldEvent& event) { onField(which, event); }));
    m_fields[indexOf(which)] = &field;
    return field;
}

// Copies the text of all five fields into m_form. No entry is checked for null, so it may run only
// after buildForm.
void PaymentScene::readFields()
{
    m_form.name = m_fields[indexOf(Field::Name)]->text();
    m_form.number = m_fields[indexOf(Field::Number)]->text();
    m_form.month = m_fields[indexOf(Field::Month)]->text();
    m_form.year = m_fields[indexOf(Field::Year)]->text();
    m_form.securityCode = m_fields[indexOf(Field::SecurityCode)]->text();
}

// Handles the events of all five fields. The form is read again first, so the length checks below
// see the text as it is after the edit.
void PaymentScene::onField(Field which, const engine::TextFieldEvent& event)
{
    readFields();
    engine::NativeLayer& natives = m_services.natives;
    switch (event.phase) {
    case engine::TextFieldPhase::Began:
        // The name field stands high enough in the form that it asks for no scrolling.
        if (which == Field::Number)
            m_scroll->scrollToPosition(std::nullopt, NumberScroll, ScrollTimeMs);
        else if (which != Field::Name)
            m_scroll->scrollToPosition(std::nullopt, ExpiryScroll, ScrollTimeMs);
        break;
    case engine::TextFieldPhase::Ended:
        m_scroll->scrollToPosition(std::nullopt, 0, ScrollTimeMs);
        break;
    case engine::TextFieldPhase::Submitted:
        natives.setKeyboardFocus(nullptr);
        break;
    case engine::TextFieldPhase::Editing:
        // Moves on when a part is complete: "0" keeps the month focused, "05" moves to the year.
        // Two characters there lead to the security code, and three in that one close the
        // keyboard.
        if (which == Field::Month && m_form.month.size() == 2)
            natives.setKeyboardFocus(m_fields[indexOf(Field::Year)]);
        else if (which == Field::Year && m_form.year.size() == 2)
            natives.setKeyboardFocus(m_fields[indexOf(Field::SecurityCode)]);
        else if (which == Field::SecurityCode && m_form.securityCode.size() == 3)
            natives.setKeyboardFocus(nullptr);
        break;
    }
}

// Shows or hides the five fields together. It needs the form to be built, as the entries aren't
// checked for null.
void PaymentScene::showFields(bool shown)
{
    // The keyboard goes before its field does, so a hidden field doesn't keep the focus.
    if (!shown && m_services.natives.keyboardFocus())
        m_services.natives.setKeyboardFocus(nullptr);
    for (engine::TextField* field : m_fields)
        field->setVisible(shown);
}

void PaymentScene::onShown(const engine::Record&)
{
    // Pay can be pressed before the delay is over. The check keeps the fields from appearing over
    // the activity indicator or a dialog; the way out of a failed payment shows them instead.
    m_services.engine.runtime().performWithDelay(FieldsDelayMs, guard([this] {
                                                     if (!m_paying)
                                                         showFields(true);
                                                 }));
}

void PaymentScene::onWillHide()
{
    m_services.natives.setKeyboardFocus(nullptr);
    // currentName() is the destination here. Going back to payForOrder keeps that scene, since it
    // is the one about to be shown; going to the home page or to info removes it.
    if (!m_cameFrom.empty() && m_cameFrom != name() && m_cameFrom != scenes().currentName())
        scenes().removeScene(m_cameFrom);
    showFields(false);
}

void PaymentScene::onDidHide()
{
    // Done only now, because the view is still needed while the transition runs.
    scenes().removeScene(name());
}

// Tries the configured host and port and answers within the same call, waiting at most for the
// probe's timeout. Callers can thus decide before they send anything.
bool PaymentScene::isConnected() const
{
    const Configuration::Probe& probe = m_services.app.configuration().probe;
    return engine::ConnectivityProbe::tryConnect(probe.host, probe.port, NetworkHelper::ProbeTimeoutMs);
}

// Used by both pay() and sendOrder(), so it ends the waiting state whichever step found the
// connection gone.
void PaymentScene::showNetworkError()
{
    m_services.natives.setActivityIndicator(false);
    m_services.errors.showError(
        m_services.ui.getText(ErrorCodeMessage::keyFor(ErrorCodeMessage::networkError)), guard([this] {
            // Cleared only when the dialog closes, so pay does nothing while the error is showing.
            m_paying = false;
            showFields(true);
        }));
}

// Checks the card, then the connection, and only then asks for a token. A press while an earlier
// payment is under way is ignored.
void PaymentScene::pay()
{
    if (m_paying)
        return;
    readFields();
    if (const std::optional<CardForm::Problem> problem = m_form.check()) {
        // Some problems ask for the field to be emptied; for the others the text stays, so the
        // customer can correct it.
        if (problem->clearField)
            m_fields[indexOf(problem->field)]->setText({});
        m_services.natives.showAlert(AlertTitle, problem->message, {"OK"});
        return;
    }
    // Set after the card check, so a rejected card leaves the button working without any reset.
    m_paying = true;
    m_services.natives.setActivityIndicator(true);
    showFields(false);
    if (!isConnected()) {
        showNetworkError();
        return;
    }
    // The indicator stays on and the fields stay hidden until tokenArrived() gets the result.
    m_services.app.paymentClient().createToken(
        m_form.card(), guard([this](const CardTokenResult& result) { tokenArrived(result); }));
}

// Runs for success and failure alike. A failure gives the form back once its message is closed,
// and pressing pay again asks for a new token.
void PaymentScene::tokenArrived(const CardTokenResult& result)
{
    m_services.natives.setActivityIndicator(false);
    if (!result.ok) {
        m_services.errors.showError(m_services.ui.getText("AlertOnFail"), guard([this] {
                                        m_paying = false;
                                        showFields(true);
                                    }));
        return;
    }
    // The token must be in the exchange before sendOrder() runs, as the upload call there isn't
    // given it.
    m_services.orders.exchange().setPayTokenId(result.tokenId);
    // The error presenter also shows this message, which is no error; closing it sends the order.
    m_services.errors.showError(m_services.ui.getText("paymentTxt"), guard([this] { sendOrder(); }));
}

void PaymentScene::sendOrder()
{
    // Checked again, because the message may have stood open for some time. If this fails the form
    // comes back, and the next press starts over with a new token that replaces this one.
    if (!isConnected()) {
        showNetworkError();
        return;
    }
    m_services.natives.setActivityIndicator(false);
    // A failed upload shows its own network error; the form stays hidden, back and info still work.
    m_services.orders.exchange().sendDataWithOrder(
        eventType::newOrder, guard([this] {
            // Reached through the upload's callback: the shop is notified, then the confirmation
            // opens and the home page slides in. Leaving triggers onWillHide and onDidHide, which
            // remove this screen.
            m_services.orders.notifyShop("sendOrderTime");
            MessageInformPopup::open(m_services.ui, {"validationmsg1", "validationmsg2"});
            slideTo(scenes(), sceneNames::homePage, screenTransitions::slideLeftCustom);
        }));
}

} // namespace velmora::app
