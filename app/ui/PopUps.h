// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/EventBus.h"
#include "engine/runtime/Lifetime.h"

#include <memory>
#include <vector>

namespace velmora::app {

class ProgressPopup;
class UiContext;

/// `popUps`: listens for the whole process for "eventShowProgressPopup" (`title`, `steps`); each such
/// event opens a new progress popup, above everything shown before it.
class PopUps {
public:
    explicit PopUps(UiContext& ui);
    ~PopUps();
    PopUps(const PopUps&) = delete;
    PopUps& operator=(const PopUps&) = delete;

    /// The popups open now, oldest first.
    std::vector<ProgressPopup*> openPopups() const;

private:
    void closed(ProgressPopup* popup);

    UiContext& m_ui;
    engine::Subscription m_show;
    std::vector<std::unique_ptr<ProgressPopup>> m_open;
    // Closed popups wait for the next frame: they close from inside their own event listeners.
    std::vector<std::unique_ptr<ProgressPopup>> m_closed;
    engine::Lifetime m_lifetime;
};

} // namespace velmora::app
