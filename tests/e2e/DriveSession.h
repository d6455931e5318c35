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
        const json file = configurationFile(runningPeers());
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
