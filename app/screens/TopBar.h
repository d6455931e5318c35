// SPDX-License-Identifier: MIT
#pragma once

#include "app/ui/SimpleButton.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace velmora::engine {
class Circle;
class Group;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class UiContext;

/// The bar along the top of a screen: the picture "large/top-bar.jpg" with a white title, and the
/// buttons a screen asks for, the back button on the left and the basket or info button on the right.
class TopBar {
public:
    static constexpr const char* Picture = "large/top-bar.jpg";
    static constexpr double Width = 360;
    static constexpr double Height = 56;
    static constexpr double TitleSize = 20;
    /// A title too wide for the room between the buttons is set smaller, down to this size...
    static constexpr double MinOneLineSize = 16;
    /// ...then on two lines, smaller again while the two lines are higher than the bar, down to this.
    static constexpr double MinTitleSize = 12;

    /// Builds the bar into `parent` at the top of the visible area.
    TopBar(UiContext& ui, engine::Group& parent, const std::string& title);

    /// The localized "back-button.png" on the left.
    SimpleButton& addBackButton(std::function<void()> pressed);
    /// "basket-button.png" on the right, with an enlarged touch area and a badge with the number of
    /// entries in the basket. An empty basket lays a translucent grey disc over it instead.
    SimpleButton& addBasketButton(std::function<void()> pressed, std::size_t basketEntries);
    /// "info-button.png" on the right (touch area 0.15).
    SimpleButton& addInfoButton(std::function<void()> pressed);
    /// "home-menu-button.png" on the left.
    SimpleButton& addMenuButton(std::function<void()> pressed);

    /// Keeps the title clear of the bar's buttons: centred on the bar when it fits, else centred
    /// between the buttons and smaller, then on two lines, down to a readable size. Adding a button
    /// does it again.
    void fitTitle();

    engine::Group& view() const { return *m_view; }
    engine::Text& title() const { return *m_title; }
    engine::Circle* basketCover() const { return m_basketCover; }

private:
    SimpleButton& addButton(const std::string& id, const std::string& picture, double x,
                            std::function<void()> pressed, std::optional<double> touchArea);

    UiContext& m_ui;
    engine::Group* m_view = nullptr;
    engine::Text* m_title = nullptr;
    engine::Circle* m_basketCover = nullptr;
    double m_left = 0;
    double m_right = 0;
    double m_middle = 0;
    // Where the buttons leave the bar free for the title.
    double m_leftFree = 0;
    double m_rightFree = 0;
};

} // namespace velmora::app
