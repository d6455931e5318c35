// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <map>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QWidget;

namespace velmora::engine {

struct Alert;
class ActivityCover;
class NetworkActivityMark;
class NativeLayer;
class NativeObject;
class TextField;
class WebView;

/// The Qt widgets of a native layer in a window: a line edit per text field, a text browser per
/// web view, an in-window alert panel over a dimmed cover, and a busy cover for the activity
/// indicator. All are children of the host widget, placed by the stage's mapping from content
/// units to window pixels. Used by NativeLayer only.
class QtNativeWindow : public QObject {
public:
    QtNativeWindow(NativeLayer& layer, QWidget* host);
    ~QtNativeWindow() override;

    void add(TextField& field);
    void add(WebView& view);
    void update(NativeObject& object);
    void remove(NativeObject& object);
    void focus(TextField* field);
    void showAlert(const Alert* alert);
    void setActivityIndicator(bool shown);
    void setNetworkActivityIndicator(bool shown);
    void openUrl(const std::string& url);
    /// Places every widget again (the stage's mapping or the display objects may have moved).
    void relayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect toWindow(const NativeObject& object) const;
    void sync(TextField& field, QLineEdit& edit);
    void sync(WebView& view, QTextBrowser& browser);
    void placeAlert();

    NativeLayer& m_layer;
    QPointer<QWidget> m_host;
    std::map<TextField*, QPointer<QLineEdit>> m_fields;
    std::map<WebView*, QPointer<QTextBrowser>> m_webViews;
    QPointer<QWidget> m_alertCover;
    QPointer<QFrame> m_alertPanel;
    QPointer<ActivityCover> m_activity;
    QPointer<NetworkActivityMark> m_networkActivity;
};

} // namespace velmora::engine
