// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

namespace velmora::engine {

/// A command that cannot be carried out; its message becomes the answer's "error".
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The scripting protocol of `--drive`: one JSON command per line in, one JSON answer per line out,
/// `{"ok": true, ...}` or `{"ok": false, "error": "..."}`. Commands are registered by name, so each
/// layer adds the commands of the objects it brings.
class Driver {
public:
    using Handler = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& command)>;

    explicit Driver(std::ostream& out);

    void registerCommand(const std::string& name, Handler handler);
    bool hasCommand(const std::string& name) const { return m_handlers.count(name) != 0; }

    /// Handles one line of input and writes its answer line. Blank lines are ignored.
    void handleLine(const std::string& line);
    /// The answer to one command, without writing it.
    nlohmann::ordered_json execute(const nlohmann::ordered_json& command);

private:
    std::ostream& m_out;
    std::map<std::string, Handler> m_handlers;
};

} // namespace velmora::engine
