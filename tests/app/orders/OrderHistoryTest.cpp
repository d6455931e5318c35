// SPDX-License-Identifier: MIT
#include "engine/io/JsonFile.h"
#include "tests/app/orders/OrdersPeers.h"

#include <fstream>

namespace velmora::test {
namespace {

// Checks that saving over a history file which cannot be decoded keeps the old bytes in a separate
// copy and starts a new list with the current order.
class OrderHistoryTest : public OrdersPeers {};

TEST_F(OrderHistoryTest, AnUndecodableHistoryIsKeptAsideAndANewListStarts)
{
    start({.accountId = "eva21"});
    app::OrderHistory& history = orders().history();
    std::filesystem::create_directories(history.historyFile().parent_path());
    // The text breaks off after a key, so it is not valid JSON. The temporary stream closes at the
    // end of this statement, which puts the bytes on disk before saveHistory runs.
    std::ofstream(history.historyFile()) << "{\"list\": [{\"data\"";
    basket().updateBasket(entry("3", 6), app::orderState::building, false);
    history.saveHistory();

    const auto kept = history.lastUnreadableCopy();
    ASSERT_FALSE(kept.empty());
    std::ifstream in(kept);
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(old, "{\"list\": [{\"data\"");
    const auto list = history.returnHistory();
    ASSERT_TRUE(list);
    ASSERT_EQ((*list)["list"].size(), 1u);
    EXPECT_EQ((*list)["list"][0]["data"]["products"][0]["product_id"], "3");
    EXPECT_TRUE(basket().basket().empty()) << "the basket is emptied after the attempt";
}

} // namespace
} // namespace velmora::test
