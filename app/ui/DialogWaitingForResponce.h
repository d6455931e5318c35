// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/EventBus.h"

#include <optional>
#include <string>

namespace velmora::engine {
class Group;
class Sprite;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// `dialogWaitingForResponce`: the modal wait notice with its animation. Listens from its creation
/// (start-up) for "eventTypeShowWaitingDialog" (create on first use, then show),
/// "eventTypeHideWaitingDialog" and "eventTypeHideAllDialogs" (hide).
///
/// Its header is set by each request: the text of that request's `header` key, else the text of
/// "syncHeader".
class DialogWaitingForResponce {
public:
    static constexpr double PictureHeight = 129.5;
    static constexpr double AnimationScale = 0.3;

    explicit DialogWaitingForResponce(UiContext& ui);
    ~DialogWaitingForResponce();
    DialogWaitingForResponce(const DialogWaitingForResponce&) = delete;
    DialogWaitingForResponce& operator=(const DialogWaitingForResponce&) = delete;

    /// Creates the dialog on the first call, then shows it; `header` is a text key.
    void getInstance(const std::optional<std::string>& header = std::nullopt);
    void hide();

    bool isVisible() const;
    engine::Group* view() const { return m_view; }

private:
    void create(const std::optional<std::string>& header);

    UiContext& m_ui;
    engine::Group* m_view = nullptr;
    engine::Text* m_header = nullptr;
    engine::Sprite* m_animation = nullptr;
    engine::Subscription m_show;
    engine::Subscription m_hide;
    engine::Subscription m_hideAll;
};

} // namespace velmora::app
