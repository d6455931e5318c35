// SPDX-License-Identifier: MIT
#include "service/sandboxes/PushSandboxCommand.h"

#include "service/common/HttpServing.h"

namespace velmora::service {

std::string PushSandboxCommand::summary() const
{
    return "Answers POST /api/v1/notifications as the push service does and records each message.";
}

std::vector<cli::OptionSpec> PushSandboxCommand::sandboxOptions() const
{
    return {{.name = "rest-key",
             .help = std::string("the key the app sends after \"Basic \" (default ") + LocalRestKey + ")"},
            {.name = "app-id", .help = "an application id to accept (default: any)", .repeatable = true}};
}

void PushSandboxCommand::install(const cli::CommandOptions& options, RequestRecorder& recorder,
                                 HttpServer& server)
{
    const auto appIds = options.values("app-id");
    m_sandbox = std::make_unique<PushSandbox>(
        PushSandbox::Settings{options.value("rest-key", LocalRestKey), {appIds.begin(), appIds.end()}},
        recorder);
    postOperation(server, "/api/v1/notifications", [sandbox = m_sandbox.get()](const RequestView& request) {
        return sandbox->sendNotification(request.authorization, request.contentType, request.body);
    });
}

} // namespace velmora::service
