// SPDX-License-Identifier: MIT
#pragma once

#include "tests/app/content/sync/SyncPeers.h"

#include <QProcess>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace velmora::test {

/// The built app in a --drive session against the storage peer and the web service with the demo
/// shop published, on a fresh documents folder per test.
class DriveSession : public SyncPeers {
protected:
    using json = nlohmann::ordered_json;

    /// The app's configuration file for the running peers.
    std::string writeConfiguration()
    {
        const app::Configuration c = configuration(runningPeers());
        const json file = {
            {"webService", {{"url", c.wsVelmoraURL}}},
            {"storage",
             {{"accessKeyId", c.storage.accessKeyId},
              {"secretAccessKey", c.storage.secretAccessKey},
              {"endpoint", c.storage.endpoint},
              {"publicEndpoint", c.storage.publicEndpoint},
              {"regionalPublicEndpoint", c.storage.regionalPublicEndpoint}}},
            {"probe", {{"host", c.probe.host}, {"port", c.probe.port}}},
            {"push",
             {{"registrationAppId", "00000000-0000-4000-8000-000000000001"},
              {"messageAppId", "00000000-0000-4000-8000-000000000001"},
              {"senderProjectNumber", "000000000000"},
              {"restHost", "http://127.0.0.1:9"},
              {"restApiKey", "local"}}},
            {"payment", {{"host", "http://127.0.0.1:9"}, {"publishableKey", "pk_test_local"}}},
            {"store", {{"iosAppId", "0000000000"}, {"androidPackageName", "app.velmora.customer"}}}};
        const std::string path = (docs.parent_path() / "config.json").string();
        std::ofstream(path) << file.dump(2);
        return path;
    }

    /// Runs the commands, one a line, and answers the app's answers in order.
    std::vector<json> drive(const std::vector<std::string>& commands)
    {
        QProcess process;
        process.setProgram(QStringLiteral(VELMORA_APP_BINARY));
        process.setArguments({"--drive", "--config", QString::fromStdString(writeConfiguration()),
                              "--documents", QString::fromStdString(docs.string())});
        process.start();
        EXPECT_TRUE(process.waitForStarted(10000));
        std::string script;
        for (const auto& c : commands)
            script += c + "\n";
        process.write(script.data(), qint64(script.size()));
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        std::vector<json> answers;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                answers.push_back(json::parse(line.toStdString()));
        return answers;
    }
};

} // namespace velmora::test
