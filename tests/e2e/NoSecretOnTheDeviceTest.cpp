// SPDX-License-Identifier: MIT
// What a customer installs is the app's binary and its configuration: neither may carry a key of the
// shop's console or of the web service, since anyone can read them. Nor is any such key compiled into
// the console or the service, or kept in the console's committed settings: they are handed their keys
// from the deployment's secrets (the demo's are config/local-secrets.json).
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

using json = nlohmann::json;

struct Secret {
    std::string where; ///< file and member, for the message; never the value
    std::string value;
};

/// Every text of a file's members whose name says it is a secret.
void collectSecrets(const json& value, const std::string& where, std::vector<Secret>& out)
{
    if (!value.is_object())
        return;
    for (const auto& [name, member] : value.items()) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const bool secret = lower.find("secret") != std::string::npos ||
                            lower.find("apikey") != std::string::npos ||
                            lower.find("password") != std::string::npos || lower == "accesskeyid";
        if (member.is_string() && secret && !member.get<std::string>().empty())
            out.push_back({where + "." + name, member.get<std::string>()});
        collectSecrets(member, where + "." + name, out);
    }
}

std::vector<Secret> deploymentSecrets()
{
    std::vector<Secret> secrets;
    std::ifstream in(sourceDir() / "config" / "local-secrets.json");
    const json parsed = json::parse(in, nullptr, false);
    EXPECT_TRUE(parsed.is_object()) << "local-secrets.json is not a JSON object";
    collectSecrets(parsed, "local-secrets.json", secrets);
    return secrets;
}

std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NoSecretOnTheDevice, NoKeyOfTheConsoleOrTheServiceIsInTheAppOrCompiledIntoAnyTool)
{
    const std::vector<Secret> secrets = deploymentSecrets();
    ASSERT_FALSE(secrets.empty()) << "the deployment's files name no secret: the check would pass on nothing";
    const std::vector<std::filesystem::path> looked = {
        sourceDir() / "config" / "local.json",
        sourceDir() / "config" / "local-shop.json",
        binaryDir() / "app" / "velmora",
        binaryDir() / "shop" / "velmora-shop",
        binaryDir() / "service" / "velmora-service",
    };
    for (const std::filesystem::path& file : looked) {
        SCOPED_TRACE(file.string());
        const std::string contents = contentsOf(file);
        ASSERT_FALSE(contents.empty()) << "missing or empty";
        for (const Secret& secret : secrets)
            EXPECT_EQ(contents.find(secret.value), std::string::npos) << secret.where << " is in it";
    }
}

} // namespace
} // namespace velmora::test
