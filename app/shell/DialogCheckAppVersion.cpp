// SPDX-License-Identifier: MIT
#include "app/shell/DialogCheckAppVersion.h"

#include "app/core/Properties.h"
#include "app/ui/DialogLook.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/OkButton.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"

namespace velmora::app {

namespace {
// Builds a modal dialog on the overlay layer: a shade, a picture, a message and one OK button,
// placed relative to a group at the screen centre. The constructor does the whole set-up, and from
// then on ok() runs the actions the caller passed in. endAtOnce decides whether the app's end
// comes before the store page or after a delay, and either function may be empty.
constexpr double ShadeAlpha = 0.7;
} // namespace

DialogCheckAppVersion::DialogCheckAppVersion(UiContext& ui, Actions actions)
    : m_ui(ui)
    , m_actions(std::move(actions))
{
    const Properties& p = ui.properties();
    m_view = ui.overlay().create<engine::Group>();
    m_view->setId("dialogCheckAppVersion");
    m_view->setPosition(p.centerX(), p.centerY());

    // Centred at twice the content height, the shade reaches half a content height past the top
    // and bottom edges, so taller displays are covered too.
    auto* shade = m_view->create<engine::Rect>(Properties::W, 2 * Properties::H);
    shade->setId("dialogCheckAppVersionShade");
    shade->setFillColor({0, 0, 0, ShadeAlpha});
    swallowTouches(*shade);

    m_view->append(ui.imageSheetHelper().Image(PopupFrame::Picture, PopupFrame::Width, PictureHeight))
        ->setId("dialogCheckAppVersionPicture");

    auto* message = m_view->create<engine::Text>(ui.fonts(), ui.getText("updateAppVersion"),
                                                 Properties::regularFont, dialogLook::MessageSize);
    message->setId("dialogCheckAppVersionText");
    message->setAlign(engine::TextAlign::Center);
    message->setWrapWidth(0.7 * Properties::W);
    // The dialog has no other way out, so its message must be readable on the cream picture.
    message->setFillColor(palette::Ink);
    message->setPosition(0, -PictureHeight / 4);

    m_view->append(OkButton::create(ui, [this] { ok(); }))->setPosition(0, OkButton::Height);
}

void DialogCheckAppVersion::ok()
{
    if (m_actions.endAtOnce) {
        if (m_actions.endApp)
            m_actions.endApp();
    } else {
        // The timer holds its own copy of endApp, so it doesn't need this dialog when it fires.
        // The store page is opened below without waiting for it.
        m_ui.runtime().performWithDelay(EndDelayMs, [endApp = m_actions.endApp] {
            if (endApp)
                endApp();
        });
    }
    if (m_actions.openStorePage)
        m_actions.openStorePage();
}

} // namespace velmora::app
