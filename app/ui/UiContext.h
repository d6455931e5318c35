// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Properties.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {
class Engine;
class EventBus;
class FontRegistry;
class Group;
class NativeLayer;
class Runtime;
class Stage;
} // namespace velmora::engine

namespace velmora::app {

class ImageSheetHelper;

/// What the shared interface pieces draw on and read: the engine (clock, event bus, stage with its
/// scene and overlay layers), the app's texts and properties, and the image sheets, loaded once on
/// first use. One per process in the app, one per case in tests.
class UiContext {
public:
    /// The text of a key in the current language (`getText` of `dataContext`).
    using TextLookup = std::function<std::string(const std::string& key)>;

    UiContext(engine::Engine& engine, const Properties& properties, TextLookup getText);
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    engine::Engine& engine() { return m_engine; }
    engine::Runtime& runtime();
    engine::EventBus& events();
    engine::Stage& stage();
    const engine::FontRegistry& fonts();
    /// Above every screen: dialogs and popups.
    engine::Group& overlay();
    /// The layer that holds every screen; the input box slides it while the keyboard is open.
    engine::Group& screens();

    const Properties& properties() const { return m_properties; }
    std::string getText(const std::string& key) const { return m_getText ? m_getText(key) : std::string(); }

    ImageSheetHelper& imageSheetHelper();

    /// Where native text fields come from: the host's native layer once it sets it (the layer must
    /// outlive the context), else a windowless one of the context's own.
    engine::NativeLayer& natives();
    void setNatives(engine::NativeLayer* natives) { m_natives = natives; }

private:
    engine::Engine& m_engine;
    const Properties& m_properties;
    TextLookup m_getText;
    std::unique_ptr<ImageSheetHelper> m_sheets;
    std::unique_ptr<engine::NativeLayer> m_localNatives;
    engine::NativeLayer* m_natives = nullptr;
};

} // namespace velmora::app
