// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::app {

/// The active flag and the navigation guard of a screen. The flag is cleared when the screen is about
/// to show and set once it is shown; touches act only while it is set. The guard is armed when the
/// screen is shown and disarmed by the first navigation it lets through, so a second tap during the
/// slide goes nowhere.
class ScreenGate {
public:
    void willShow() { m_active = false; }
    void didShow()
    {
        m_active = true;
        m_armed = true;
    }

    bool isActive() const { return m_active; }
    /// Whether a navigation could start now, without starting one.
    bool mayNavigate() const { return m_active && m_armed; }
    /// Whether a navigation may start now; true disarms the guard.
    bool beginNavigation()
    {
        if (!m_active || !m_armed)
            return false;
        m_armed = false;
        return true;
    }

private:
    bool m_active = false;
    bool m_armed = false;
};

} // namespace velmora::app
