// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Record.h"

#include <string>

namespace velmora::engine {

class Group;
class SceneManager;

/// A screen. The manager builds it with its factory, gives it a view (a group in the scene layer) and
/// calls its phases: created once, then will show / did show and will hide / did hide at each
/// appearance, destroyed when the manager removes it. Parameters are those of the navigation.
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
};

} // namespace velmora::engine
