// SPDX-License-Identifier: MIT
#pragma once

#include "engine/net/S3Protocol.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

/// A local S3-compatible storage peer for the tests: the pinned s3rver from the tree's node_modules,
/// run by scripts/storage-peer.js on a free loopback port, with its data in a temporary folder and version-2
/// signatures checked against one registered key pair. The peer's built-in demo keys are revoked, so only
/// that pair signs. Stopped by stop() (possible in the middle of a test) or at destruction.
///
/// With VELMORA_STORAGE_GATEWAY naming the folder of a running gateway (scripts/ceph-gateway.sh), the
/// peer is that gateway instead, with the gateway's key pair (the default pair gives way to it): start()
/// empties the buckets (making any that are missing) and stop() only forgets it, so the tests that share
/// it must run one at a time. VELMORA_STORAGE_SIGNATURE ("v2",
/// the default, or "v4") chooses how the tests' clients sign, whichever the peer.
class S3Peer {
public:
    /// The sandbox's own key pair, in the storage vendor's format (20 and 40 characters).
    static constexpr const char* DefaultAccessKeyId = "AKIAVELMORA0TESTPEER";
    static constexpr const char* DefaultSecret = "vElMoRa0LocalPeerSecret0NotForUse0Abc123";

    explicit S3Peer(std::vector<std::string> buckets = {"velmora", "liveappversion"},
                    std::string accessKeyId = DefaultAccessKeyId, std::string secret = DefaultSecret);
    ~S3Peer();
    S3Peer(const S3Peer&) = delete;
    S3Peer& operator=(const S3Peer&) = delete;

    /// Starts the peer and waits (bounded) until it listens; false with the reason in *error.
    bool start(std::string* error = nullptr);
    /// Stops the peer; its port then refuses connections. Safe to call twice.
    void stop();
    bool isRunning() const;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>"
    std::string endpoint() const;
    const std::string& accessKeyId() const { return m_accessKeyId; }
    const std::string& secret() const { return m_secret; }
    /// Where the peer keeps its buckets; empty on a gateway.
    std::string dataDirectory() const;
    /// True when the peer is a gateway of VELMORA_STORAGE_GATEWAY.
    static bool onGateway();

    /// How the tests' clients sign (VELMORA_STORAGE_SIGNATURE), and the same as the storage section
    /// of a configuration file holds it ({"signature": "v4", "region": "us-east-1"}; nothing for v2).
    static engine::S3Protocol protocol();
    static nlohmann::ordered_json protocolSettings();

private:
    struct Process;
    std::vector<std::string> m_buckets;
    std::string m_accessKeyId;
    std::string m_secret;
    bool m_defaultKeyPair; ///< built with the default pair, which a gateway's own replaces
    int m_port = 0;
    std::string m_gatewayEndpoint; ///< set while started on a gateway
    std::unique_ptr<Process> m_process;

    bool startOnGateway(const std::string& folder, std::string* error);
};

} // namespace velmora::test
