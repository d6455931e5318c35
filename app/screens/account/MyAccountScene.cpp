// SPDX-License-Identifier: MIT
#include "app/screens/account/MyAccountScene.h"

#include "accountid/AccountId.h"
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/ui/ScreenTransitions.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/ui/InputBox.h"
#include "app/ui/Palette.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/native/NativeLayer.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace velmora::app {

namespace {
// Shows the customer's account as a column of input boxes and switches it between reading and
// editing. Values known at creation go into m_values, from which the boxes are filled; submitted
// text returns there, and save() builds the account id and the record from it. The arrays of
// values, boxes, placeholder keys and record fields share one index, so their order must stay the
// same. Ways out of the screen pass through navigate(), whose gate refuses a departure while
// another is under way. setEditable() needs both buttons and all boxes, so onCreate() calls it
// last.
constexpr double BoxWidthShare = 0.9;
constexpr double BoxHeight = 34;
constexpr double BoxCornerRadius = 8;
constexpr double BoxGap = 8;
constexpr double TextInset = 12;
constexpr double BottomMargin = 6;
} // namespace

MyAccountScene::MyAccountScene(ScreenServices services)
    : AppScreen(services, PreviousScreen::removed)
{
}

MyAccountScene::~MyAccountScene() = default;

void MyAccountScene::onCreate(const engine::Record& params)
{
    m_mode = params.text(catalogParams::state, myAccountDialogState::normal);
    m_focus = params.text(FocusParam, "");
    m_services.orders.myAccountData().getMyAccountASync({});
    // Runs before buildBoxes(), which copies m_values into the boxes as their starting text.
    fillFromPersonData();

    const Properties& p = m_services.app.properties();
    auto* background = view().create<engine::Rect>(p.width(), p.height());
    background->setId("accountBackground");
    background->setFillColor(palette::White);
    background->setPosition(p.centerX(), p.centerY());

    const DataContext& data = m_services.app.dataContext();
    TopBar bar(m_services.ui, view(), data.getText("acountTitle"));
    bar.addBackButton([this] { back(); });
    bar.addInfoButton([this] {
        if (m_gate.isActive())
            navigate(sceneNames::infoScene, screenTransitions::slideLeftCustom);
    });

    // With a screen from y 0 to 480, bottom is 474: both buttons centre on 429, and the boxes must
    // end at 384, the buttons' top edge.
    const double bottom = p.y() + p.height() - BottomMargin;
    SimpleButton::Options edit;
    edit.active = edit.inactive = data.getText("edit-button.png");
    edit.callback = std::function<void()>([this] {
        // Switching to editing starts no navigation, so the gate is only asked here; back() needs
        // no such test because navigate() makes it.
        if (m_gate.isActive())
            setEditable(true);
    });
    m_edit = view().create<SimpleButton>(m_services.ui, std::move(edit));
    m_edit->setId("accountEditButton");
    m_edit->setPosition(p.centerX(), bottom - ButtonSize / 2);

    SimpleButton::Options ok;
    ok.active = ok.inactive = data.getText("ok-button.png");
    ok.callback = std::function<void()>([this] {
        if (m_gate.isActive())
            save();
    });
    m_ok = view().create<SimpleButton>(m_services.ui, std::move(ok));
    m_ok->setId("accountOkButton");
    m_ok->setPosition(p.centerX(), bottom - ButtonSize / 2);

    buildBoxes(p.y() + TopBar::Height, bottom - ButtonSize);
    const bool noAccount = data.settings().text(settingsKeys::accountId) == settingsKeys::emptyValue;
    // Mode `create` alone does not open the boxes for editing; a missing account id, mode `edit`
    // or a requested focus does.
    setEditable(noAccount || m_mode == myAccountDialogState::edit || !m_focus.empty());
}

// Until the person data is loaded the values stay unset, which differs from empty: value() reports
// nothing and save() leaves those fields out.
void MyAccountScene::fillFromPersonData()
{
    const MyAccountData& account = m_services.orders.myAccountData();
    if (!account.personDataLoaded)
        return;
    const PersonData& person = account.personData;
    // Positions matter: the postal code is at index 4 here, in PlaceholderKeys and in
    // RecordFields, and save() reads the name at 0 and the postal code at 4.
    m_values = {person.adressName,       person.adressSurrname, person.adress,    person.adressCity,
                person.adressPostalCode, person.adressPhone,    person.adressMail};
}

void MyAccountScene::buildBoxes(double top, double bottom)
{
    const Properties& p = m_services.app.properties();
    const double width = p.width() * BoxWidthShare;
    // The boxes share the room between the bar and the button, no closer than the gap.
    const double room = bottom - top;
    // The step between box centres is at most 34 + 2 * 8 = 50 and shrinks when room is short: 280
    // units for seven boxes give 40, which leaves 6 between boxes.
    const double step = std::min(BoxHeight + 2 * BoxGap, room / static_cast<double>(FieldCount));
    // Centres the whole column in its room. With 420 units and a step of 50, (420 - 350) / 2 + 25
    // puts the first centre 60 below the top.
    const double first = top + (room - step * static_cast<double>(FieldCount)) / 2 + step / 2;
    for (std::size_t i = 0; i < FieldCount; ++i) {
        auto background = std::make_unique<engine::RoundedRect>(width, BoxHeight, BoxCornerRadius);
        background->setFillColor(palette::FieldGrey);
        background->setId("accountBox" + std::to_string(i + 1));

        InputBox::Options box;
        // Box numbers and ids count from 1, as value() and box() do, while the arrays count from
        // 0.
        box.id = static_cast<int>(i + 1);
        box.x = p.centerX();
        box.y = first + step * static_cast<double>(i);
        box.width = width - 2 * TextInset;
        box.height = BoxHeight;
        box.backgroundObject = std::move(background);
        box.placeholder = m_services.app.dataContext().getText(PlaceholderKeys[i]);
        box.name = PlaceholderKeys[i];
        box.text = m_values[i].value_or("");
        box.fontSize = FontSize;
        box.fontColor = palette::Black;
        box.textX = TextInset;
        // A submitted text makes the value set even when it is empty, so clearing a box sends an
        // empty field instead of leaving it out.
        box.onSubmit = [this, i](const std::string& text) {
            m_values[i] = text;
        };
        // Boxes start locked; the setEditable() call at the end of onCreate() decides their real
        // state.
        box.disabled = true;
        m_boxes[i] = view().create<InputBox>(m_services.ui, std::move(box));
        m_boxes[i]->setId("accountInput" + std::to_string(i + 1));
    }
}

// The two buttons share one position, so exactly one of them is shown at a time. The boxes receive
// the opposite of `editable`.
void MyAccountScene::setEditable(bool editable)
{
    m_editable = editable;
    m_ok->setVisible(editable);
    m_edit->setVisible(!editable);
    for (InputBox* box : m_boxes)
        box->setState(!editable);
}

void MyAccountScene::back()
{
    if (m_mode == myAccountDialogState::create) {
        engine::Record params;
        // True for a plain visit; false when the screen was opened for one box, for example with
        // focus "accountPostalCode".
        params.set(AccountCreatedParam, m_focus.empty());
        navigate(sceneNames::orderScene, screenTransitions::slideRightCustom, std::move(params));
    } else if (m_mode == myAccountDialogState::edit) {
        navigate(sceneNames::confirmOrderScene, screenTransitions::slideRightCustom);
    } else {
        navigate(sceneNames::homePage, screenTransitions::slideRightCustom);
    }
}

void MyAccountScene::save()
{
    DataContext& data = m_services.app.dataContext();
    // Without a name, or with one that yields no character, the stored id is left alone. A missing
    // postal code counts as empty, so "Dupont" alone gives "dupont0".
    if (m_values[0]) {
        if (const auto id = accountid::formAccountId(*m_values[0], m_values[4].value_or("")))
            data.setUserDefault(settingsKeys::accountId, *id);
    }
    m_services.natives.setKeyboardFocus(nullptr);
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < FieldCount; ++i)
        if (m_values[i])
            record[RecordFields[i]] = *m_values[i];
    m_services.orders.myAccountData().saveMyAccountASync(
        std::move(record), guard([this](const nlohmann::ordered_json& result) {
            // The object test comes first because value() throws on any other JSON type; such a
            // reply counts as a failed save.
            saved(result.is_object() && result.value("success", false));
        }));
}

void MyAccountScene::saved(bool success)
{
    // After a failure the boxes stay open and the OK button visible, so the customer can submit
    // again.
    if (!success)
        return;
    setEditable(false);
    m_services.natives.setKeyboardFocus(nullptr);
    // The previous screen is the one this screen came from, or the information screen after a
    // visit there, whose back led here again.
    const std::string previous = scenes().previousName();
    const std::string target =
        previous == sceneNames::infoScene || previous.empty() ? std::string(sceneNames::homePage) : previous;
    // The target is captured by value because the local string is gone when the call runs.
    afterThisFrame(*this, m_services.engine.runtime(), [this, target] {
        engine::Record params;
        params.set(AccountCreatedParam, true);
        navigate(target, screenTransitions::slideRightCustom, std::move(params));
    });
}

void MyAccountScene::navigate(const std::string& scene, const char* slide, engine::Record params)
{
    if (!m_gate.beginNavigation())
        return;
    // The keyboard closes first: the box being edited slid every screen up, and they slide back.
    m_services.natives.setKeyboardFocus(nullptr);
    slideTo(scenes(), scene, slide, std::move(params));
}

void MyAccountScene::onShown(const engine::Record&)
{
    // An empty focus matches no key, so an ordinary visit opens no keyboard. A requested box is
    // already editable, since onCreate() unlocks the boxes for any focus.
    for (std::size_t i = 0; i < FieldCount; ++i)
        if (PlaceholderKeys[i] == m_focus && m_boxes[i]->field())
            m_services.natives.setKeyboardFocus(m_boxes[i]->field());
}

} // namespace velmora::app
