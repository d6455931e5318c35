// SPDX-License-Identifier: MIT
#include "service/sandboxes/PushSandboxCommand.h"

#include "httpserver/HttpServing.h"

namespace velmora::service {

// Puts a PushSandbox behind one route of an HTTP server. sandboxOptions declares the "app-id"
// option, and install reads it back under that same name, takes the key from the environment and
// routes POST /api/v1/notifications to the sandbox. SandboxCommand::execute calls install before
// it starts serving.
std::string PushSandboxCommand::summary() const
{
    return std::string(
               "Answers POST /api/v1/notifications as the push service does and records each message.\n"
               "The key the app sends after \"Basic \" comes from ") +
           RestKeyVariable + " (default: the sandbox's local key).";
}

std::vector<cli::OptionSpec> PushSandboxCommand::sandboxOptions() const
{
    return {{.name = "app-id", .help = "an application id to accept (default: any)", .repeatable = true}};
}

void PushSandboxCommand::install(const cli::CommandOptions& options, RequestRecorder& recorder,
                                 http::HttpServer& server)
{
    const auto appIds = options.values("app-id");
    // With no ids the set is empty, which accepts any application; repeated ids collapse into one.
    m_sandbox = std::make_unique<PushSandbox>(
        PushSandbox::Settings{secretFromEnvironment(RestKeyVariable, LocalRestKey),
                              {appIds.begin(), appIds.end()}},
        recorder);
    // The handler holds a raw pointer, so m_sandbox must be filled before this and left alone
    // while the server runs.
    http::postOperation(
        server, "/api/v1/notifications", [sandbox = m_sandbox.get()](const http::RequestView& request) {
            return sandbox->sendNotification(request.authorization, request.contentType, request.body);
        });
}

} // namespace velmora::service
