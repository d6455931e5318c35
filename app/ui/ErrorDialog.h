// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Record.h"

#include <string>

namespace velmora::engine {
class Group;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// `errorDialog`: the one error message of the process, with an OK button and an optional action on
/// dismissal. Created by the first error and then only hidden and shown again, at the depth of its
/// creation. A second error while it is visible replaces the message and the action: the first
/// action never runs.
class ErrorDialog {
public:
    static constexpr double PictureHeight = 179.5;

    explicit ErrorDialog(UiContext& ui);
    ~ErrorDialog();
    ErrorDialog(const ErrorDialog&) = delete;
    ErrorDialog& operator=(const ErrorDialog&) = delete;

    /// Shows `errorCode` (a text already looked up); releasing OK hides the dialog, then calls
    /// `callBack` with `callBackParams`. Hides the waiting dialog first ("eventTypeHideAllDialogs").
    /// `detail`, when given, shows in a second line under the message ("errorDialogDetail").
    void getInstance(std::string errorCode, engine::RecordCallback callBack = {},
                     engine::Record callBackParams = {}, std::string detail = {});
    /// The same with a record of the fields `errorCode`, `callBack` (an engine::RecordCallback, or a
    /// std::function<void()> that ignores the parameters) and `callBackParams`. A field of another type
    /// (a bare lambda, say) is refused and logged; the message still shows.
    void getInstance(const engine::Record& options);

    /// Hides the dialog without running its action (the action is dropped).
    void hide();
    bool isVisible() const;
    /// The dialog's group; nullptr until the first error.
    engine::Group* view() const { return m_view; }

private:
    void create();
    void dismiss();

    UiContext& m_ui;
    engine::Group* m_view = nullptr;
    engine::Text* m_message = nullptr;
    engine::Text* m_detail = nullptr;
    engine::RecordCallback m_callBack;
    engine::Record m_callBackParams;
};

} // namespace velmora::app
