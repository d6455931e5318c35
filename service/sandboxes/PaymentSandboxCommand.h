// SPDX-License-Identifier: MIT
#pragma once

#include "service/sandboxes/PaymentSandbox.h"
#include "service/sandboxes/SandboxCommand.h"

#include <memory>

namespace velmora::service {

/// velmora-payment-sandbox: the card-payment service's token and charge requests, locally.
class PaymentSandboxCommand : public SandboxCommand {
public:
    /// The sandbox's own publishable key, used unless --publishable-key says otherwise.
    static constexpr const char* LocalPublishableKey = "pk_sandbox_velmora_local";
    /// The environment variable that holds the secret key, kept off the command line.
    static constexpr const char* SecretKeyVariable = "VELMORA_PAYMENT_SECRET_KEY";
    /// The sandbox's own secret key, which the shop's side sends with a charge unless SecretKeyVariable
    /// says otherwise.
    static constexpr const char* LocalSecretKey = "sk_sandbox_velmora_local";

    std::string summary() const override;

protected:
    std::vector<cli::OptionSpec> sandboxOptions() const override;
    void install(const cli::CommandOptions& options, RequestRecorder& recorder,
                 http::HttpServer& server) override;

private:
    std::unique_ptr<PaymentSandbox> m_sandbox;
};

} // namespace velmora::service
