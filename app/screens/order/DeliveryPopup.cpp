// SPDX-License-Identifier: MIT
#include "app/screens/order/DeliveryPopup.h"

#include "app/ui/Palette.h"
#include "app/core/Properties.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/UI.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"

namespace velmora::app {

namespace {
// Builds the modal box behind both delivery popups. The two public functions only put together the
// message and the list of buttons; show() lays out title, message and buttons on a PopupFrame and
// wires each button to hide the popup, schedule its removal and then run its own action. The
// button handlers keep the UiContext by reference, so it has to outlive the popup.
constexpr double ShadeAlpha = 0.75;
constexpr double PictureHeight = 170;
constexpr double ButtonWidth = 110;
constexpr double ButtonHeight = 34;

struct Button {
    const char* id;
    const char* key;
    std::function<void()> action;
};

// Vertical offsets count from the middle of the frame: with a height of 170 the title lands at -61
// and the buttons at 51.
void show(UiContext& ui, const std::string& message, std::vector<Button> buttons)
{
    PopupFrame frame = PopupFrame::create(ui, "deliveryPopup", ShadeAlpha, PictureHeight);
    engine::Group* popup = frame.group;
    const UI factory(ui);
    popup
        ->append(factory.getTxt(ui.getText("Dlvry"), 0, -PictureHeight / 2 + 24, 0.5, 0.5, 0, 0, "center",
                                palette::Ink, Properties::boldFont, 17))
        ->setId("deliveryPopupTitle");
    popup
        ->append(factory.getTxt(message, 0, -10, 0.5, 0.5, PopupFrame::Width - 40, 0, "center", palette::Ink,
                                Properties::regularFont, Properties::fontSize))
        ->setId("deliveryPopupMessage");

    const double spacing = ButtonWidth + 16;
    // Centres the row on x = 0. The step is 110 + 16 = 126, so a single button stands at 0 and a
    // pair at -63 and 63.
    double x = -spacing * (static_cast<double>(buttons.size()) - 1) / 2;
    for (Button& button : buttons) {
        auto closeThen = [&ui, popup, alive = popup->lifetime(), action = std::move(button.action)] {
            // Between hiding and removal the popup still exists but is invisible; a further touch
            // on either button stops here, so an action cannot run twice.
            if (alive.expired() || !popup->isVisible())
                return;
            popup->setVisible(false);
            // The button's own touch is still being handled: the popup goes on the next frame.
            ui.runtime().performWithDelay(1, [popup, alive] {
                if (!alive.expired())
                    popup->removeSelf();
            });
            // Runs once the popup is hidden, so whatever the action opens is not covered by it. An
            // empty function just closes.
            if (action)
                action();
        };
        auto widget = factory.getWidgetButton(
            ui.getText(button.key), x, PictureHeight / 2 - 34, 0.5, 0.5, ButtonWidth, ButtonHeight,
            Properties::boldFont, 14, palette::White, palette::Tomato, palette::Tomato,
            [closeThen = std::move(closeThen)](const engine::TouchEvent& event) mutable {
                if (event.phase == engine::TouchPhase::Ended)
                    closeThen();
            });
        widget->setId(button.id);
        popup->append(std::move(widget));
        x += spacing;
    }
}
} // namespace

void deliveryPopup::showMinimum(UiContext& ui, const std::string& minimum, std::function<void()> closed)
{
    show(ui, ui.getText("DlvryMnm") + " " + minimum + "€",
         {{"deliveryPopupBack", "backBtn", std::move(closed)}});
}

void deliveryPopup::showSurcharge(UiContext& ui, const std::string& extraPrice, std::function<void()> closed,
                                  std::function<void()> accepted)
{
    show(ui, ui.getText("DlvryExtra") + " " + extraPrice + "€",
         {{"deliveryPopupCancel", "cancelTextButton", std::move(closed)},
          {"deliveryPopupAccept", "acceptBtn", std::move(accepted)}});
}

} // namespace velmora::app
