// SPDX-License-Identifier: MIT
// Several instances of the service over one database, as a maker runs them beyond one machine: what
// they hand out is decided in the database, so none hands out what another did.
#include "tests/service/ServiceFixture.h"

#include <httplib.h>

#include <mutex>
#include <set>
#include <thread>

namespace velmora::test {
namespace {

using Json = nlohmann::ordered_json;

class SharedDatabase : public ServiceFixture {};

// Customers of the same name and postal code form the same id on their devices; saved at the same
// moment through two instances, each still gets an id of its own.
TEST_F(SharedDatabase, TwoInstancesUnderConcurrentSavesNeverHandOutTheSameId)
{
    startServer();
    ServerProcess second(builtTool("service/velmora-service"), {"serve", "--db", database()});
    ASSERT_TRUE(second.isReady()) << second.errors();
    const int ports[] = {m_server->port(), second.port()};

    constexpr int Devices = 24;
    std::mutex guard;
    std::vector<std::string> ids;
    std::vector<int> statuses;
    std::vector<std::thread> customers;
    for (int device = 0; device < Devices; ++device)
        customers.emplace_back([&, device] {
            httplib::Client client("127.0.0.1", ports[device % 2]);
            client.set_read_timeout(30, 0);
            const Json record = {{"name", "Dupont"},
                                 {"firstName", "Jean"},
                                 {"adress", "1 rue Haute"},
                                 {"town", "Paris"},
                                 {"postalCode", "75011"},
                                 {"phone", "0102030405"},
                                 {"mail", "j@d.fr"},
                                 {"account_id", "dupont75"},
                                 {"device_id", "device-" + std::to_string(device)},
                                 {"push_os", "ios"},
                                 {"push_token", "p-1"}};
            const auto answer = client.Post("/AccountSave", record.dump(), "application/json");
            const std::lock_guard lock(guard);
            statuses.push_back(answer ? answer->status : 0);
            const Json body = answer ? Json::parse(answer->body, nullptr, false) : Json();
            if (body.is_object() && body["result"].is_string())
                ids.push_back(body["result"].get<std::string>());
        });
    for (std::thread& customer : customers)
        customer.join();

    EXPECT_EQ(statuses, std::vector<int>(Devices, 201));
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), static_cast<std::size_t>(Devices))
        << "an id handed out twice";
    EXPECT_EQ(query("SELECT count(DISTINCT account_id) FROM accounts"),
              std::vector<std::string>{std::to_string(Devices)});
}

} // namespace
} // namespace velmora::test
