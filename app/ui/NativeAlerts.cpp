// SPDX-License-Identifier: MIT
#include "app/ui/NativeAlerts.h"

#include "engine/native/NativeLayer.h"

namespace velmora::app {

// Passes each alert on to the engine's native layer unchanged, moving the closing callback along
// and keeping nothing itself.
void NativeAlerts::showAlert(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons, Closed closed)
{
    m_layer.showAlert(title, message, buttons, std::move(closed));
}

} // namespace velmora::app
