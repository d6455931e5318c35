// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::app {

/// The deployment values of cloud storage access, filled from the app's configuration.
/// The secret stays in memory: nothing in this layer logs, shows or returns it.
struct CloudSettings {
    std::string bucket = "velmora";
    std::string accessKeyId;     ///< 20 characters
    std::string secretAccessKey; ///< 40 characters
    /// "https://s3.eu-west-3.amazonaws.com"; a bare host name means HTTPS.
    std::string endpoint;
    bool pathStyle = true;
    /// The well-known public host whose reachability stands for the internet's.
    std::string probeHost;
    int probePort = 80;
    /// Requests without a time-out of their own (TIMEOUT).
    double timeoutMs = 15000;
};

} // namespace velmora::app
