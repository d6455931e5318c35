// SPDX-License-Identifier: MIT
#include "service/sandboxes/PaymentSandboxCommand.h"

#include "httpserver/HttpServing.h"

namespace velmora::service {

// Makes the payment sandbox available as a command: it describes the options, builds the sandbox
// from them and routes two POST paths to it. The publishable key comes from an option, the secret
// key from the environment. install has to run before requests are served, since it creates the
// sandbox the routes call.
std::string PaymentSandboxCommand::summary() const
{
    return std::string(
               "Answers POST /v1/tokens and POST /v1/charges as the card-payment service does, with local "
               "keys only.\nThe secret key the shop's side sends with a charge comes from ") +
           SecretKeyVariable + " (default: the sandbox's local key).";
}

std::vector<cli::OptionSpec> PaymentSandboxCommand::sandboxOptions() const
{
    // Names here must match those install reads.
    return {{.name = "publishable-key",
             .help = std::string("the key the app sends as a bearer token (default ") + LocalPublishableKey +
                     ")"},
            {.name = "decline", .help = "a valid card number to refuse as declined", .repeatable = true}};
}

void PaymentSandboxCommand::install(const cli::CommandOptions& options, RequestRecorder& recorder,
                                    http::HttpServer& server)
{
    const auto declined = options.values("decline");
    m_sandbox = std::make_unique<PaymentSandbox>(
        PaymentSandbox::Settings{options.value("publishable-key", LocalPublishableKey),
                                 secretFromEnvironment(SecretKeyVariable, LocalSecretKey),
                                 {declined.begin(), declined.end()}},
        recorder);
    http::postOperation(server, "/v1/tokens", [sandbox = m_sandbox.get()](const http::RequestView& request) {
        return sandbox->createToken(request.authorization, request.contentType, request.body);
    });
    http::postOperation(server, "/v1/charges", [sandbox = m_sandbox.get()](const http::RequestView& request) {
        return sandbox->createCharge(request.authorization, request.contentType, request.body);
    });
}

} // namespace velmora::service
