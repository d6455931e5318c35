// SPDX-License-Identifier: MIT
#pragma once

#include "engine/native/TextField.h"
#include "engine/native/WebView.h"
#include "engine/runtime/EventBus.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QWidget;

namespace velmora::engine {

class QtNativeWindow;
class Stage;

using AlertId = std::uint64_t;

/// A native alert: a title, a message and buttons; onClose gets the 1-based number of the button
/// pressed.
struct Alert {
    AlertId id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int button)> onClose;
};

/// The phone's native user interface beside the drawn content: text fields, alerts, web views,
/// the activity indicator, the keyboard focus, ending the app and opening the store page.
///
/// Without a window every object is a plain object that tests and the driver read and act on.
/// Once attached to a window, each is also a Qt widget above the drawn content, placed with the
/// stage's mapping of content units to window pixels and moved at every frame with the display
/// object it is placed in; what a person does in those widgets comes back as the same events.
class NativeLayer {
public:
    /// `requestExit` ends the app the way the host does (the engine's quit).
    NativeLayer(Stage& stage, std::function<void()> requestExit);
    ~NativeLayer();
    NativeLayer(const NativeLayer&) = delete;
    NativeLayer& operator=(const NativeLayer&) = delete;

    Stage& stage() const { return m_stage; }

    /// Shows the native objects as widgets over a window's drawn content (children of `window`).
    void attachWindow(QWidget* window);
    bool hasWindow() const { return m_window != nullptr; }

    // Text fields.
    TextField& createTextField(std::string name);
    /// The first field with that name that is not removed, or nullptr.
    TextField* findTextField(const std::string& name) const;
    std::vector<TextField*> textFields() const;

    /// The field being edited, or nullptr.
    TextField* keyboardFocus() const { return m_focus; }
    /// Gives a field the keyboard (editing began for it, ended for the one before); nullptr hides
    /// the keyboard. A hidden or disabled field does not take it.
    void setKeyboardFocus(TextField* field);

    // Alerts: a queue, of which only the first is shown.
    AlertId showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                      std::function<void(int button)> onClose = {});
    /// The alert shown, or nullptr.
    const Alert* topAlert() const { return m_alerts.empty() ? nullptr : &m_alerts.front(); }
    std::size_t alertCount() const { return m_alerts.size(); }
    /// Presses a button (1-based) of the alert shown: it closes, the next one shows, then its
    /// callback runs. False when no alert is shown or it has no such button.
    bool pressAlertButton(int button);
    /// Takes an alert away without calling its callback.
    void cancelAlert(AlertId id);

    // Web views.
    WebView& createWebView();
    std::vector<WebView*> webViews() const;

    // The activity indicator: a busy sign over everything, which in a window also blocks input.
    void setActivityIndicator(bool shown);
    bool isActivityIndicatorShown() const { return m_activity; }
    // The network activity mark: a small busy sign in a corner for work that goes on behind the
    // screen; it covers nothing and never blocks input.
    void setNetworkActivityIndicator(bool shown);
    bool isNetworkActivityIndicatorShown() const { return m_networkActivity; }

    /// Hides or shows the phone's status bar. A desktop window has none: there it is only recorded.
    void setStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }
    bool isStatusBarHidden() const { return m_statusBarHidden; }

    /// Ends the app.
    void requestExit();
    bool isExitRequested() const { return m_exitRequested; }
    /// Opens the app's page of a store; in a window the desktop opens the address.
    void openStorePage(const std::string& url);
    const std::vector<std::string>& openedStorePages() const { return m_storePages; }

    /// Where native objects report what changed, and where they go when removed.
    void objectChanged(NativeObject& object);
    void remove(NativeObject& object);
    QNetworkAccessManager& network();

private:
    void frame();
    void showTopAlert();

    Stage& m_stage;
    std::function<void()> m_requestExit;
    std::vector<std::unique_ptr<TextField>> m_fields;
    std::vector<std::unique_ptr<WebView>> m_webViews;
    std::vector<std::unique_ptr<NativeObject>> m_removed; // destroyed at the next frame
    TextField* m_focus = nullptr;
    std::deque<Alert> m_alerts;
    AlertId m_nextAlert = 1;
    bool m_activity = false;
    bool m_networkActivity = false;
    bool m_exitRequested = false;
    bool m_statusBarHidden = false;
    std::vector<std::string> m_storePages;
    ListenerId m_frameListener = 0;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QtNativeWindow> m_window;
};

} // namespace velmora::engine
