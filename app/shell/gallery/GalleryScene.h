// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/ObjectRef.h"
#include "engine/native/NativeHandle.h"
#include "engine/native/TextField.h"
#include "engine/runtime/Timers.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class Text;
} // namespace velmora::engine

namespace velmora::app {

class InputBox;
class UiModules;
class UiContext;

/// A showcase of the shared interface, page by page: buttons, switches, a sample of the sheet
/// pictures, each dialog and popup over a typical screen, and the input boxes and form elements.
/// Reached from the driver ({"cmd": "goto", "scene": "gallery", "page": n}); its footer turns pages.
/// A developer's page rather than one of the app's screens: built with the interface modules alone and
/// leading to no other screen, it has no gate to keep and stays a plain scene.
class GalleryScene : public engine::Scene {
public:
    static constexpr const char* Name = "gallery";

    explicit GalleryScene(UiModules& ui);
    ~GalleryScene() override;

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int page() const { return m_page; }
    /// Shows a page (1-based, clamped), closing what the previous one opened.
    void showPage(int page);

protected:
    void onCreate(const engine::Record& params) override;
    void onWillShow(const engine::Record& params) override;
    void onDidHide() override;
    void onDestroy() override;

private:
    struct Page {
        std::string title;
        std::function<void()> build;
    };

    void buildFrame();
    void closeOverlays();
    void buildButtons();
    void buildSwitches();
    void buildPictures();
    void buildErrorDialog();
    void buildWaitingDialog();
    void buildProgressPopup();
    void buildMessagePopup();
    void buildForm();
    void buildWidgets();
    void buildShopList();
    void after(double ms, std::function<void()> call);

    engine::Text* label(engine::Group& parent, const std::string& text, const char* font, double size,
                        engine::Color color, double x, double y, double anchorX = 0.5);
    void section(const std::string& title, double y);
    engine::DisplayObject* picture(const std::string& name, double x, double y, double scale = 1);

    UiModules& m_modules;
    UiContext& m_ui;
    std::vector<Page> m_pages;
    int m_page = 0;
    engine::Group* m_content = nullptr;
    engine::Text* m_title = nullptr;
    engine::Text* m_pageNumber = nullptr;
    std::vector<engine::TimerId> m_timers;
    std::vector<engine::NativeHandle<engine::TextField>> m_fields;
    std::vector<engine::ObjectRef<engine::Group>> m_messagePopups;
};

} // namespace velmora::app
