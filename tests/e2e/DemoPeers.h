// SPDX-License-Identifier: MIT
#pragma once

#include "tests/support/S3Peer.h"
#include "tests/support/ToolProcess.h"

#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::shop {
class S3ContentStore;
}

namespace velmora::test {

/// Everything the demo starts, as scripts/run-demo.sh starts it: the storage peer, the web service with
/// both demo shops registered, the payment and push sandboxes recording what they receive, the demo
/// content published, and one order console watching each shop with the demo's policy (the business
/// shop accepts; the card shop proposes half an hour later and confirms the customer's acceptance).
class DemoPeers {
public:
    using Json = nlohmann::ordered_json;

    DemoPeers();
    ~DemoPeers();
    DemoPeers(const DemoPeers&) = delete;
    DemoPeers& operator=(const DemoPeers&) = delete;

    /// Empty when everything started; else what did not.
    const std::string& startError() const { return m_error; }
    /// The configuration file the app and the tools are given.
    std::filesystem::path configFile() const { return dir() / "config.json"; }
    /// The shops' consoles' own file, with the storage key pair the app's file does not carry.
    std::filesystem::path shopConfigFile() const { return dir() / "shop-config.json"; }
    std::filesystem::path dir() const { return m_dir.path().toStdString(); }

    /// Every request a sandbox recorded so far ("payment" or "push").
    std::vector<Json> recorded(const std::string& sandbox) const;
    /// The object keys of the bucket below a prefix, and one object's JSON (null when missing).
    std::vector<std::string> keys(const std::string& prefix) const;
    Json object(const std::string& key) const;
    /// What a shop's order console ("business" or "card") has printed, once it shows `awaited` or
    /// after ten seconds.
    std::string watchOutput(const std::string& shop, const std::string& awaited);

private:
    QTemporaryDir m_dir;
    S3Peer m_storage;
    std::unique_ptr<shop::S3ContentStore> m_store;
    std::optional<ServerProcess> m_service;
    std::optional<ServerProcess> m_payment;
    std::optional<ServerProcess> m_push;
    std::vector<std::pair<std::string, std::unique_ptr<QProcess>>> m_watches;
    std::map<std::string, std::string> m_printed;
    std::string m_error;

    bool start();
    std::filesystem::path recordFile(const std::string& sandbox) const;
};

} // namespace velmora::test
