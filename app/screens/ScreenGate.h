// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::app {

class AppScreen;

/// The active flag and the navigation guard of a screen. The flag is cleared when the screen is about
/// to show and set once it is shown; touches act only while it is set. The guard is armed when the
/// screen is shown and disarmed by the first navigation it lets through, so a second tap during the
/// slide goes nowhere. Only the screen's base (AppScreen) opens and closes it for a show; the screen
/// itself may close it earlier, or arm the guard again when a navigation it started was given up.
class ScreenGate {
public:
    bool isActive() const { return m_active; }
    /// Whether the guard is armed, whatever the flag.
    bool isArmed() const { return m_armed; }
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

    /// Touches stop acting until the next show.
    void deactivate() { m_active = false; }
    /// Disarms the guard, whatever the flag; true when it was armed.
    bool disarm()
    {
        const bool wasArmed = m_armed;
        m_armed = false;
        return wasArmed;
    }
    /// Arms the guard again: the navigation it let through did not happen.
    void rearm() { m_armed = true; }

private:
    friend class AppScreen;

    void willShow() { m_active = false; }
    void didShow()
    {
        m_active = true;
        m_armed = true;
    }

    bool m_active = false;
    bool m_armed = false;
};

} // namespace velmora::app
