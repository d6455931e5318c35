// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {
class DisplayObject;
class TableView;
struct RowRenderEvent;
struct RowTouchEvent;
} // namespace velmora::engine

namespace velmora::app {

class TopBar;

/// What the menu card and the category card share: the top bar with the back and basket buttons, a
/// list of 90-unit rows below it, and the removal of the screen they came from once shown, so every
/// visit builds them anew from their parameters.
///
/// The basket button opens the order screen as a basket viewer with the card's own parameters, so
/// that coming back rebuilds the same card; while the basket was empty when the card was built it
/// wears a grey disc and does nothing.
class CatalogCardScene : public AppScreen {
public:
    static constexpr double RowHeight = 90;
    static constexpr double RowWidth = 311;
    static constexpr const char* RowBackground = "large/my-menu-cell-backgd.png";
    static constexpr const char* RowBorder = "large/my-menu-cell-border.png";

    engine::TableView* table() const { return m_table; }

protected:
    explicit CatalogCardScene(ScreenServices services);
    ~CatalogCardScene() override;

    /// Builds the top bar; the back button goes to `backTo` with the backward slide, once per appearance.
    void buildTopBar(const std::string& title, std::string backTo);
    /// Builds the empty list under the top bar.
    engine::TableView& buildTable(std::function<void(const engine::RowRenderEvent&)> render,
                                  std::function<void(const engine::RowTouchEvent&)> touched);
    /// Goes deeper with the forward slide, once per appearance.
    void goForward(const std::string& scene, engine::Record params);
    /// The row's background, and its picture from a file with the sheet picture as a stand-in when
    /// the file cannot be read. Returns the picture.
    engine::DisplayObject* addRowPicture(engine::Group& row, const std::string& file,
                                         const std::string& fallbackFile, const std::string& standIn);
    /// The sepia highlight on the row's picture while it is pressed.
    static void highlight(const engine::RowTouchEvent& event);
    /// Runs on the next frame unless the screen is gone by then.
    void nextFrame(std::function<void()> call);

    engine::Record m_params;

private:
    engine::TableView* m_table = nullptr;
};

} // namespace velmora::app
