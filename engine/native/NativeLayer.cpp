// SPDX-License-Identifier: MIT
#include "engine/native/NativeLayer.h"

#include "engine/display/Stage.h"
#include "engine/native/QtNativeWindow.h"
#include "engine/runtime/Runtime.h"

#include <QNetworkAccessManager>

#include <algorithm>

namespace velmora::engine {

namespace {
// Leaves out objects already flagged as removed. The result is a separate list, so a caller such
// as frame() can remove objects while walking it, although remove() erases from the vector read
// here.
template <class T> std::vector<T*> living(const std::vector<std::unique_ptr<T>>& objects)
{
    std::vector<T*> out;
    for (const auto& o : objects)
        if (!o->isRemoved())
            out.push_back(o.get());
    return out;
}

// Moves the object out of `from` into `to`; false when it is not there.
template <class T>
bool moveOut(std::vector<std::unique_ptr<T>>& from, const NativeObject& object,
             std::vector<std::unique_ptr<NativeObject>>& to)
{
    // Objects are told apart by address, and moving the unique_ptr keeps that address, so pointers
    // held elsewhere stay valid until the target list is cleared.
    const auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == from.end())
        return false;
    to.push_back(std::move(*it));
    from.erase(it);
    return true;
}
} // namespace

NativeLayer::NativeLayer(Stage& stage, std::function<void()> requestExit)
    : m_stage(stage)
    , m_requestExit(std::move(requestExit))
{
    // The listener captures this, so the destructor has to take it back before any member goes.
    m_frameListener = stage.runtime().addFrameListener([this](double) { frame(); });
}

NativeLayer::~NativeLayer()
{
    m_stage.runtime().removeFrameListener(m_frameListener);
    // The widgets go before the objects they show.
    m_window.reset();
}

// Replays onto the new window what was recorded without one. The widgets come first, because
// focus() can reach just those fields that already have one.
void NativeLayer::attachWindow(QWidget* window)
{
    m_window = std::make_unique<QtNativeWindow>(*this, window);
    for (TextField* f : textFields())
        m_window->add(*f);
    for (WebView* w : webViews())
        m_window->add(*w);
    m_window->focus(m_focus);
    showTopAlert();
    m_window->setActivityIndicator(m_activity);
    m_window->setNetworkActivityIndicator(m_networkActivity);
    m_window->relayout();
}

TextField& NativeLayer::createTextField(std::string name)
{
    // Each field sits in its own allocation, so the reference returned here and the address the
    // window keeps survive growth of the vector.
    m_fields.push_back(std::unique_ptr<TextField>(new TextField(*this, std::move(name))));
    TextField& field = *m_fields.back();
    if (m_window)
        m_window->add(field);
    return field;
}

TextField* NativeLayer::findTextField(const std::string& name) const
{
    for (const auto& f : m_fields)
        if (!f->isRemoved() && f->name() == name)
            return f.get();
    return nullptr;
}

std::vector<TextField*> NativeLayer::textFields() const
{
    return living(m_fields);
}

void NativeLayer::setKeyboardFocus(TextField* field)
{
    // A removed, hidden or disabled field leaves the focus where it was; nullptr passes through
    // and takes the focus away.
    if (field && (field->isRemoved() || !field->isShown() || !field->isEnabled()))
        return;
    // Also ends the echo from the window: giving a widget the Qt focus calls back here with the
    // same field.
    if (m_focus == field)
        return;
    // m_focus changes before the window hears of it, so the focus events this sets off already
    // find the new state.
    TextField* previous = std::exchange(m_focus, field);
    if (m_window)
        m_window->focus(field);
    // Fields are destroyed only at the next frame, so both stay valid through their listeners.
    if (previous)
        previous->notify(TextFieldPhase::Ended);
    // The listener told of Ended may have moved the focus itself; a field that lost it that way
    // gets no Began.
    if (field && m_focus == field)
        field->notify(TextFieldPhase::Began);
}

AlertId NativeLayer::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                               std::function<void(int)> onClose)
{
    // Without a button nobody could close the alert, and it would hold up the queue behind it.
    if (buttons.empty())
        buttons.emplace_back("OK");
    const AlertId id = m_nextAlert++;
    m_alerts.push_back(
        Alert{id, std::move(title), std::move(message), std::move(buttons), std::move(onClose)});
    // A longer queue means another alert is on screen, and this one waits its turn.
    if (m_alerts.size() == 1)
        showTopAlert();
    return id;
}

bool NativeLayer::pressAlertButton(int button)
{
    if (m_alerts.empty() || button < 1 || button > int(m_alerts.front().buttons.size()))
        return false;
    // Taken out of the queue before the callback runs, so the callback may show or cancel alerts
    // without touching the entry it belongs to.
    Alert pressed = std::move(m_alerts.front());
    m_alerts.pop_front();
    showTopAlert();
    if (pressed.onClose)
        pressed.onClose(button);
    return true;
}

void NativeLayer::cancelAlert(AlertId id)
{
    const auto it =
        std::find_if(m_alerts.begin(), m_alerts.end(), [id](const Alert& a) { return a.id == id; });
    if (it == m_alerts.end())
        return;
    // Has to be worked out before the erase, which invalidates the iterator. Cancelling a waiting
    // alert leaves the shown one alone.
    const bool wasShown = it == m_alerts.begin();
    m_alerts.erase(it);
    if (wasShown)
        showTopAlert();
}

void NativeLayer::showTopAlert()
{
    // An empty queue passes nullptr, which makes the window take its alert away.
    if (m_window)
        m_window->showAlert(topAlert());
}

WebView& NativeLayer::createWebView()
{
    m_webViews.push_back(std::unique_ptr<WebView>(new WebView(*this)));
    WebView& view = *m_webViews.back();
    if (m_window)
        m_window->add(view);
    return view;
}

std::vector<WebView*> NativeLayer::webViews() const
{
    return living(m_webViews);
}

void NativeLayer::setActivityIndicator(bool shown)
{
    m_activity = shown;
    if (m_window)
        m_window->setActivityIndicator(shown);
}

void NativeLayer::setNetworkActivityIndicator(bool shown)
{
    m_networkActivity = shown;
    if (m_window)
        m_window->setNetworkActivityIndicator(shown);
}

void NativeLayer::requestExit()
{
    m_exitRequested = true;
    if (m_requestExit)
        m_requestExit();
}

void NativeLayer::openStorePage(const std::string& url)
{
    // Recorded with or without a window, so openedStorePages() can be read in both cases.
    m_storePages.push_back(url);
    if (m_window)
        m_window->openUrl(url);
}

void NativeLayer::objectChanged(NativeObject& object)
{
    if (m_window && !object.isRemoved())
        m_window->update(object);
}

void NativeLayer::remove(NativeObject& object)
{
    if (object.isRemoved())
        return;
    // The focus goes while the object is not yet flagged, so its listener still hears that editing
    // ended.
    if (m_focus == &object)
        setKeyboardFocus(nullptr);
    // Flagged before its widget goes, so from here setKeyboardFocus() and objectChanged() turn the
    // object down.
    object.m_removed = true;
    if (m_window)
        m_window->remove(object);
    // Ownership moves to m_removed rather than ending here, because the call may come from the
    // object's own listener.
    if (!moveOut(m_fields, object, m_removed))
        moveOut(m_webViews, object, m_removed);
}

QNetworkAccessManager& NativeLayer::network()
{
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    return *m_network;
}

void NativeLayer::frame()
{
    // Destroys what was removed since the last frame. Objects removed further down in this pass
    // live until the next one.
    m_removed.clear();
    // Objects placed in a display object go with it.
    for (TextField* f : textFields())
        if (f->placementLost())
            remove(*f);
    for (WebView* w : webViews())
        if (w->placementLost())
            remove(*w);
    // Catches a field hidden without a call to the layer, for example through its display object.
    if (m_focus && !m_focus->isShown())
        setKeyboardFocus(nullptr);
    // Comes last, so the widgets are placed after this frame's removals and focus change.
    if (m_window)
        m_window->relayout();
}

} // namespace velmora::engine
