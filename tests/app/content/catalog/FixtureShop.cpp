// SPDX-License-Identifier: MIT
#include "tests/app/content/catalog/FixtureShop.h"

#include <fstream>

namespace fs = std::filesystem;

namespace velmora::test {

// Gives each test its own copy of the fixture data: the constructor fills a temporary documents
// folder for one shop id, and write and remove then change single files there, so the source
// fixtures stay as they are. m_dir has to be declared before m_documents, which takes its path.
FixtureShop::FixtureShop(const std::string& shopId)
    : m_documents(m_dir.path().toStdString())
    , m_shopId(shopId)
{
    addShop(shopId);
}

fs::path FixtureShop::fixtureData()
{
    return VELMORA_CATALOG_FIXTURES;
}

app::ShopPaths FixtureShop::addShop(const std::string& shopId) const
{
    const app::ShopPaths shop(m_documents, shopId);
    fs::create_directories(shop.dataFolder());
    // Overwriting lets a second addShop for the same id put the fixture's files back instead of
    // failing.
    fs::copy(fixtureData(), shop.dataFolder(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return shop;
}

void FixtureShop::write(const std::string& name, const std::string& content) const
{
    std::ofstream(dataFile(name), std::ios::binary | std::ios::trunc) << content;
}

void FixtureShop::remove(const std::string& name) const
{
    fs::remove(dataFile(name));
}

} // namespace velmora::test
