// SPDX-License-Identifier: MIT
#include "engine/host/NativeCommands.h"

#include "engine/display/Stage.h"
#include "engine/host/Driver.h"
#include "engine/host/NativeSnapshot.h"
#include "engine/native/NativeLayer.h"
#include "engine/text/Utf8.h"

#include <QImage>

#include <cmath>

namespace velmora::engine {

using nlohmann::ordered_json;

namespace {

// Lets driver commands inspect and operate the native objects of one NativeLayer. The report is
// built afresh from the layer's current state on each request, while the acting commands first
// look up their field or alert, refuse what cannot be done with a DriverError, then act and answer
// in JSON. The handlers keep a reference to the layer, so it must outlive their use. A tree
// command has to be registered beforehand, because the one here wraps it.
std::string requiredText(const ordered_json& command, const char* field)
{
    // The presence test comes first because operator[] on a const JSON object must not be asked
    // for an absent key.
    if (!command.contains(field) || !command[field].is_string())
        throw DriverError(std::string("missing text field \"") + field + "\"");
    return command[field].get<std::string>();
}

// Keeps two decimals so that answers stay short and comparable: 12.346 becomes 1234.6, rounds to
// 1235 and yields 12.35.
double rounded(double v)
{
    return std::round(v * 100) / 100;
}

// Returns an object of its own, which both describe() overloads merge into their answer with
// update().
ordered_json place(const NativeObject& object)
{
    const Bounds b = object.contentBounds();
    return {
        {"x", rounded(b.x)}, {"y", rounded(b.y)}, {"width", rounded(b.width)}, {"height", rounded(b.height)}};
}

ordered_json describe(const TextField& field, const NativeLayer& natives)
{
    // What a secure field holds is never printed: only how long it is.
    const std::string text = field.isSecure() ? std::string(field.text().size(), '*') : field.text();
    ordered_json out = {{"name", field.name()},
                        {"text", text},
                        {"placeholder", field.placeholder()},
                        {"input", field.inputType() == TextInputType::Number ? "number" : "default"},
                        {"secure", field.isSecure()},
                        {"shown", field.isShown()},
                        {"enabled", field.isEnabled()},
                        {"focused", natives.keyboardFocus() == &field}};
    out.update(place(field));
    return out;
}

// The page text is reported only once the view is loaded; until then "text" is an empty string,
// and "loading" and "error" tell the state.
ordered_json describe(const WebView& view)
{
    ordered_json out = {{"url", view.url()},
                        {"loading", view.isLoading()},
                        {"loaded", view.isLoaded()},
                        {"error", view.errorMessage()},
                        {"shown", view.isShown()}};
    constexpr std::size_t Excerpt = 200;
    const std::string text = view.isLoaded() ? view.plainText() : std::string();
    // Never cut inside a character.
    out["text"] = std::string(utf8::cutAtCharacter(text, Excerpt));
    out.update(place(view));
    return out;
}

// Shared gate of type and submit: the field must exist, be shown and be enabled, tested in that
// order so the error names the first obstacle. The reference belongs to the layer's field, not to
// a copy.
TextField& shownField(NativeLayer& natives, const ordered_json& command)
{
    const std::string name = requiredText(command, "field");
    TextField* field = natives.findTextField(name);
    if (!field)
        throw DriverError("no text field named \"" + name + "\"");
    if (!field->isShown())
        throw DriverError("the text field \"" + name + "\" is not shown");
    if (!field->isEnabled())
        throw DriverError("the text field \"" + name + "\" is disabled");
    return *field;
}

} // namespace

ordered_json describeNatives(const NativeLayer& natives)
{
    // Starts as an explicit array so that a layer without fields answers [] and not null, which a
    // default JSON value would print.
    ordered_json fields = ordered_json::array();
    for (const TextField* f : natives.textFields())
        fields.push_back(describe(*f, natives));
    ordered_json webViews = ordered_json::array();
    for (const WebView* w : natives.webViews())
        webViews.push_back(describe(*w));
    // Stays null when no alert is up, so a script can tell that from an alert with empty texts.
    ordered_json alert = nullptr;
    if (const Alert* a = natives.topAlert())
        alert = {{"title", a->title}, {"message", a->message}, {"buttons", a->buttons}};
    const TextField* focus = natives.keyboardFocus();
    return {{"fields", fields},
            {"alert", alert},
            {"alertsQueued", natives.alertCount()},
            {"webViews", webViews},
            {"activityIndicator", natives.isActivityIndicatorShown()},
            {"networkActivityIndicator", natives.isNetworkActivityIndicatorShown()},
            {"keyboardFocus", focus ? ordered_json(focus->name()) : ordered_json(nullptr)},
            {"statusBarHidden", natives.isStatusBarHidden()},
            {"exitRequested", natives.isExitRequested()},
            {"storePages", natives.openedStorePages()}};
}

void registerNativeCommands(Driver& driver, NativeLayer& natives)
{
    // The picture of what a user sees: the drawn frame with the native objects over it.
    driver.registerCommand("screenshot", [&natives](const ordered_json& command) {
        const std::string path = requiredText(command, "path");
        // Tested before value(), which falls back to 1.0 only for an absent key and throws its own
        // type error for a value that is not a number.
        if (command.contains("scale") && !command["scale"].is_number())
            throw DriverError("field \"scale\" must be a number");
        const double scale = command.value("scale", 1.0);
        if (scale <= 0 || scale > 8)
            throw DriverError("\"scale\" must lie in (0, 8]");
        // The stage is rendered first and the native objects are painted into that same image, so
        // they end up on top at the same scale.
        QImage frame = natives.stage().renderToImage(scale);
        paintNatives(frame, natives);
        // A failed render shows up here as a null image, since paintNatives() leaves such a frame
        // alone. The format is PNG whatever the path's extension.
        if (frame.isNull() || !frame.save(QString::fromStdString(path), "PNG"))
            throw DriverError("cannot write " + path + ": cannot write the screenshot " + path);
        return ordered_json{{"path", path}};
    });

    driver.registerCommand("type", [&natives](const ordered_json& command) {
        TextField& field = shownField(natives, command);
        const std::string text = requiredText(command, "text");
        // Asks before typing, so text the field refuses gets a different error from a field that
        // did not take the keyboard.
        if (!field.accepts(text))
            throw DriverError("the text field \"" + field.name() + "\" cannot take that text" +
                              (field.inputType() == TextInputType::Number ? " (digits only)" : ""));
        if (!field.type(text))
            throw DriverError("the text field \"" + field.name() + "\" did not take the keyboard");
        return ordered_json{{"field", describe(field, natives)}};
    });

    driver.registerCommand("submit", [&natives](const ordered_json& command) {
        TextField& field = shownField(natives, command);
        if (!field.hasFocus())
            throw DriverError("the text field \"" + field.name() + "\" is not being edited");
        field.submit();
        return ordered_json::object();
    });

    driver.registerCommand("alert", [&natives](const ordered_json& command) {
        if (!command.contains("button") || !command["button"].is_number_integer())
            throw DriverError("missing whole number field \"button\" (1-based)");
        const Alert* alert = natives.topAlert();
        if (!alert)
            throw DriverError("no alert is shown");
        // Buttons count from 1: with two buttons, 1 and 2 pass, and 2 reads index 1 below. The
        // lower bound is tested before the conversion to an unsigned index.
        const int button = command["button"].get<int>();
        if (button < 1 || button > int(alert->buttons.size()))
            throw DriverError("the alert \"" + alert->title + "\" has buttons 1 to " +
                              std::to_string(alert->buttons.size()));
        // Copied before the press, so the answer does not depend on the alert still existing
        // afterwards.
        const std::string label = alert->buttons[std::size_t(button - 1)];
        natives.pressAlertButton(button);
        return ordered_json{{"pressed", label}};
    });

    driver.registerCommand("natives", [&natives](const ordered_json&) { return describeNatives(natives); });

    // The earlier handler is captured by value and called first, then its answer gains the
    // "natives" key. Without an earlier tree command nothing is registered here.
    if (Driver::Handler tree = driver.handler("tree"))
        driver.registerCommand("tree", [tree, &natives](const ordered_json& command) {
            ordered_json answer = tree(command);
            answer["natives"] = describeNatives(natives);
            return answer;
        });
}

} // namespace velmora::engine
