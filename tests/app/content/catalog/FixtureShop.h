// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/ShopPaths.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace velmora::test {

/// A documents folder holding the fixture shop's data files (tests/app/content/catalog/fixtures/data)
/// under a shop id, which a test may then break or remove file by file.
class FixtureShop {
public:
    explicit FixtureShop(const std::string& shopId = "7");

    const std::filesystem::path& documents() const { return m_documents; }
    app::ShopPaths paths() const { return app::ShopPaths(m_documents, m_shopId); }
    std::filesystem::path dataFile(const std::string& name) const { return paths().dataFolder() / name; }

    /// Copies the fixture's data files in under another shop id of the same documents folder.
    app::ShopPaths addShop(const std::string& shopId) const;
    void write(const std::string& name, const std::string& content) const;
    void remove(const std::string& name) const;

    static std::filesystem::path fixtureData();

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_documents;
    std::string m_shopId;
};

} // namespace velmora::test
