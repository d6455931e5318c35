// SPDX-License-Identifier: MIT
#include "app/screens/start/DialogPlaceCode.h"

#include "app/core/Events.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/InputBox.h"
#include "app/ui/OkButton.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/runtime/EventBus.h"

#include <QString>

namespace velmora::app {

namespace {
// Builds a small dialog for typing a shop code and passes the result to one of two actions. OK and
// the return key both end in confirm(), which reads the box, reports it when empty and otherwise
// submits the code in lower case. hide() and show() only switch the parts' state, so one dialog
// serves many attempts. The display objects belong to the parent's tree; the dialog refers to them
// and takes them out when it is destroyed.
constexpr double ShieldAlpha = 0.1;
constexpr double PromptSize = 14;
constexpr double PromptAbove = 30;
constexpr double BoxMargin = 30;
constexpr double BoxHeight = 20;
constexpr double BoxTextSize = 25;
constexpr double BoxCornerRadius = 5;
} // namespace

// The way through QString lowers letters beyond ASCII too: "PizzaÉ1" becomes "pizzaé1". Spaces are
// kept, and an empty text stays empty.
std::string shopCodeOf(const std::string& typed)
{
    return QString::fromStdString(typed).toLower().toStdString();
}

// The shield is created before the parts, so it lies beneath them and takes the touches that miss
// them. The parts are laid out around the group's own origin, and the group is then moved to the
// centre as a whole.
DialogPlaceCode::DialogPlaceCode(UiContext& ui, engine::Group& parent, Actions actions)
    : m_ui(ui)
    , m_actions(std::move(actions))
{
    const Properties& p = ui.properties();
    auto* shield = parent.create<engine::Rect>(p.width(), p.height());
    shield->setId("placeCodeShield");
    shield->setPosition(p.centerX(), p.centerY());
    shield->setFillColor({0, 0, 0, ShieldAlpha});
    swallowTouches(*shield);
    m_shield = engine::ObjectRef<engine::DisplayObject>(shield);

    auto* parts = parent.create<engine::Group>();
    m_parts = engine::ObjectRef<engine::Group>(parts);
    parts->setId("placeCodeDialog");
    parts->append(ui.imageSheetHelper().Image(FramePicture, FrameWidth, FrameHeight))
        ->setId("placeCodeFrame");

    auto* prompt = parts->create<engine::Text>(ui.fonts(), ui.getText("validateText"),
                                               Properties::regularFont, PromptSize);
    prompt->setId("placeCodePrompt");
    prompt->setAlign(engine::TextAlign::Center);
    prompt->setPosition(0, -PromptAbove);

    // White, fully transparent, yet it still takes the touch that opens the keyboard.
    auto background =
        std::make_unique<engine::RoundedRect>(FrameWidth - BoxMargin, BoxHeight, BoxCornerRadius);
    background->setId("placeCodeBox");
    background->setFillColor(palette::White);
    background->setAlpha(0);
    background->setHitTestable(true);
    InputBox::Options box;
    box.x = 0;
    box.y = 0;
    // 274 less 30 makes the box 244 wide, 15 short of the frame on each side.
    box.width = FrameWidth - BoxMargin;
    box.height = BoxHeight;
    box.backgroundObject = std::move(background);
    box.placeholder = Placeholder;
    box.name = FieldName;
    box.fontSize = BoxTextSize;
    box.fontColor = palette::Black;
    box.textX = 0;
    box.fontAlign = InputBox::Align::Center;
    box.onReturn = [this] {
        confirm(true);
    };
    // The group owns the box and m_input only points to it, so the pointer holds no longer than
    // the group does.
    m_input = static_cast<InputBox*>(parts->append(std::make_unique<InputBox>(ui, std::move(box))));
    m_input->setId("placeCodeInput");

    auto* ok =
        parts->append(ui.imageSheetHelper().Image(OkButton::Picture, OkButton::Width, OkButton::Height));
    m_ok = engine::ObjectRef<engine::DisplayObject>(ok);
    ok->setId(OkButton::Id);
    ok->setPosition(0, OkButton::Height);
    ok->setTouchHandler([this](const engine::TouchEvent& event) { return onOk(event); });
    // Taps are taken as well, so they don't go on to something beneath OK; the work is done in the
    // touch handler.
    ok->setTapHandler([](const engine::TapEvent&) { return true; });

    parts->setPosition(p.centerX(), p.centerY());
}

DialogPlaceCode::~DialogPlaceCode()
{
    // The parts' touches lead to this dialog and its actions: they go with it.
    if (engine::Group* parts = m_parts.get())
        parts->removeSelf();
    if (engine::DisplayObject* shield = m_shield.get())
        shield->removeSelf();
}

// False also when the parts are gone from the tree, which lets confirm() stop before it uses
// m_input.
bool DialogPlaceCode::isShown() const
{
    return m_parts && m_parts->isVisible();
}

bool DialogPlaceCode::onOk(const engine::TouchEvent& event)
{
    // The press stays OK's to its end, also when the finger leaves it: the keyboard closes at the
    // first phase, so the release must submit wherever it happens.
    engine::Stage& stage = m_ui.stage();
    const bool ends =
        event.phase == engine::TouchPhase::Ended || event.phase == engine::TouchPhase::Cancelled;
    // Focus is kept per touch id, so a second finger doesn't end the first one's hold. It is given
    // back before confirm(), whose actions may lead elsewhere.
    if (event.phase == engine::TouchPhase::Began)
        stage.setFocus(m_ok.get(), event.id);
    else if (ends && stage.focus(event.id) == m_ok.get())
        stage.setFocus(nullptr, event.id);
    // With "Abc" in the box, the first phase only closes the keyboard and the last one submits
    // "abc". With an empty box the first phase hides the dialog, and later phases stop at
    // isShown(), so it is reported once.
    confirm(ends);
    return true;
}

void DialogPlaceCode::confirm(bool submits)
{
    if (!isShown())
        return;
    const auto value = m_input->getValue();
    if (!value) {
        // Hidden before the action runs, because the action may bring the dialog back with show();
        // hiding afterwards would undo that.
        hide();
        if (m_actions.empty)
            m_actions.empty();
        return;
    }
    m_input->dropKeyboardFocus();
    if (!submits)
        return;
    const std::string code = shopCodeOf(*value);
    // The dialog is still used after this call, so the action must not destroy it. A show() made
    // from inside the action is undone by the hide() below.
    if (m_actions.submit)
        m_actions.submit(code);
    hide();
}

void DialogPlaceCode::show()
{
    const Properties& p = m_ui.properties();
    m_parts->setVisible(true);
    // False enables the box; hide() passes true to disable it.
    m_input->setState(false);
    m_parts->setPosition(p.centerX(), p.centerY());
    // Submitting a code may have put the waiting dialog up, and it would otherwise stay over the
    // box.
    m_ui.events().dispatch(events::hideWaitingDialog);
}

// The parts stay in the tree, so show() can bring them back without building them again.
void DialogPlaceCode::hide()
{
    m_parts->setVisible(false);
    m_parts->setPosition(m_ui.properties().centerX(), m_ui.properties().y());
    m_input->setState(true);
}

} // namespace velmora::app
