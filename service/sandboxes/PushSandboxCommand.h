// SPDX-License-Identifier: MIT
#pragma once

#include "service/sandboxes/PushSandbox.h"
#include "service/sandboxes/SandboxCommand.h"

#include <memory>

namespace velmora::service {

/// velmora-push-sandbox: the push service's notification request, locally.
class PushSandboxCommand : public SandboxCommand {
public:
    /// The environment variable that holds the key, kept off the command line.
    static constexpr const char* RestKeyVariable = "VELMORA_PUSH_REST_KEY";
    /// The sandbox's own REST key (48 Base64 characters), used unless RestKeyVariable says otherwise.
    static constexpr const char* LocalRestKey = "dmVsbW9yYS1wdXNoLXNhbmRib3gtbG9jYWwta2V5LW9ubHkh";

    std::string summary() const override;

protected:
    std::vector<cli::OptionSpec> sandboxOptions() const override;
    void install(const cli::CommandOptions& options, RequestRecorder& recorder,
                 http::HttpServer& server) override;

private:
    std::unique_ptr<PushSandbox> m_sandbox;
};

} // namespace velmora::service
