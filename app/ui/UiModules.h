// SPDX-License-Identifier: MIT
#pragma once

#include "app/ui/DialogWaitingForResponce.h"
#include "app/ui/EngineTextMeasurer.h"
#include "app/ui/ErrorDialog.h"
#include "app/ui/PopUps.h"
#include "app/ui/UiContext.h"

namespace velmora::app {

/// The process-wide pieces of the shared interface, created once at start-up before the first
/// screen so that every application event reaches them: the progress popup listener, the waiting
/// dialog and the error dialog, with the context they draw in and the text measurer of the engine.
class UiModules {
public:
    UiModules(engine::Engine& engine, const Properties& properties, UiContext::TextLookup getText);
    UiModules(const UiModules&) = delete;
    UiModules& operator=(const UiModules&) = delete;

    UiContext& context() { return m_context; }
    PopUps& popUps() { return m_popUps; }
    DialogWaitingForResponce& waitingDialog() { return m_waitingDialog; }
    ErrorDialog& errorDialog() { return m_errorDialog; }
    const TextMeasurer& textMeasurer() const { return m_textMeasurer; }

private:
    UiContext m_context;
    EngineTextMeasurer m_textMeasurer;
    PopUps m_popUps;
    DialogWaitingForResponce m_waitingDialog;
    ErrorDialog m_errorDialog;
};

} // namespace velmora::app
