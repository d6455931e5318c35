// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Configuration.h"
#include "tests/support/S3Peer.h"
#include "tests/support/ToolProcess.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <map>
#include <set>
#include <string>

namespace velmora::engine {
class S3Client;
}

namespace velmora::bench {

/// Generated shops published as a shop publishes them: the storage peer holds their credits page,
/// version file and data and images archives (one 3 000-byte picture a product), and the built web
/// service knows their codes. Shared by the benchmarks that synchronize a whole shop.
struct PublishedShops {
    test::S3Peer peer;
    QTemporaryDir dir;
    std::filesystem::path root = dir.path().toStdString();
    std::unique_ptr<test::ServerProcess> service;
    QTcpServer probe; // the connectivity probe's host
    std::string error;
    std::string shop; // the shop in use: "bench<products>"
    std::size_t productCount = 0;
    /// Bytes of the JSON files of the shop in use, as the catalog reads them.
    std::uintmax_t jsonBytes = 0;

    /// Starts the peer, the probe's listener and the service.
    bool start();
    /// Makes the shop of that size the one in use, publishing it the first time.
    bool useShop(std::size_t products);
    /// A configuration of the app for these peers.
    app::Configuration configuration() const;

private:
    std::set<std::string> m_published;
    std::map<std::string, std::uintmax_t> m_jsonBytes;

    std::string database() const;
    bool put(engine::S3Client& s3, const std::string& key, std::string body);
    bool archive(const std::string& kind, const std::filesystem::path& folder,
                 const std::filesystem::path& zip);
};

} // namespace velmora::bench
