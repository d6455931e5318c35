// SPDX-License-Identifier: MIT
#include "app/ui/DialogWaitingForResponce.h"

#include "app/core/EventPayloads.h"
#include "app/ui/DialogLook.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"

namespace velmora::app {

namespace {
// Shows and hides one modal wait notice in answer to events on the bus. The view is built by the
// first request and kept afterwards, so hiding only makes it invisible and pauses its animation,
// and a later request reuses it with a new header. A null view therefore means that nothing has
// been requested yet.
constexpr double ShadeAlpha = 0.7;
constexpr double HeaderY = -36;
constexpr double AnimationY = 30;
constexpr const char* DefaultHeader = "syncHeader";
} // namespace

DialogWaitingForResponce::DialogWaitingForResponce(UiContext& ui)
    : m_ui(ui)
{
    engine::EventBus& bus = ui.events();
    m_show = events::listen<events::ShowWaitingDialog>(
        bus, [this](const events::ShowWaitingDialog& event) { getInstance(event.header); });
    m_hide = engine::Subscription(bus, events::hideWaitingDialog, [this](const engine::Event&) { hide(); });
    // Hiding all dialogs takes the same path as hiding this one, and either event may arrive
    // before the first show.
    m_hideAll = engine::Subscription(bus, events::hideAllDialogs, [this](const engine::Event&) { hide(); });
}

DialogWaitingForResponce::~DialogWaitingForResponce() = default;

void DialogWaitingForResponce::create(const std::optional<std::string>& header)
{
    const PopupFrame frame = PopupFrame::create(m_ui, "waitingDialog", ShadeAlpha, PictureHeight);
    m_view = frame.group;

    m_header = m_view->create<engine::Text>(m_ui.fonts(), m_ui.getText(header.value_or(DefaultHeader)),
                                            Properties::regularFont, Properties::fontSize);
    m_header->setId("waitingDialogHeader");
    m_header->setAlign(engine::TextAlign::Center);
    m_header->setFillColor(palette::Tomato);
    m_header->setPosition(0, HeaderY);

    auto* wait = m_view->create<engine::Text>(m_ui.fonts(), m_ui.getText("pleaseWait"),
                                              Properties::regularFont, dialogLook::MessageSize);
    wait->setId("waitingDialogText");
    wait->setAlign(engine::TextAlign::Center);
    wait->setFillColor(palette::Ink);

    // The sheet helper may return no sprite; the dialog then works without an animation, and
    // m_animation stays null.
    if (auto sprite = m_ui.imageSheetHelper().animationSprite("init")) {
        // The raw pointer is taken before append() receives ownership, because the moved-from
        // unique_ptr can no longer supply it.
        m_animation = sprite.get();
        m_animation->setId("waitingDialogAnimation");
        m_animation->setScale(AnimationScale, AnimationScale);
        m_animation->setPosition(0, AnimationY);
        m_view->append(std::move(sprite));
    }
}

// The header is resolved on both paths, so a request without a key gets the default text again
// instead of keeping the previous request's. Playback restarts here because hide() pauses it.
void DialogWaitingForResponce::getInstance(const std::optional<std::string>& header)
{
    if (!m_view)
        create(header);
    else
        // Each wait says what it waits for: the shop being made ready must not head an account save.
        m_header->setText(m_ui.getText(header.value_or(DefaultHeader)));
    m_view->setVisible(true);
    if (m_animation)
        m_animation->play();
}

void DialogWaitingForResponce::hide()
{
    // Nothing has been built before the first request, so there is nothing to hide.
    if (!m_view)
        return;
    m_view->setVisible(false);
    if (m_animation)
        m_animation->pause();
}

bool DialogWaitingForResponce::isVisible() const
{
    return m_view && m_view->isVisible();
}

} // namespace velmora::app
