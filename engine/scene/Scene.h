// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Record.h"

#include <memory>
#include <string>
#include <utility>

namespace velmora::engine {

class Group;
class SceneManager;

/// A screen. The manager builds it with its factory, gives it a view (a group in the scene layer) and
/// calls its phases: created once, then will show / did show and will hide / did hide at each
/// appearance, destroyed when the manager removes it. Parameters are those of the navigation.
///
/// Lifetime: whatever outlives a scene (dialogs of the process, caches, requests, timers, the event
/// bus) is handed only callbacks wrapped in guard(), which do nothing once the manager has removed
/// the scene, even while its destruction is put off until a running phase returns.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    const std::string& name() const { return m_name; }
    /// The scene's display group; valid from creation until destruction.
    Group& view() const { return *m_view; }
    SceneManager& scenes() const { return *m_manager; }

    /// `fn` as a callback that does nothing (and returns a default value) once this scene is
    /// removed. Every callback a scene gives to an object that may outlive it goes through here.
    template <typename Fn> auto guard(Fn fn) const { return m_lifetime.guard(std::move(fn)); }
    /// Whether the manager has removed this scene (its destruction may wait for a phase to return).
    bool isRemoved() const { return m_lifetime.hasEnded(); }

protected:
    virtual void onCreate(const Record& params) { (void)params; }
    virtual void onWillShow(const Record& params) { (void)params; }
    virtual void onDidShow(const Record& params) { (void)params; }
    virtual void onWillHide() {}
    virtual void onDidHide() {}
    virtual void onDestroy() {}

private:
    friend class SceneManager;
    std::string m_name;
    Group* m_view = nullptr;
    SceneManager* m_manager = nullptr;
    Lifetime m_lifetime;
};

} // namespace velmora::engine
