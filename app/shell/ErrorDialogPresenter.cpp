// SPDX-License-Identifier: MIT
#include "app/shell/ErrorDialogPresenter.h"

#include "app/ui/ErrorDialog.h"

namespace velmora::app {

// Passes notices to the attached dialog, or queues them while there is none; attaching a dialog
// replays the queue. The queue is emptied before the replay, so a notice queued meanwhile stays
// out of the running loop. After detaching with null, new notices are queued again.
void ErrorDialogPresenter::attach(ErrorDialog* dialog)
{
    m_dialog = dialog;
    if (!m_dialog)
        return;
    // In order: the dialog keeps the last message and action, as it would have.
    for (Waiting& waiting : std::exchange(m_waiting, {}))
        showNotice(waiting.message, waiting.detail, std::move(waiting.dismissed));
}

void ErrorDialogPresenter::showError(const std::string& message, Dismissed dismissed)
{
    showNotice(message, {}, std::move(dismissed));
}

void ErrorDialogPresenter::showNotice(const std::string& message, const std::string& detail,
                                      Dismissed dismissed)
{
    if (!m_dialog) {
        m_waiting.push_back({message, detail, std::move(dismissed)});
        return;
    }
    engine::RecordCallback callBack;
    // An empty `dismissed` leaves the callback empty too; wrapped regardless, it would throw
    // std::bad_function_call when called.
    if (dismissed)
        callBack = [dismissed = std::move(dismissed)](const engine::Record&) {
            dismissed();
        };
    m_dialog->getInstance(message, std::move(callBack), {}, detail);
}

} // namespace velmora::app
