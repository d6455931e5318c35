// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"
#include "app/screens/BasketAccess.h"
#include "engine/runtime/Record.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {
class DisplayObject;
class Group;
class Text;
} // namespace velmora::engine

namespace velmora::app {

class SimpleButton;

/// What the composition screens share: the top bar with its back and basket buttons, the slides to
/// other screens, the order checks and the error dialog. Once shown, the screen removes the one it
/// came from.
///
/// The gate's flag and guard are handled apart here: a screen clears the flag once its line is sent
/// or a navigation asked for, so a second tap during the slide does nothing, and arms the guard again
/// when the navigation it was kept for did not happen (a dialog closed, an order refused).
class CompositionScreen : public AppScreen {
public:
    static constexpr double TopBarHeight = 56;
    static constexpr const char* OrderSceneName = "orderScene";
    static constexpr const char* CategoriesCardName = "categoriesCardScene";

    explicit CompositionScreen(ScreenServices services)
        : AppScreen(services, PreviousScreen::removed)
    {
    }

    const engine::Record& parameters() const { return m_params; }

protected:
    void onCreate(const engine::Record& params) override;

    /// Builds the screen below the top bar; the parameters are those of the navigation.
    virtual void build(const engine::Record& params) = 0;
    virtual void onBack() = 0;
    /// The basket button's slide and the name the order screen comes back to.
    virtual std::string basketEffect() const;
    virtual std::string basketReturnName() const { return name(); }
    virtual bool hasBasketButton() const { return true; }

    /// Goes to a screen one frame later (a navigation never starts inside a touch).
    void navigate(const std::string& scene, const std::string& effect, engine::Record params);
    /// navigate() when the guard is set, clearing it; false when it was not set.
    bool navigateOnce(const std::string& scene, const std::string& effect, engine::Record params);
    /// Back to the category card the customer came from.
    void backToCategoryCard(const std::string& effect);

    /// True, after showing "otherOrderProcessed", when an order sent earlier is still open.
    bool refuseWhileOrderOpen();
    void showError(const std::string& message);
    /// Tells the customer that what they ordered is in the basket, without holding them up.
    void confirmAddedToBasket();
    void showErrorCode(int code);

    engine::Group& body() const { return *m_body; }
    /// The product picture from the shop's files, or the stand-in when it cannot be read.
    engine::DisplayObject* productPicture(engine::Group& parent, const std::string& productId, double width,
                                          double height);
    /// A picture of the shop's files, or the stand-in when it cannot be read.
    engine::DisplayObject* shopPicture(engine::Group& parent, const std::filesystem::path& file, double width,
                                       double height);
    engine::Text* text(engine::Group& parent, const std::string& text, const char* font, double size,
                       double x, double y, double anchorX = 0.5);
    SimpleButton* button(engine::Group& parent, const std::string& id, const std::string& picture,
                         std::function<void()> callback, double x, double y);
    /// The top of the area below the bar, and its height, in content units.
    double bodyTop() const;
    double bodyHeight() const;

    engine::Record m_params;

private:
    void buildTopBar(const std::string& title);
    void onBasket();

    engine::Group* m_body = nullptr;
};

} // namespace velmora::app
