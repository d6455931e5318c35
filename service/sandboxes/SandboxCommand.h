// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

namespace velmora::http {
class HttpServer;
}

namespace velmora::service {

class RequestRecorder;

/// The one command of a sandbox tool: --listen, --record and the sandbox's own options, then serving
/// until SIGINT or SIGTERM.
class SandboxCommand : public cli::Command {
public:
    std::string name() const final { return {}; }
    std::vector<cli::OptionSpec> options() const final;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) final;

protected:
    /// A key from the environment variable, or `fallback` when it is unset or empty. Keys never come
    /// from the command line, which every user of the machine can read.
    static std::string secretFromEnvironment(const char* variable, const char* fallback);

    /// Options beyond --listen and --record.
    virtual std::vector<cli::OptionSpec> sandboxOptions() const = 0;
    /// Builds the sandbox from its options (it must live as long as the command) and adds its routes.
    virtual void install(const cli::CommandOptions& options, RequestRecorder& recorder,
                         http::HttpServer& server) = 0;
};

} // namespace velmora::service
