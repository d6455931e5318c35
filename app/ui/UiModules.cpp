// SPDX-License-Identifier: MIT
#include "app/ui/UiModules.h"

namespace velmora::app {

// Builds the context first, by the members' declaration order, because all the other members are
// constructed from it or its fonts.
UiModules::UiModules(engine::Engine& engine, const Properties& properties, UiContext::TextLookup getText)
    : m_context(engine, properties, std::move(getText))
    , m_textMeasurer(m_context.fonts())
    , m_popUps(m_context)
    , m_waitingDialog(m_context)
    , m_errorDialog(m_context)
{
}

} // namespace velmora::app
