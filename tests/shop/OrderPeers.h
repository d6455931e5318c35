// SPDX-License-Identifier: MIT
#pragma once

#include "shop/S3ContentStore.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/S3Peer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

/// Where the fixture shop's customers write their messages, where it answers, and its payment account.
inline const std::string FixtureEventFolder = "v1.0/pizza-shops/orders-1002/";
inline const std::string FixtureAnswerFolder = "v1.0/pizza-shops/1002/EVENT_CONSUMERS/";
inline const std::string FixtureShopAccount = "acct_demo_card_0002";

/// The fixture shop 1002 taking orders: the storage peer, the payment sandbox recording its charges, a
/// configuration for both, and the shop's folder with its event folder "orders-1002" and payment
/// account. The shop's tools are started by the tests, against configFile() and shopDir().
class OrderPeers : public ::testing::Test {
protected:
    void SetUp() override;
    /// Sections added to the configuration beside "storage" and "payment".
    virtual nlohmann::ordered_json moreConfiguration() const { return nlohmann::ordered_json::object(); }

    std::filesystem::path dir() const { return m_dir.path().toStdString(); }
    std::filesystem::path configFile() const { return dir() / "config.json"; }
    std::filesystem::path shopDir() const { return dir() / "shop"; }
    std::filesystem::path recordFile() const { return dir() / "payments.jsonl"; }

    /// Writes a message into the shop's event folder, as the app does.
    void putMessage(const std::string& name, const std::string& body);
    std::vector<std::string> keys(const std::string& prefix);
    std::string bytesOf(const std::string& key);
    nlohmann::ordered_json object(const std::string& key);
    /// A card token made by the payment sandbox, as the app's card screen gets one.
    std::string cardToken();
    /// The charges the payment sandbox received, in order.
    std::vector<nlohmann::ordered_json> charges() const;

    S3Peer m_peer;
    std::optional<ServerProcess> m_payment;
    std::optional<shop::S3ContentStore> m_store;

private:
    QTemporaryDir m_dir;
};

} // namespace velmora::test
