// SPDX-License-Identifier: MIT
#include "app/shell/AppDriverCommands.h"

#include "app/core/LocalPushPlugin.h"

#include "app/shell/gallery/GalleryScene.h"
#include "engine/core/Engine.h"
#include "engine/host/Driver.h"

namespace velmora::app {

namespace {

/// The navigation parameters a driver names: texts, whole numbers, numbers and flags.
engine::Record paramsOf(const nlohmann::ordered_json& command)
{
    engine::Record params;
    const auto given = command.find("params");
    // The parameters are optional and a missing key gives an empty record, but a key that is
    // present must hold an object, so null is refused.
    if (given == command.end())
        return params;
    if (!given->is_object())
        throw engine::DriverError("\"params\" must be an object");
    for (const auto& [name, value] : given->items()) {
        // Whole numbers are tested before numbers in general, because is_number() is true for
        // both: 3 is stored as an int, 3.0 as a double. Null, arrays and nested objects end in the
        // error.
        if (value.is_string())
            params.set(name, value.get<std::string>());
        else if (value.is_boolean())
            params.set(name, value.get<bool>());
        else if (value.is_number_integer())
            params.set(name, value.get<int>());
        else if (value.is_number())
            params.set(name, value.get<double>());
        else
            throw engine::DriverError("parameter \"" + name + "\" must be a text, a number or a flag");
    }
    return params;
}

} // namespace

void registerAppDriverCommands(engine::Driver& driver, engine::Engine& engine)
{
    driver.registerCommand("goto", [&engine](const nlohmann::ordered_json& command) {
        // The presence test must come first, since reading a missing key from a const json object
        // is undefined. The checks here and in paramsOf precede gotoScene, so a refused command
        // starts no scene change.
        if (!command.contains("scene") || !command["scene"].is_string())
            throw engine::DriverError("\"scene\" must be a text");
        const std::string scene = command["scene"].get<std::string>();
        const bool hasPage = command.contains("page");
        if (hasPage && !command["page"].is_number_integer())
            throw engine::DriverError("\"page\" must be a whole number");
        engine::SceneManager& scenes = engine.scenes();
        // A scene that is already current is not entered again: a gallery just turns to the page,
        // "params" is not read, and other scenes ignore the page.
        if (scenes.currentName() == scene) {
            if (auto* gallery = dynamic_cast<GalleryScene*>(scenes.scene(scene)); gallery && hasPage)
                gallery->showPage(command["page"].get<int>());
        } else {
            engine::SceneOptions options;
            options.params = paramsOf(command);
            // Has to follow the assignment above, which replaces the whole record and would drop a
            // page set earlier.
            if (hasPage)
                options.params.set("page", command["page"].get<int>());
            if (!scenes.gotoScene(scene, std::move(options)))
                throw engine::DriverError("no scene named \"" + scene + "\"");
        }
        // Built from what the scene manager reports after the call, not from the name in the
        // command. The page fields are added only when that scene is a gallery.
        nlohmann::ordered_json answer{{"scene", scenes.currentName()}};
        if (auto* gallery = dynamic_cast<GalleryScene*>(scenes.scene(scenes.currentName()))) {
            answer["page"] = gallery->page();
            answer["pages"] = gallery->pageCount();
        }
        return answer;
    });
}

void registerNotifyCommand(engine::Driver& driver, LocalPushPlugin& push)
{
    using nlohmann::ordered_json;
    // The handler keeps a reference to the plugin, which must therefore outlive the registered
    // command.
    driver.registerCommand("notify", [&push](const ordered_json& command) {
        if (!command.contains("message") || !command["message"].is_string())
            throw engine::DriverError("missing text field \"message\"");
        std::optional<ordered_json> data;
        // A missing "data" and a null one both mean no data, while an empty object is passed on as
        // data.
        if (command.contains("data") && !command["data"].is_null()) {
            if (!command["data"].is_object())
                throw engine::DriverError("field \"data\" must be an object");
            data = command["data"];
        }
        // A command that leaves the flag out is delivered as active.
        const bool active = command.value("active", true);
        // A false result is turned into an error, so the driver does not take an undelivered
        // message for a success; the empty object below is the success answer.
        if (!push.deliverNotification(command["message"].get<std::string>(), data, active))
            throw engine::DriverError("the app has not registered for notifications yet");
        return ordered_json::object();
    });
}

} // namespace velmora::app
