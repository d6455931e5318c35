// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Record.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTransition.h"

#include <functional>
#include <map>
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {

class Group;
class Runtime;

/// Options of one navigation: a registered transition name and its duration, and the parameters
/// handed to the scene's phases. Without an effect (or with time 0) the change is immediate.
struct SceneOptions {
    std::string effect;
    double time = 0;
    Record params;
};

/// Named scenes built by factories, shown one at a time in a scene layer.
///
/// A navigation runs: will hide (outgoing), will show (incoming), the transition, did hide
/// (outgoing, whose view is then hidden and put back at rest), did show (incoming). A navigation
/// started while a transition runs first brings that transition to its end. A scene removed while one
/// of its own phases runs is destroyed once that phase returns.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Runtime& runtime, Group& layer);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Registers (or replaces) the factory of a name; an empty factory forgets the name.
    void registerScene(const std::string& name, Factory factory);
    void registerTransition(const std::string& name, SceneTransition transition);
    bool hasTransition(const std::string& name) const { return m_transitions.count(name) != 0; }

    /// Goes to the named scene; an unknown name or the current scene is ignored (returns false).
    bool gotoScene(const std::string& name, SceneOptions options = {});
    /// Destroys a scene (the current one included) and its view; an unloaded name is ignored.
    void removeScene(const std::string& name);
    /// Destroys every loaded scene that is not shown.
    void removeHidden();

    std::string currentName() const { return m_current; }
    std::string previousName() const { return m_previous; }
    Scene* scene(const std::string& name) const;
    bool isTransitioning() const { return m_running.has_value(); }
    std::vector<std::string> loadedNames() const;

private:
    struct Running {
        std::string incoming;
        std::string outgoing;
        Record params;
        int pending = 0;
    };

    Runtime& m_runtime;
    Group& m_layer;
    std::map<std::string, Factory> m_factories;
    std::map<std::string, SceneTransition> m_transitions;
    std::map<std::string, std::unique_ptr<Scene>> m_loaded;
    std::vector<std::unique_ptr<Scene>> m_graveyard;
    std::string m_current;
    std::string m_previous;
    std::optional<Running> m_running;
    std::vector<std::uint64_t> m_runningTransitions;
    int m_phaseDepth = 0;

    Scene* load(const std::string& name, const Record& params);
    void finishNavigation();
    void finishRunningNow();
    void destroy(std::unique_ptr<Scene> scene);
    /// Destroys the scene object, then its view.
    void dispose(std::unique_ptr<Scene> scene);
    template <typename Phase> void callPhase(const std::string& name, Phase phase);
};

} // namespace velmora::engine
