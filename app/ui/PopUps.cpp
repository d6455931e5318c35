// SPDX-License-Identifier: MIT
#include "app/ui/PopUps.h"

#include "app/core/EventPayloads.h"
#include "app/ui/ProgressPopup.h"
#include "app/ui/UiContext.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace velmora::app {

// Turns each progress event into a popup owned by m_open. A closing popup moves to m_closed and is
// destroyed on the next frame, since its own callback is still running here.
PopUps::PopUps(UiContext& ui)
    : m_ui(ui)
{
    m_show = events::listen<events::ShowProgressPopup>(
        ui.events(), [this](const events::ShowProgressPopup& event) {
            m_open.push_back(std::make_unique<ProgressPopup>(
                m_ui, event.title, event.steps, [this](ProgressPopup* popup) { closed(popup); }));
        });
}

PopUps::~PopUps() = default;

std::vector<ProgressPopup*> PopUps::openPopups() const
{
    std::vector<ProgressPopup*> open;
    for (const auto& popup : m_open)
        open.push_back(popup.get());
    return open;
}

void PopUps::closed(ProgressPopup* popup)
{
    const auto found =
        std::find_if(m_open.begin(), m_open.end(), [popup](const auto& p) { return p.get() == popup; });
    if (found == m_open.end())
        return;
    m_closed.push_back(std::move(*found));
    m_open.erase(found);
    // Only the first waiting popup schedules the clearing; a second one closed before that frame
    // makes the size 2 and shares it.
    if (m_closed.size() == 1)
        m_ui.runtime().callNextFrame([this, alive = m_lifetime.token()] {
            // The call can outlast this object, so the token is checked before m_closed is
            // touched.
            if (!alive.expired())
                m_closed.clear();
        });
}

} // namespace velmora::app
