// SPDX-License-Identifier: MIT
// The crash consistency suite. A worker repeats one kind of the app's work (synchronizing, saving the
// basket, the history or the account, sending orders, handling the shop's answers) over a documents
// folder where the demo shop is set, and is killed with SIGKILL at a random moment. Then every JSON
// file it left must parse, and the next start of the built app over that folder must reach the shop's
// home page without setting any file aside as unreadable and leave none of the temporary files the
// kill left behind. After a kill among orders, storage holds the basket's order at most once, and the
// next start that sends the basket again (unless it finds the order on its way) leaves it there
// exactly once, with the app polling for the shop's answer.
//
// VELMORA_CRASH_RUNS sets the runs per kind of work (3 by default), VELMORA_CRASH_SEED the seed,
// VELMORA_CRASH_KEEP a folder that receives a copy of the last run's documents of each kind;
// scripts/crash-suite.sh runs the long version and prints the figures.
#include "app/core/SettingsKeys.h"
#include "engine/archive/ZipExtractor.h"
#include "engine/io/TemporaryName.h"
#include "tests/app/content/sync/SyncPeers.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QProcess>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

struct Work {
    const char* step;
    int longestWaitMs; ///< the kill comes at a moment up to this long after the worker starts working
};

void PrintTo(const Work& work, std::ostream* out)
{
    *out << work.step;
}

/// What one kill left behind.
struct Inspection {
    std::vector<std::string> torn;      ///< JSON files that do not parse
    std::vector<std::string> leftovers; ///< temporary files of writes the kill interrupted
    std::vector<std::string> setAside;  ///< files the app moved aside as unreadable
};

bool isTemporary(const fs::path& relative)
{
    // The archive extractor's staging folder, which the next unpack clears first.
    for (const fs::path& part : relative)
        if (part == engine::ZipExtractor::StagingFolder)
            return true;
    // The writes' own temporary name, and for safety any other name a JSON file's write might use.
    const std::string name = relative.filename().string();
    return engine::io::isTemporaryName(name) ||
           (name.find(".json.") != std::string::npos && name.find(".unreadable-") == std::string::npos);
}

Inspection inspect(const fs::path& documents)
{
    Inspection found;
    for (const auto& item : fs::recursive_directory_iterator(documents)) {
        const std::string name = item.path().filename().string();
        const std::string relative = fs::relative(item.path(), documents).string();
        if (name.find(".unreadable-") != std::string::npos) {
            found.setAside.push_back(relative);
            continue;
        }
        if (isTemporary(fs::relative(item.path(), documents))) {
            found.leftovers.push_back(relative);
            continue;
        }
        if (!item.is_regular_file() || item.path().extension() != ".json")
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (json::parse(bytes.str(), nullptr, false).is_discarded())
            found.torn.push_back(relative);
    }
    return found;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

int envNumber(const char* name, int fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

class CrashSuite : public SyncPeers, public ::testing::WithParamInterface<Work> {
protected:
    void SetUp() override
    {
        SyncPeers::SetUp();
        root = fs::path(dir.path().toStdString());
        config = (root / "config.json").string();
        json file = configurationFile(runningPeers());
        // The probe knocks at the storage peer, which is there for as long as the suite runs.
        file["probe"]["port"] = s_peer->port();
        std::ofstream(config) << file.dump(2);
        templateDocs = root / "template";
        ASSERT_EQ(runWorker(templateDocs, "sync", 1), 0)
            << "the template documents folder could not be synced";
        // An account id of the device's own, as after a first account save.
        const fs::path settingsFile = templateDocs / "UserDefaultData.json";
        json settings = json::parse(std::ifstream(settingsFile));
        settings[app::settingsKeys::accountId] = "crash7";
        std::ofstream(settingsFile) << settings.dump(4);
    }

    QStringList workerArguments(const fs::path& documents, const std::string& step) const
    {
        return {"--config",    QString::fromStdString(config),
                "--documents", QString::fromStdString(documents.string()),
                "--resources", QString::fromStdString(resourcesDir().string()),
                "--step",      QString::fromStdString(step)};
    }

    int runWorker(const fs::path& documents, const std::string& step, int rounds)
    {
        QProcess worker;
        worker.start(QStringLiteral(VELMORA_CRASH_WORKER), workerArguments(documents, step)
                                                               << "--rounds" << QString::number(rounds));
        if (!worker.waitForFinished(120000))
            return -1;
        return worker.exitStatus() == QProcess::NormalExit ? worker.exitCode() : -1;
    }

    /// Starts the worker, kills it after the delay once it works; false when it ended by itself.
    bool killWhileWorking(const fs::path& documents, const std::string& step, int delayMs,
                          std::string* output)
    {
        QProcess worker;
        worker.start(QStringLiteral(VELMORA_CRASH_WORKER), workerArguments(documents, step));
        QByteArray out;
        while (!out.contains("WORKING") && worker.waitForReadyRead(30000))
            out += worker.readAllStandardOutput();
        if (!out.contains("WORKING")) {
            *output = worker.readAllStandardError().toStdString();
            worker.kill();
            worker.waitForFinished();
            return false;
        }
        // A worker that ends before its moment has failed: it never stops by itself.
        const bool ended = worker.waitForFinished(delayMs);
        if (!ended)
            worker.kill(); // SIGKILL
        worker.waitForFinished(10000);
        *output = worker.readAllStandardError().toStdString();
        return !ended;
    }

    /// The app's next start over the folder: true when it reaches the shop's home page and ends cleanly.
    bool startsHealthy(const fs::path& documents, std::string* why)
    {
        QProcess process;
        process.start(QStringLiteral(VELMORA_APP_BINARY),
                      {"--drive", "--config", QString::fromStdString(config), "--documents",
                       QString::fromStdString(documents.string())});
        const std::string script = R"({"cmd":"wait","text":"Bella Velmora","timeout_ms":20000})"
                                   "\n"
                                   R"({"cmd":"quit"})"
                                   "\n";
        process.write(script.data(), qint64(script.size()));
        process.closeWriteChannel();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            *why = "the app did not end";
            return false;
        }
        const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
        const bool reached = !lines.isEmpty() && lines[0].contains("\"ok\":true");
        if (!reached || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            *why = lines.isEmpty() ? "no answer" : lines[0].toStdString();
            *why += "; " + process.readAllStandardError().toStdString();
            return false;
        }
        return true;
    }

    /// The worker's "resume" step over the folder: its status line ("STATUS 101 POLLING 1").
    std::string resumeOrders(const fs::path& documents)
    {
        QProcess worker;
        worker.start(QStringLiteral(VELMORA_CRASH_WORKER), workerArguments(documents, "resume") << "--rounds"
                                                                                                << "1");
        if (!worker.waitForFinished(120000)) {
            worker.kill();
            worker.waitForFinished();
            return "the worker did not end";
        }
        for (const QByteArray& line : worker.readAllStandardOutput().split('\n'))
            if (line.startsWith("STATUS"))
                return line.trimmed().toStdString();
        return "no status: " + worker.readAllStandardError().toStdString();
    }

    /// The messages of storage's event folder of the demo shop that carry the order id.
    static int ordersInStorage(const std::string& orderId)
    {
        int found = 0;
        for (const std::string& key : s_store->list(std::string(DemoEventFolder) + "/crash7_101_").keys) {
            const auto got = s_store->get(key);
            const json message = got.ok && got.found ? json::parse(got.body, nullptr, false) : json();
            if (message.is_object() && message["data"].is_object() &&
                message["data"].value("order_id", json()) == orderId)
                ++found;
        }
        return found;
    }

    /// Storage and the device agree on the order the kill interrupted, and sending it again after the
    /// next start never makes a second one.
    void expectOneOrderAtMost(const fs::path& documents, int delay, unsigned seed)
    {
        const json basket = json::parse(std::ifstream(documents / DemoBasketFile), nullptr, false);
        ASSERT_TRUE(basket.is_object());
        const std::string orderId = basket["data"].value("order_id", "");
        const bool hasProducts = basket["data"]["products"].is_array() && !basket["data"]["products"].empty();
        const std::string moment =
            "killed after " + std::to_string(delay) + " ms (seed " + std::to_string(seed) + ")";
        if (!orderId.empty()) {
            EXPECT_LE(ordersInStorage(orderId), 1) << moment;
        }
        const std::string resumed = resumeOrders(documents);
        const json after = json::parse(std::ifstream(documents / DemoBasketFile), nullptr, false);
        const std::string afterId = after.is_object() ? after["data"].value("order_id", "") : "";
        if (!hasProducts)
            return;
        EXPECT_EQ(resumed, "STATUS 101 POLLING 1") << moment;
        EXPECT_EQ(ordersInStorage(afterId), 1) << moment << ": order " << afterId;
        if (!orderId.empty() && afterId != orderId) {
            EXPECT_EQ(ordersInStorage(orderId), 0) << moment << ": a second order beside " << orderId;
        }
    }

    static constexpr const char* DemoEventFolder = "v1.0/pizza-shops/orders-1001";
    static constexpr const char* DemoBasketFile = "velmora/v1.0/pizza-shops/1001/order/local-basket.json";

    fs::path root;
    std::string config;
    fs::path templateDocs;
};

TEST_P(CrashSuite, EveryFileParsesAndTheNextStartIsHealthyAfterAKill)
{
    const Work work = GetParam();
    const int runs = envNumber("VELMORA_CRASH_RUNS", 3);
    const unsigned seed = static_cast<unsigned>(envNumber("VELMORA_CRASH_SEED", int(std::random_device()())));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, work.longestWaitMs);
    int tornFiles = 0;
    int leftovers = 0;
    int leftAfterStart = 0;
    int unhealthy = 0;
    for (int run = 0; run < runs; ++run) {
        const fs::path documents = root / ("run-" + std::to_string(run));
        fs::copy(templateDocs, documents, fs::copy_options::recursive);
        const int delay = moment(random);
        std::string output;
        ASSERT_TRUE(killWhileWorking(documents, work.step, delay, &output))
            << "the worker stopped by itself: " << output;
        const Inspection found = inspect(documents);
        tornFiles += int(found.torn.size());
        leftovers += int(found.leftovers.size());
        EXPECT_TRUE(found.torn.empty())
            << "killed after " << delay << " ms (seed " << seed << "): torn " << joined(found.torn);
        if (std::string(work.step) == "order")
            expectOneOrderAtMost(documents, delay, seed);
        std::string why;
        const bool healthy = startsHealthy(documents, &why);
        const Inspection after = inspect(documents);
        if (!healthy || !after.setAside.empty())
            ++unhealthy;
        EXPECT_TRUE(healthy) << "killed after " << delay << " ms (seed " << seed << "): " << why;
        EXPECT_TRUE(after.setAside.empty()) << "set aside: " << joined(after.setAside);
        leftAfterStart += int(after.leftovers.size());
        EXPECT_TRUE(after.leftovers.empty()) << "killed after " << delay << " ms (seed " << seed
                                             << "): left after the next start " << joined(after.leftovers);
        if (const QByteArray keep = qgetenv("VELMORA_CRASH_KEEP"); !keep.isEmpty()) {
            const fs::path kept = fs::path(keep.toStdString()) / work.step;
            fs::remove_all(kept);
            fs::create_directories(kept.parent_path());
            fs::copy(documents, kept, fs::copy_options::recursive);
        }
        fs::remove_all(documents);
        // The web service's log must be read now and then: a full pipe would stop it in mid-request.
        QCoreApplication::processEvents();
        s_service->errors();
    }
    std::cout << "crash-suite step=" << work.step << " runs=" << runs << " torn=" << tornFiles
              << " unhealthy=" << unhealthy << " leftovers=" << leftovers
              << " leftAfterStart=" << leftAfterStart << " seed=" << seed << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Work, CrashSuite,
                         ::testing::Values(Work{"sync", 3000}, Work{"basket", 1000}, Work{"history", 1500},
                                           Work{"account", 1500}, Work{"order", 1500}, Work{"answer", 2500}),
                         [](const auto& row) { return std::string(row.param.step); });

} // namespace
} // namespace velmora::test
