// SPDX-License-Identifier: MIT
#include "engine/scene/SceneManager.h"

#include "engine/display/Group.h"
#include "engine/runtime/Runtime.h"

namespace velmora::engine {

// Loads named screens on demand and moves between them. gotoScene records the navigation in
// m_running, calls the will phases and starts a transition for each view; finishNavigation closes
// it when the last transition completes, at once when nothing moves, or early through
// finishRunningNow. callPhase and destroy raise m_phaseDepth around the scene code they call, and
// a scene removed while the depth is above zero waits in m_graveyard until it is back at zero.
SceneManager::SceneManager(Runtime& runtime, Group& layer)
    : m_runtime(runtime)
    , m_layer(layer)
{
}

SceneManager::~SceneManager()
{
    // Their completion callbacks captured this manager, so none may run after it is gone.
    for (TransitionId id : m_runningTransitions)
        m_runtime.transitions().cancel(id);
    // Scenes go before the layer that holds their views.
    for (auto& [name, scene] : m_loaded) {
        scene->m_lifetime.end();
        scene->onDestroy();
        dispose(std::move(scene));
    }
    m_loaded.clear();
    // These scenes had onDestroy when they were removed; only the objects and their views remain.
    for (auto& scene : m_graveyard)
        dispose(std::move(scene));
}

void SceneManager::registerScene(const std::string& name, Factory factory)
{
    if (!factory) {
        // A scene already loaded under the name stays, but gotoScene refuses the name from now on.
        m_factories.erase(name);
        return;
    }
    m_factories[name] = std::move(factory);
}

void SceneManager::registerTransition(const std::string& name, SceneTransition transition)
{
    m_transitions[name] = transition;
}

Scene* SceneManager::scene(const std::string& name) const
{
    auto it = m_loaded.find(name);
    return it == m_loaded.end() ? nullptr : it->second.get();
}

std::vector<std::string> SceneManager::loadedNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, scene] : m_loaded)
        names.push_back(name);
    return names;
}

template <typename Phase> void SceneManager::callPhase(const std::string& name, Phase phase)
{
    Scene* s = scene(name);
    if (!s)
        return;
    // When onWillShow removes its own scene, the depth here is 1, so destroy parks the scene; it
    // is freed below once the phase has returned and the depth is 0.
    ++m_phaseDepth;
    phase(*s);
    if (--m_phaseDepth == 0) {
        // Moved out first, so that a removal set off by a scene's destructor changes m_graveyard
        // and not the list being walked.
        std::vector<std::unique_ptr<Scene>> dead = std::move(m_graveyard);
        for (auto& each : dead)
            dispose(std::move(each));
    }
}

Scene* SceneManager::load(const std::string& name, const Record& params)
{
    if (Scene* existing = scene(name))
        return existing;
    auto factory = m_factories.find(name);
    if (factory == m_factories.end())
        return nullptr;
    std::unique_ptr<Scene> created = factory->second();
    if (!created)
        return nullptr;
    created->m_name = name;
    created->m_manager = this;
    created->m_view = m_layer.create<Group>();
    created->m_view->setVisible(false);
    Scene* raw = created.get();
    m_loaded[name] = std::move(created);
    // The scene is in m_loaded by now, so onCreate can find it by name or even remove it;
    // gotoScene therefore looks the name up again.
    callPhase(name, [&](Scene& s) { s.onCreate(params); });
    return raw;
}

bool SceneManager::gotoScene(const std::string& name, SceneOptions options)
{
    if (m_running)
        finishRunningNow();
    if (name == m_current || !m_factories.count(name))
        return false;
    Scene* incoming = load(name, options.params);
    if (!incoming || scene(name) != incoming)
        return false; // destroyed by its own creation phase

    const std::string outgoing = m_current;
    m_previous = outgoing;
    m_current = name;
    m_running = Running{name, outgoing, options.params};

    callPhase(outgoing, [](Scene& s) { s.onWillHide(); });
    // Looked up again, since onWillHide may have removed the incoming scene.
    if (Scene* in = scene(name)) {
        in->view().setVisible(true);
        in->view().setX(0);
        in->view().setY(0);
        in->view().setAlpha(1);
    }
    callPhase(name, [&](Scene& s) { s.onWillShow(options.params); });

    auto transition = m_transitions.find(options.effect);
    // With an unregistered effect or no duration, did hide and did show run before gotoScene
    // returns.
    if (transition == m_transitions.end() || options.time <= 0) {
        finishNavigation();
        return true;
    }

    const SceneTransition& t = transition->second;
    const auto move = [&](const std::string& sceneName, const SceneTransition::Motion& motion) {
        Scene* s = scene(sceneName);
        if (!s)
            return;
        Group& view = s->view();
        view.setX(motion.fromX);
        view.setY(motion.fromY);
        view.setAlpha(motion.fromAlpha);
        // Counts the views still moving: with two it reaches 2, the first completion leaves 1, and
        // the second brings it to 0 and finishes the navigation.
        ++m_running->pending;
        TransitionSpec spec;
        spec.to = {{Property::X, motion.toX}, {Property::Y, motion.toY}, {Property::Alpha, motion.toAlpha}};
        spec.time = options.time;
        spec.easing = t.easing;
        spec.onComplete = [this] {
            if (m_running && --m_running->pending == 0)
                finishNavigation();
        };
        m_runningTransitions.push_back(m_runtime.transitionTo(view, std::move(spec)));
    };
    if (Scene* in = scene(name)) {
        if (t.incomingAbove)
            m_layer.toFront(&in->view());
        else
            m_layer.toBack(&in->view());
    }
    move(name, t.incoming);
    move(outgoing, t.outgoing);
    if (m_running && m_running->pending == 0)
        finishNavigation();
    return true;
}

void SceneManager::finishRunningNow()
{
    auto ids = std::move(m_runningTransitions);
    m_runningTransitions.clear();
    for (TransitionId id : ids)
        m_runtime.transitions().cancel(id);
    // Cancelled transitions do not call onComplete, so the navigation is finished here.
    if (m_running)
        finishNavigation();
}

void SceneManager::finishNavigation()
{
    if (!m_running)
        return;
    // Taken out and reset before the phases run, so a navigation started from onDidHide or
    // onDidShow sets its own m_running without losing these names and parameters.
    Running done = std::move(*m_running);
    m_running.reset();
    m_runningTransitions.clear();
    if (Scene* out = scene(done.outgoing)) {
        out->view().setVisible(false);
        out->view().setX(0);
        out->view().setY(0);
        out->view().setAlpha(1);
    }
    if (Scene* in = scene(done.incoming)) {
        in->view().setX(0);
        in->view().setY(0);
        in->view().setAlpha(1);
    }
    callPhase(done.outgoing, [](Scene& s) { s.onDidHide(); });
    callPhase(done.incoming, [&](Scene& s) { s.onDidShow(done.params); });
}

void SceneManager::removeScene(const std::string& name)
{
    auto it = m_loaded.find(name);
    if (it == m_loaded.end())
        return;
    // Out of the map before onDestroy runs, so the name no longer finds the scene and removing it
    // again does nothing.
    std::unique_ptr<Scene> removed = std::move(it->second);
    m_loaded.erase(it);
    // Otherwise gotoScene would refuse the name as the current scene instead of building it anew.
    if (m_current == name)
        m_current.clear();
    destroy(std::move(removed));
}

void SceneManager::removeHidden()
{
    // Names are collected first because removeScene erases from the map; the outgoing scene of a
    // running transition is still on screen and is kept.
    std::vector<std::string> hidden;
    for (const auto& [name, s] : m_loaded)
        if (name != m_current && !(m_running && name == m_running->outgoing))
            hidden.push_back(name);
    for (const auto& name : hidden)
        removeScene(name);
}

void SceneManager::destroy(std::unique_ptr<Scene> scene)
{
    // From here on nothing the scene handed out calls it back, its own destruction included.
    scene->m_lifetime.end();
    // Keeps scenes that onDestroy itself removes in the graveyard until this call has returned.
    ++m_phaseDepth;
    scene->onDestroy();
    --m_phaseDepth;
    m_runtime.transitions().cancelAll(scene->view());
    // Gone from the screen and from touches at once; the view itself outlives the scene object, whose
    // members (dialogs, pickers) still let go of the objects they put in it as they are destroyed.
    scene->m_view->setVisible(false);
    if (m_phaseDepth > 0)
        m_graveyard.push_back(std::move(scene));
    else
        dispose(std::move(scene));
}

void SceneManager::dispose(std::unique_ptr<Scene> scene)
{
    // Read before the reset, as the pointer is a member of the scene.
    Group* view = scene->m_view;
    scene.reset();
    view->removeSelf();
}

} // namespace velmora::engine
