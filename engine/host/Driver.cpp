// SPDX-License-Identifier: MIT
#include "engine/host/Driver.h"

namespace velmora::engine {

using nlohmann::ordered_json;

// Answers JSON commands, one line each: handleLine() parses the text, execute() finds the handler
// named by "cmd", and the reply is written as a single line. DriverError and JSON exceptions
// become replies with "ok" false, while other exceptions from a handler reach the caller. Blank
// lines get no reply.
Driver::Driver(std::ostream& out)
    : m_out(out)
{
}

void Driver::registerCommand(const std::string& name, Handler handler)
{
    m_handlers[name] = std::move(handler);
}

void Driver::handleLine(const std::string& line)
{
    if (line.find_first_not_of(" \t\r\n") == std::string::npos)
        return;
    ordered_json answer;
    try {
        answer = execute(ordered_json::parse(line));
    } catch (const ordered_json::exception& e) {
        answer = {{"ok", false}, {"error", std::string("not a JSON command: ") + e.what()}};
    }
    m_out << answer.dump() << '\n';
    // Flushed per reply, so a peer waiting for it before its next command isn't left hanging.
    m_out.flush();
}

ordered_json Driver::execute(const ordered_json& command)
{
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string())
        return {{"ok", false}, {"error", "a command is an object with a string \"cmd\""}};
    const std::string name = command["cmd"].get<std::string>();
    auto it = m_handlers.find(name);
    if (it == m_handlers.end())
        return {{"ok", false}, {"error", "unknown command: " + name}};
    try {
        ordered_json result = it->second(command);
        ordered_json answer = {{"ok", true}};
        // A result that isn't an object leaves just "ok"; a handler's own "ok" field replaces the
        // default.
        if (result.is_object())
            for (auto& [key, value] : result.items())
                answer[key] = value;
        return answer;
    } catch (const DriverError& e) {
        return {{"ok", false}, {"error", e.what()}};
    } catch (const ordered_json::exception& e) {
        return {{"ok", false}, {"error", std::string("bad field: ") + e.what()}};
    }
}

} // namespace velmora::engine
