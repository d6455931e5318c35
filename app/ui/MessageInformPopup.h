// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace velmora::engine {
class Group;
}

namespace velmora::app {

class UiContext;

/// `messageInformPopup`: a short message above everything, which closes itself after 4 s of engine
/// time. Several can be open at once, the newest on top.
class MessageInformPopup {
public:
    static constexpr double PictureHeight = 129.5;
    static constexpr double Lifetime = 4000;

    struct Texts {
        std::string text1;
        std::optional<std::string> text2;
    };

    /// Opens a popup. Without `raw` the texts are text keys and are looked up; with it they are shown
    /// unchanged (the first in bold over a thin line) and `callback` runs once the popup has closed.
    /// A single raw text is looked up first, as keys are, and shown unchanged when no text has that key.
    /// Returns the popup's group, owned by the overlay layer.
    static engine::Group* open(UiContext& ui, const Texts& texts, bool raw = false,
                               std::function<void()> callback = {});

    /// The text of `key` in the same popup, for 4 s, but without the shade: the screen beneath stays
    /// visible and every touch goes through to it, so a confirmation never holds the customer up.
    static engine::Group* notice(UiContext& ui, const std::string& key);
};

} // namespace velmora::app
