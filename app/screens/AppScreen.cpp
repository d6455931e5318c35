// SPDX-License-Identifier: MIT
#include "app/screens/AppScreen.h"

#include "app/screens/ScreenSteps.h"

namespace velmora::app {

AppScreen::AppScreen(ScreenServices services, PreviousScreen previous)
    : m_services(services)
    , m_previous(previous)
{
}

AppScreen::~AppScreen() = default;

void AppScreen::onWillShow(const engine::Record& params)
{
    // Clears only the active flag; the guard keeps its state, but beginNavigation() refuses until
    // didShow() sets both.
    m_gate.willShow();
    onShowing(params);
}

void AppScreen::onDidShow(const engine::Record& params)
{
    m_gate.didShow();
    // Comes after the gate opens and before onShown, which may therefore start a navigation
    // itself.
    if (m_previous == PreviousScreen::removed)
        removePreviousScreen(scenes(), name());
    onShown(params);
}

} // namespace velmora::app
