// SPDX-License-Identifier: MIT
#include "app/screens/order/DeliveryPopup.h"

#include "app/core/Properties.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/UI.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace velmora::app {

namespace {
// Builds all three forms of the popup through one routine: each public function puts together a
// message, an optional detail and a list of buttons, and show() does the rest. It measures both
// texts first, because the frame needs its height when it is made, then places title, texts and
// buttons around the popup's centre, where y is 0. A press hides the popup, plans its removal for
// later and then runs that button's action. Nothing is kept here between calls; the state lives in
// the popup and its buttons' closures.
constexpr double ShadeAlpha = 0.75;
constexpr double MinHeight = 170;
constexpr double Padding = 16;
constexpr double TitleHeight = 40;
constexpr double TextGap = 8;
constexpr double TextWidth = PopupFrame::Width - 40;
constexpr double DetailSize = 13;
constexpr double PairedButtonWidth = 110;
constexpr double StackedButtonWidth = 200;
constexpr double ButtonHeight = 34;
constexpr double ButtonGap = 10;

struct Button {
    const char* id;
    const char* key;
    std::function<void()> action;
};

// Measures with a throwaway Text in the font, size and wrap width that show() draws with later; if
// the two differ, the popup's height no longer fits its texts. An empty text counts as 0, not as a
// blank line.
double heightOf(UiContext& ui, const std::string& text, const std::string& font, double size)
{
    if (text.empty())
        return 0;
    engine::Text probe(ui.fonts(), text, font, size);
    probe.setWrapWidth(TextWidth);
    return probe.height();
}

void show(UiContext& ui, const std::string& message, const std::string& detail, std::vector<Button> buttons)
{
    const double messageHeight = heightOf(ui, message, Properties::regularFont, Properties::fontSize);
    const double detailHeight = heightOf(ui, detail, Properties::boldFont, DetailSize);
    // Two buttons side by side; three, with their longer labels, one under the other.
    const std::size_t perRow = buttons.size() <= 2 ? 2 : 1;
    const double buttonWidth = perRow == 2 ? PairedButtonWidth : StackedButtonWidth;
    // Rounds up to whole rows: two buttons give (2 + 1) / 2 = 1 row and a buttonsHeight of 34,
    // three give 3 rows and 3 * 44 - 10 = 122, without the gap after the last row.
    const std::size_t rows = (buttons.size() + perRow - 1) / perRow;
    const double buttonsHeight = static_cast<double>(rows) * (ButtonHeight + ButtonGap) - ButtonGap;
    const double texts = messageHeight + (detail.empty() ? 0 : TextGap) + detailHeight;
    // With two buttons the fixed parts take 40 + 32 + 34 = 106, so texts up to 64 high fit in
    // MinHeight; with three they take 194, which is already above it.
    const double height = std::max(MinHeight, TitleHeight + texts + 2 * Padding + buttonsHeight);

    PopupFrame frame = PopupFrame::create(ui, "deliveryPopup", ShadeAlpha, height);
    engine::Group* popup = frame.group;
    const UI factory(ui);
    const double top = -height / 2;
    popup
        ->append(factory.getTxt(ui.getText("Dlvry"), 0, top + 24, 0.5, 0.5, 0, 0, "center", palette::Ink,
                                Properties::boldFont, 17))
        ->setId("deliveryPopupTitle");
    // The texts in the middle of the room between the title and the buttons.
    const double room = height - TitleHeight - 2 * Padding - buttonsHeight;
    double y = top + TitleHeight + std::max(0.0, room - texts) / 2;
    popup
        ->append(factory.getTxt(message, 0, y, 0.5, 0, TextWidth, 0, "center", palette::Ink,
                                Properties::regularFont, Properties::fontSize))
        ->setId("deliveryPopupMessage");
    y += messageHeight + TextGap;
    if (!detail.empty())
        popup
            ->append(factory.getTxt(detail, 0, y, 0.5, 0, TextWidth, 0, "center", palette::Tomato,
                                    Properties::boldFont, DetailSize))
            ->setId("deliveryPopupDetail");

    // The middle of the first row: at height 170 with one row, 85 - 16 - 34 + 17 = 52 below the
    // popup's centre.
    const double firstRowY = height / 2 - Padding - buttonsHeight + ButtonHeight / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button& button = buttons[i];
        const std::size_t row = i / perRow;
        const std::size_t inRow = std::min(perRow, buttons.size() - row * perRow);
        const double spacing = buttonWidth + 16;
        // Centres each row on x = 0: a pair, 126 apart, stands at -63 and 63, a single button at
        // 0.
        const double x = spacing * (static_cast<double>(i % perRow) - (static_cast<double>(inRow) - 1) / 2);
        // A hidden popup counts as closed, so a second press before the removal does not run an
        // action again. The closure holds ui by reference: the UiContext must outlive the popup.
        auto closeThen = [&ui, popup, alive = popup->lifetime(), action = std::move(button.action)] {
            if (alive.expired() || !popup->isVisible())
                return;
            popup->setVisible(false);
            // The button's own touch is still being handled: the popup goes on the next frame.
            ui.runtime().performWithDelay(1, [popup, alive] {
                if (!alive.expired())
                    popup->removeSelf();
            });
            // Runs while the popup is hidden but not yet removed. An empty action is allowed and
            // just closes the popup.
            if (action)
                action();
        };
        auto widget = factory.getWidgetButton(
            ui.getText(button.key), x, firstRowY + static_cast<double>(row) * (ButtonHeight + ButtonGap), 0.5,
            0.5, buttonWidth, ButtonHeight, Properties::boldFont, 14, palette::White, palette::Tomato,
            palette::Tomato, [closeThen = std::move(closeThen)](const engine::TouchEvent& event) mutable {
                if (event.phase == engine::TouchPhase::Ended)
                    closeThen();
            });
        widget->setId(button.id);
        popup->append(std::move(widget));
    }
}
} // namespace

void deliveryPopup::showMinimum(UiContext& ui, const std::string& minimum, const std::string& missing,
                                MinimumActions actions)
{
    show(ui, ui.getText("DlvryMnm") + " " + minimum + "€", ui.getText("DlvryMissing") + " " + missing,
         {{"deliveryPopupTakeAway", "takeAwayText", std::move(actions.takeAway)},
          {"deliveryPopupBack", "backBtn", std::move(actions.closed)}});
}

// Three buttons, so show() stacks them in the order listed, the postal code on top.
void deliveryPopup::showOutOfArea(UiContext& ui, const std::string& postalCode, AreaActions actions)
{
    show(ui, ui.getText("notInDeliveryArea"), ui.getText("notInDeliveryAreaCode") + " " + postalCode,
         {{"deliveryPopupPostalCode", "changePostalCode", std::move(actions.changePostalCode)},
          {"deliveryPopupTakeAway", "takeAwayText", std::move(actions.takeAway)},
          {"deliveryPopupBack", "backBtn", std::move(actions.closed)}});
}

// With an empty detail, show() adds neither the second text nor the gap above it.
void deliveryPopup::showSurcharge(UiContext& ui, const std::string& extraPrice, std::function<void()> closed,
                                  std::function<void()> accepted)
{
    show(ui, ui.getText("DlvryExtra") + " " + extraPrice + "€", "",
         {{"deliveryPopupCancel", "cancelTextButton", std::move(closed)},
          {"deliveryPopupAccept", "acceptBtn", std::move(accepted)}});
}

} // namespace velmora::app
