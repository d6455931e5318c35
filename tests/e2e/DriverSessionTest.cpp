// SPDX-License-Identifier: MIT
// A scripted --drive session against the real binary on the offscreen platform.
#include "tests/support/TestPaths.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Feeds a list of commands to the app binary through its standard input and checks the JSON
// answers it prints, one a line. `drive()` runs a whole session in one go and returns a `Session`,
// whose answers stand in command order, so tests match them by index. The last test starts the app
// itself, because `drive()` is tied to the local configuration file.
struct Session {
    std::vector<json> answers;
    // Stays -1 until the process's own code replaces it.
    int exitCode = -1;
    std::string errors;
};

Session drive(const std::vector<std::string>& commands, const QString& documents)
{
    QProcess app;
    app.setProgram(QStringLiteral(VELMORA_APP_BINARY));
    const auto config = velmora::test::sourceDir() / "config" / "local.json";
    app.setArguments({"--drive", "--config", QString::fromStdString(config.string()), "--documents", documents});
    app.start();
    EXPECT_TRUE(app.waitForStarted(10000));
    std::string script;
    for (const auto& c : commands)
        script += c + "\n";
    app.write(script.data(), qint64(script.size()));
    // Closing the input marks its end, which is what ends a session whose script has no `quit`.
    // Without it the wait below could run to its 30 seconds.
    app.closeWriteChannel();
    EXPECT_TRUE(app.waitForFinished(30000));
    Session s;
    s.exitCode = app.exitCode();
    s.errors = app.readAllStandardError().toStdString();
    const QList<QByteArray> lines = app.readAllStandardOutput().split('\n');
    // The output ends in a line break, so the split leaves an empty last piece, which would make
    // the parser throw.
    for (const QByteArray& line : lines)
        if (!line.trimmed().isEmpty())
            s.answers.push_back(json::parse(line.toStdString()));
    return s;
}

} // namespace

TEST(DriverSession, TreeTapAdvanceScreenshotQuit)
{
    QTemporaryDir documents;
    const QString shot = documents.filePath(QStringLiteral("start.png"));
    // The documents folder is a subfolder, which keeps the screenshot beside it and out of the
    // app's own files.
    const Session s = drive({R"({"cmd":"tree"})", R"({"cmd":"tap","text":"Velmora"})",
                             R"({"cmd":"advance","ms":2000})",
                             R"({"cmd":"screenshot","path":")" + shot.toStdString() + R"(","scale":2})",
                             R"({"cmd":"quit"})"},
                            documents.path() + "/docs");
    // The count is asserted first because the checks below index into the answers; the app's error
    // output explains a short list.
    ASSERT_EQ(s.answers.size(), 5u) << s.errors;
    for (const json& a : s.answers)
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(s.answers[0]["scene"], "initScene");
    bool titleShown = false;
    for (const json& o : s.answers[0]["objects"])
        titleShown = titleShown || o["text"] == "Velmora";
    EXPECT_TRUE(titleShown);
    EXPECT_EQ(s.answers[1]["target"]["kind"], "text");
    // The clock reads exactly 2000 after advancing 2000 ms, so it started at 0 and the tap before
    // it took no driven time.
    EXPECT_DOUBLE_EQ(s.answers[2]["now"].get<double>(), 2000);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // At scale 2, 640 by 960 pixels stand for a 320 by 480 view.
    EXPECT_EQ(image.size(), QSize(640, 960));
    EXPECT_EQ(s.exitCode, 0);
}

TEST(DriverSession, BadCommandsAnswerErrorsAndTheSessionGoesOn)
{
    QTemporaryDir documents;
    // Five different failures: unreadable input, an unknown command, an unknown id, a negative
    // time and a wait that runs out after 100 ms. The valid `tree` comes last to show that the
    // session survived them.
    const Session s = drive({"not json", R"({"cmd":"fly"})", R"({"cmd":"tap","id":"nothing-here"})",
                             R"({"cmd":"advance","ms":-5})", R"({"cmd":"wait","text":"Never","timeout_ms":100})",
                             R"({"cmd":"tree"})"},
                            documents.path());
    // Even the line that is not JSON gets an answer, which keeps the indexes in step with the
    // commands.
    ASSERT_EQ(s.answers.size(), 6u) << s.errors;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(s.answers[i]["ok"].get<bool>()) << s.answers[i].dump();
        EXPECT_FALSE(s.answers[i]["error"].get<std::string>().empty());
    }
    EXPECT_TRUE(s.answers[5]["ok"].get<bool>());
    EXPECT_EQ(s.exitCode, 0) << "the end of the input ends the session";
}

TEST(DriverSession, MissingConfigurationStopsWithAClearMessage)
{
    QTemporaryDir documents;
    QProcess app;
    // The file is never created in the fresh folder. The input stays open here, so the app has to
    // stop by itself and not because its commands ran out.
    app.start(QStringLiteral(VELMORA_APP_BINARY),
              {"--drive", "--config", documents.filePath("absent.json"), "--documents", documents.path()});
    ASSERT_TRUE(app.waitForFinished(20000));
    EXPECT_NE(app.exitCode(), 0);
    // The message must name the missing file, not just report a failure.
    EXPECT_NE(app.readAllStandardError().indexOf("absent.json"), -1);
}
