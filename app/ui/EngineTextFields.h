// SPDX-License-Identifier: MIT
#pragma once

#include "app/ui/NativeTextField.h"

namespace velmora::engine {
class NativeLayer;
}

namespace velmora::app {

/// The interface pieces' text fields over the engine's native fields: real line edits in a
/// window, and fields the driver types into when headless.
class EngineTextFields : public NativeTextFields {
public:
    explicit EngineTextFields(engine::NativeLayer& layer)
        : m_layer(layer)
    {
    }

    std::unique_ptr<NativeTextField> createTextField(const TextFieldSpec& spec) override;

private:
    engine::NativeLayer& m_layer;
};

} // namespace velmora::app
