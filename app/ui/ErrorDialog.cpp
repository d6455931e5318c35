// SPDX-License-Identifier: MIT
#include "app/ui/ErrorDialog.h"

#include "app/core/PayloadRefusal.h"
#include "app/ui/DialogLook.h"
#include "app/ui/OkButton.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/runtime/EventBus.h"

namespace velmora::app {

namespace {
// Shows one error message at a time in a popup that is built by the first request and reused by
// later ones. Both request forms end in the same path, which fills the texts, stores the action
// with its parameters, asks other dialogs to hide and only then shows the group. The OK button
// leads to dismiss(), which runs the stored action, while hide() throws it away.
constexpr double ShadeAlpha = 0.7;
constexpr double MessageWidth = 230;
constexpr double MessageY = -18;
// With a detail line: the message above it, both clear of the OK button.
constexpr double MessageWithDetailY = -44;
constexpr double DetailY = -2;
constexpr double DetailSize = 13;
constexpr double OkY = 52;
} // namespace

ErrorDialog::ErrorDialog(UiContext& ui)
    : m_ui(ui)
{
}

ErrorDialog::~ErrorDialog() = default;

void ErrorDialog::create()
{
    const PopupFrame frame = PopupFrame::create(m_ui, "errorDialog", ShadeAlpha, PictureHeight);
    m_view = frame.group;
    m_message =
        m_view->create<engine::Text>(m_ui.fonts(), "", Properties::regularFont, dialogLook::MessageSize);
    m_message->setId("errorDialogMessage");
    m_message->setAlign(engine::TextAlign::Center);
    m_message->setWrapWidth(MessageWidth);
    m_message->setFillColor(palette::Ink);
    m_message->setPosition(0, MessageY);

    m_detail = m_view->create<engine::Text>(m_ui.fonts(), "", Properties::boldFont, DetailSize);
    m_detail->setId("errorDialogDetail");
    m_detail->setAlign(engine::TextAlign::Center);
    m_detail->setWrapWidth(MessageWidth);
    m_detail->setFillColor(palette::Tomato);
    m_detail->setPosition(0, DetailY);
    // Hidden until a request brings a detail text; each request sets this again, so a detail from
    // an earlier error does not linger.
    m_detail->setVisible(false);

    m_view->append(OkButton::create(m_ui, [this] { dismiss(); }))->setPosition(0, OkY);
}

void ErrorDialog::getInstance(std::string errorCode, engine::RecordCallback callBack,
                              engine::Record callBackParams, std::string detail)
{
    if (!m_view)
        create();
    m_message->setText(std::move(errorCode));
    // Both tests of `detail` must come before it is moved into the text object below. With a
    // detail the message rises from -18 to -44, leaving room for the second line at -2.
    m_message->setY(detail.empty() ? MessageY : MessageWithDetailY);
    m_detail->setVisible(!detail.empty());
    m_detail->setText(std::move(detail));
    m_callBack = std::move(callBack);
    m_callBackParams = std::move(callBackParams);
    // Sent before this group is made visible, so whatever hides on the event is gone when the
    // error appears.
    m_ui.events().dispatch(events::hideAllDialogs);
    m_view->setVisible(true);
}

void ErrorDialog::getInstance(const engine::Record& options)
{
    // A field of the wrong type cannot be used, but the customer still needs to see the error: the
    // dialog shows without that field, and the refusal is logged for whoever wrote the caller.
    constexpr const char* What = "errorDialog options";
    if (options.has("errorCode") && !options.get<std::string>("errorCode") &&
        !options.get<const char*>("errorCode"))
        logRefusal(What, "field `errorCode` is not a text");

    engine::RecordCallback callBack;
    // The parameter-taking form is tried first; the plain form is wrapped so that dismiss()
    // handles one type.
    if (const auto* withParams = options.get<engine::RecordCallback>("callBack"))
        callBack = *withParams;
    else if (const auto* plain = options.get<std::function<void()>>("callBack"))
        callBack = [action = *plain](const engine::Record&) {
            // The wrapper itself counts as set even around an empty function, so dismiss() would
            // call it; the test has to be made here.
            if (action)
                action();
        };
    else if (options.has("callBack"))
        logRefusal(What, "field `callBack` is neither a RecordCallback nor a std::function<void()>: the "
                         "dialog's OK button will only hide it");

    if (options.has("callBackParams") && !options.get<engine::Record>("callBackParams"))
        logRefusal(What, "field `callBackParams` is not a record");
    // No detail is passed on, so errors from a record show a single text.
    getInstance(options.text("errorCode"), std::move(callBack), options.record("callBackParams"));
}

bool ErrorDialog::isVisible() const
{
    return m_view && m_view->isVisible();
}

void ErrorDialog::hide()
{
    if (m_view)
        m_view->setVisible(false);
    m_callBack = {};
    m_callBackParams = {};
}

void ErrorDialog::dismiss()
{
    // m_view needs no null test: the OK button that calls this exists only once create() has set
    // it.
    m_view->setVisible(false);
    // The action may show another error, which replaces the one stored here.
    const engine::RecordCallback action = std::move(m_callBack);
    const engine::Record params = std::move(m_callBackParams);
    // Moving out does not guarantee empty members, so they are cleared explicitly. This must
    // precede the action, or it would wipe what a new error has just stored.
    m_callBack = {};
    m_callBackParams = {};
    if (action)
        action(params);
}

} // namespace velmora::app
