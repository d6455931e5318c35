// SPDX-License-Identifier: MIT
#include "tests/service/sandboxes/SandboxFixture.h"

#include <fstream>
#include <sstream>

namespace velmora::test {

// Starts a sandbox tool that records into the test's temporary folder, connects an HTTP client to
// the port it reports, and reads the record file back. start() must succeed before post() is used,
// because it creates the client; a failed start in SetUp keeps the test body from running.
void SandboxFixture::start(const std::string& tool, std::vector<std::string> args)
{
    args.push_back("--record");
    args.push_back((m_dir.path() + "/requests.jsonl").toStdString());
    m_server.emplace(builtTool("service/sandboxes/" + tool), args);
    ASSERT_TRUE(m_server->isReady()) << m_server->errors();
    m_client.emplace("127.0.0.1", m_server->port());
    m_client->set_read_timeout(10, 0);
}

SandboxFixture::Answer SandboxFixture::post(const std::string& path, const httplib::Headers& headers,
                                            const std::string& body, const std::string& contentType)
{
    const auto result = m_client->Post(path, headers, body, contentType);
    if (!result) {
        ADD_FAILURE() << "no answer to " << path;
        return {};
    }
    // With exceptions switched off, a body that is not JSON becomes a discarded value, which the
    // next line reports together with the text received.
    Answer answer{result->status, nlohmann::ordered_json::parse(result->body, nullptr, false)};
    EXPECT_FALSE(answer.body.is_discarded()) << "not JSON: " << result->body;
    return answer;
}

std::string SandboxFixture::recordText() const
{
    std::ifstream file((m_dir.path() + "/requests.jsonl").toStdString());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<nlohmann::ordered_json> SandboxFixture::recorded() const
{
    std::vector<nlohmann::ordered_json> entries;
    std::istringstream lines(recordText());
    // The file is read anew on each call, and a line that is not JSON throws.
    for (std::string line; std::getline(lines, line);)
        entries.push_back(nlohmann::ordered_json::parse(line));
    return entries;
}

} // namespace velmora::test
