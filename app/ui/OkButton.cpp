// SPDX-License-Identifier: MIT
#include "app/ui/OkButton.h"

#include "app/ui/SimpleButton.h"

namespace velmora::app {

// Builds a SimpleButton from one picture given for both states, so a press tints it instead of
// swapping pictures, and hands the callback over by move.
std::unique_ptr<SimpleButton> OkButton::create(UiContext& ui, std::function<void()> pressed)
{
    SimpleButton::Options options;
    options.active = Picture;
    options.inactive = Picture;
    options.w = Width;
    options.h = Height;
    options.callback = std::move(pressed);
    auto button = std::make_unique<SimpleButton>(ui, std::move(options));
    button->setId(Id);
    return button;
}

} // namespace velmora::app
