// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/AlertPresenter.h"

namespace velmora::engine {
class NativeLayer;
}

namespace velmora::app {

/// The app's alerts as the engine's native alerts.
class NativeAlerts : public AlertPresenter {
public:
    explicit NativeAlerts(engine::NativeLayer& layer)
        : m_layer(layer)
    {
    }

    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, Closed closed = {}) override;

private:
    engine::NativeLayer& m_layer;
};

} // namespace velmora::app
