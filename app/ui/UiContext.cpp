// SPDX-License-Identifier: MIT
#include "app/ui/UiContext.h"

#include "app/ui/ImageSheetHelper.h"
#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"

namespace velmora::app {

// Gives the interface pieces one access point to the engine's services, mostly by forwarding to
// the engine on each call. The image sheets and a fallback native layer are created on first
// request and then kept. The engine and the properties are held by reference and must outlive the
// context.
UiContext::UiContext(engine::Engine& engine, const Properties& properties, TextLookup getText)
    : m_engine(engine)
    , m_properties(properties)
    , m_getText(std::move(getText))
{
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
UiContext::~UiContext() = default;

engine::Runtime& UiContext::runtime()
{
    return m_engine.runtime();
}

engine::EventBus& UiContext::events()
{
    return m_engine.events();
}

engine::Stage& UiContext::stage()
{
    return m_engine.stage();
}

const engine::FontRegistry& UiContext::fonts()
{
    return m_engine.stage().fonts();
}

engine::Group& UiContext::overlay()
{
    return m_engine.overlayLayer();
}

engine::Group& UiContext::screens()
{
    return m_engine.sceneLayer();
}

ImageSheetHelper& UiContext::imageSheetHelper()
{
    if (!m_sheets)
        m_sheets = std::make_unique<ImageSheetHelper>(m_engine.runtime(), m_engine.stage().images());
    return *m_sheets;
}

engine::NativeLayer& UiContext::natives()
{
    // A layer set by the host takes precedence even after a local one exists.
    if (m_natives)
        return *m_natives;
    if (!m_localNatives)
        m_localNatives =
            std::make_unique<engine::NativeLayer>(m_engine.stage(), [&engine = m_engine] { engine.quit(); });
    return *m_localNatives;
}

} // namespace velmora::app
