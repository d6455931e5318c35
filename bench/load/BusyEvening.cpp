// SPDX-License-Identifier: MIT
// A busy evening, measured: N customers with an open order each poll their shop's answers through the
// web service every 2 s, as the app does in the mode where the service signs and lists storage for
// it, against K instances of velmora-service sharing one PostgreSQL database and one storage (the
// storage peer, or the S3 gateway when VELMORA_STORAGE_GATEWAY names one). The shop answers a waiting
// customer every few milliseconds; each customer that finds its answer reads and deletes it with the
// signed addresses the listing came with, and waits for the next one.
//   bench_busy_evening --customers N --instances K [--seconds S] [--answer-every-ms M] [--workers W]
// Prints one Markdown row: the service requests a second, the polls' latency, from an answer written
// to its customer having read it (p50/p99), the storage requests per customer and open minute and per
// answer, the CPU per instance and the requests that failed.
#include "service/store/Database.h"
#include "shop/S3ContentStore.h"
#include "tests/support/S3Peer.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace velmora;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* ShopId = "load-1";
// This one period sets the gap between a customer's polls, the span their first polls are spread
// over, and the delay before the shop's first answer.
constexpr auto PollPeriod = std::chrono::milliseconds(2000);

// Each value is at least 1, because main refuses anything lower. The code relies on that:
// instances is a modulus, customers is a divisor, and the worker count is used as a step.
struct Settings {
    int customers = 100;
    int instances = 1;
    int seconds = 20;
    int answerEveryMs = 50;
    int workers = 32;
};

// The accountId stays empty until makeCustomers has saved the account. The secret goes out as the
// bearer token of the customer's requests, and instance is an index into m_ports and into the
// client lists built from it in the same order.
struct Customer {
    std::string accountId;
    std::string deviceId;
    std::string secret;
    int instance = 0;
};

/// What the polls saw, shared by the workers.
struct Tally {
    // Held for every access to the fields below while the workers run, since measure adds to
    // written while the poll threads look it up. It is not held across network requests, so a slow
    // request in one worker does not delay the others.
    std::mutex guard;
    std::vector<double> pollMs;
    std::vector<double> answerMs;
    std::map<std::string, Clock::time_point> written; ///< answers in storage, by key
    // Counts the failed polls too, so the successful ones are polls less failed. Only successful
    // polls leave a time in pollMs.
    long polls = 0;
    long failed = 0;
    long appStorage = 0; ///< the GETs and DELETEs of the signed addresses
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

int freePort()
{
    // Listening without naming a port lets the system choose a free one. The probe closes when it
    // goes out of scope, which frees the port for the service that is about to listen there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

/// The CPU time a process has used, in seconds.
double cpuSeconds(long long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or a closing parenthesis,
    // so the split starts after the last one. A process that has gone leaves the text empty, and
    // the result is 0.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::vector<std::string> fields;
    std::string field;
    // Starts two past the parenthesis to skip it and the space after it. The loop runs one step
    // beyond the text so that the last field is stored as well, though no space follows it.
    for (std::size_t i = end + 2; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += text[i];
        }
    }
    // After the name: state is field 0, utime field 11, stime field 12.
    if (fields.size() < 13)
        return 0;
    // Both fields are in clock ticks: at 100 ticks a second, 150 of user time and 50 of system
    // time make 2 seconds.
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Draws 64 hexadecimal digits. The caller's generator has a fixed seed, so the same customers get
// the same secrets in every run.
std::string hexSecret(std::mt19937_64& random)
{
    static const char* digits = "0123456789abcdef";
    std::string secret;
    for (int i = 0; i < 64; ++i)
        secret += digits[random() % 16];
    return secret;
}

/// The path and query of a signed address on the storage.
std::string pathOf(const std::string& url)
{
    // The search for the path starts after the scheme mark, or it would stop at the slashes of the
    // mark itself. With http the mark is at index 4, so the search starts at 7, the first
    // character of the host. The query stays attached, because it carries the signature. An
    // address with no path gives "/".
    const std::size_t scheme = url.find("://");
    const std::size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? "/" : url.substr(path);
}

// Runs the whole evening from one thread, in the order run shows: the peers, the accounts, the
// measurement, the shutdown. Each step needs what the one before has filled in: makeCustomers
// needs the ports, and measure needs the account ids. The only threads are the short-lived savers
// and the poll workers, and both are joined before the method that starts them returns.
class Evening {
public:
    explicit Evening(Settings settings)
        : m_settings(settings)
    {
    }

    int run()
    {
        if (!startPeers())
            return 1;
        if (!makeCustomers())
            return 1;
        measure();
        stopPeers();
        return 0;
    }

private:
    Settings m_settings;
    test::S3Peer m_storage;
    // The process id in the name keeps two runs on the same machine out of each other's folder.
    fs::path m_dir = fs::temp_directory_path() / ("velmora-evening-" + std::to_string(getpid()));
    std::string m_database;
    std::vector<std::unique_ptr<QProcess>> m_instances;
    // Runs parallel to m_instances: the same index is the same service process.
    std::vector<int> m_ports;
    std::vector<Customer> m_customers;
    Tally m_tally;
    // Set by measure and read by the poll workers without the tally's lock, hence atomic.
    std::atomic<bool> m_stop{false};

    // The order matters: the storage comes first because its keys and endpoint are handed to the
    // service, then the database server, then the shop's entry in the database, and only then the
    // instances that serve it.
    bool startPeers()
    {
        fs::create_directories(m_dir);
        std::string error;
        if (!m_storage.start(&error)) {
            std::cerr << "the storage did not start: " << error << '\n';
            return false;
        }
        const fs::path cluster = m_dir / "postgres";
        const std::string script = (test::sourceDir() / "scripts" / "postgres-cluster.sh").string();
        if (std::system(("bash '" + script + "' start '" + cluster.string() + "' >/dev/null").c_str()) != 0) {
            std::cerr << "the PostgreSQL cluster did not start\n";
            return false;
        }
        // The first line of this file is the address of the server, which the script leaves in the
        // cluster's folder.
        std::ifstream uriFile(cluster / "uri");
        std::string server;
        std::getline(uriFile, server);
        service::Database(server).execute("CREATE DATABASE evening");
        // Keeps the server's address up to its last slash and puts the new database's name after
        // it, so an address ending in /postgres becomes one ending in /evening. All instances get
        // this same address, which is how they share their data.
        m_database = server.substr(0, server.rfind('/') + 1) + "evening";
        const fs::path tool = test::binaryDir() / "service" / "velmora-service";
        QProcess add;
        add.start(QString::fromStdString(tool.string()),
                  {"shop", "add", "--db", QString::fromStdString(m_database), "--code", "load", "--id",
                   ShopId, "--label", "Load", "--home-msg", "en=Hi", "--event-folder",
                   QString(ShopId) + "/events"});
        // The tool has to be done before the instances are probed, because the probe asks for the
        // shop code it adds.
        add.waitForFinished(30000);
        // The instances receive the storage keys through the environment they inherit, not on
        // their command line, so both variables must be set before the loop starts them.
        qputenv("VELMORA_STORAGE_ACCESS_KEY_ID", QByteArray::fromStdString(m_storage.accessKeyId()));
        qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(m_storage.secret()));
        for (int i = 0; i < m_settings.instances; ++i) {
            const int port = freePort();
            auto process = std::make_unique<QProcess>();
            // Output goes to files because nothing here reads a child's pipes: a pipe left unread
            // fills up and blocks the process writing to it. The files lie in the folder named in
            // the message about an instance that did not start.
            process->setStandardOutputFile(
                QString::fromStdString((m_dir / ("service-" + std::to_string(i) + ".out")).string()));
            process->setStandardErrorFile(
                QString::fromStdString((m_dir / ("service-" + std::to_string(i) + ".log")).string()));
            // Every customer comes from this machine's one address here, as from a balancer's.
            process->start(QString::fromStdString(tool.string()),
                           {"serve", "--db", QString::fromStdString(m_database), "--listen",
                            QString("127.0.0.1:%1").arg(port), "--storage-endpoint",
                            QString::fromStdString(m_storage.endpoint()), "--storage-asks-per-address",
                            "1000000"});
            m_instances.push_back(std::move(process));
            m_ports.push_back(port);
        }
        // The instances already have their own copy of the environment, so this takes the secret
        // only from this process and from children started later.
        qunsetenv("VELMORA_STORAGE_SECRET");
        for (int port : m_ports) {
            httplib::Client probe("127.0.0.1", port);
            bool up = false;
            for (int tries = 0; tries < 100 && !up; ++tries) {
                // Any HTTP answer counts as up, whatever its status, since the result is true as
                // soon as a response came. With 100 tries and a pause of 100 ms after each
                // failure, an instance gets about 10 seconds plus the time of the requests.
                up = static_cast<bool>(
                    probe.Post("/VerifyKeyCode", "keycode=load", "application/x-www-form-urlencoded"));
                if (!up)
                    QThread::msleep(100);
            }
            if (!up) {
                std::cerr << "an instance of the service did not start (" << m_dir.string() << ")\n";
                return false;
            }
        }
        return true;
    }

    // The instances go first, while the database and storage they use are still there. The folder
    // goes last, since it holds the cluster's files and the instances' logs.
    void stopPeers()
    {
        for (auto& process : m_instances) {
            process->terminate();
            // An instance has 5 seconds to end by itself before it is killed.
            if (!process->waitForFinished(5000))
                process->kill();
        }
        const std::string script = (test::sourceDir() / "scripts" / "postgres-cluster.sh").string();
        std::system(
            ("bash '" + script + "' stop '" + (m_dir / "postgres").string() + "' >/dev/null").c_str());
        m_storage.stop();
        fs::remove_all(m_dir);
    }

    /// Saves every customer's account, a few at a time, each through its own instance.
    bool makeCustomers()
    {
        // The list is filled completely before a thread starts: the savers keep references into
        // it, and a vector that grew would move its elements. Customers are dealt out in turn, so
        // with 3 instances customers 0, 1, 2 and 3 go to instances 0, 1, 2 and 0.
        std::mt19937_64 random(42);
        for (int i = 0; i < m_settings.customers; ++i)
            m_customers.push_back(
                {"", "device-" + std::to_string(i), hexSecret(random), i % m_settings.instances});
        std::atomic<int> next{0};
        std::atomic<int> failed{0};
        std::vector<std::thread> savers;
        for (int t = 0; t < 8; ++t)
            savers.emplace_back([&] {
                // Each thread has clients of its own, in the order of the ports, so that a
                // customer's instance number picks the right one.
                std::vector<std::unique_ptr<httplib::Client>> clients;
                for (int port : m_ports)
                    clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
                // The atomic counter gives every index to exactly one thread, so each customer is
                // written by a single saver and needs no lock.
                for (int i = next++; i < m_settings.customers; i = next++) {
                    Customer& c = m_customers[static_cast<std::size_t>(i)];
                    // Names of their own, as an evening's customers have: the ids do not begin with each
                    // other.
                    std::string name = "Client";
                    // Writes the number in base 26 with four letters, the lowest digit first:
                    // customer 27 gives the digits 1, 1, 0, 0 and the name Clientbbaa. The names
                    // stay distinct up to 26 to the fourth, 456,976 customers.
                    for (int rest = i, letter = 0; letter < 4; ++letter, rest /= 26)
                        name += static_cast<char>('a' + rest % 26);
                    const Json record = {
                        {"name", name},     {"firstName", "Evening"},  {"adress", "1 rue"},
                        {"town", "Lyon"},   {"postalCode", "69006"},   {"phone", "0102030405"},
                        {"mail", "e@v.fr"}, {"account_id", "#empty#"}, {"device_id", c.deviceId},
                        {"push_os", "ios"}, {"push_token", "p"}};
                    const auto answer = clients[static_cast<std::size_t>(c.instance)]->Post(
                        "/AccountSave", {{"Authorization", "Bearer " + c.secret}}, record.dump(),
                        "application/json");
                    // Parsing without exceptions turns a malformed body into a discarded value,
                    // which then fails the is_object test and counts as a failed account.
                    const Json body = answer ? Json::parse(answer->body, nullptr, false) : Json();
                    if (!answer || answer->status != 201 || !body.is_object() || !body["result"].is_string())
                        ++failed;
                    else
                        c.accountId = body["result"].get<std::string>();
                }
            });
        for (std::thread& saver : savers)
            saver.join();
        if (failed > 0)
            std::cerr << failed << " accounts could not be saved\n";
        // One missing account ends the run, since that customer would have no id to poll with or
        // to be answered under.
        return failed == 0;
    }

    /// One worker's customers, each polling every 2 s from a moment spread over the first period.
    void poll(std::vector<std::size_t> mine, Clock::time_point start)
    {
        std::vector<std::unique_ptr<httplib::Client>> services;
        for (int port : m_ports) {
            services.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
            services.back()->set_read_timeout(30, 0);
        }
        httplib::Client storage("127.0.0.1", m_storage.port());
        std::vector<Clock::time_point> due;
        // The offset uses the customer's number among all customers, not its place in this
        // worker's list, so the whole crowd is spread evenly: of 100 customers, number 25 first
        // polls 500 ms after the start.
        for (std::size_t k = 0; k < mine.size(); ++k)
            due.push_back(start + std::chrono::duration_cast<Clock::duration>(
                                      PollPeriod * (static_cast<double>(mine[k]) / m_settings.customers)));
        const std::string prefix = std::string("v1.0/pizza-shops/") + ShopId + "/EVENT_CONSUMERS/";
        while (!m_stop) {
            // One thread serves many customers by always taking the one due soonest. Its next time
            // is counted from when it was due, not from now, so a late poll does not shift the
            // customer's rhythm; a time already past makes the sleep return at once.
            const auto earliest = std::min_element(due.begin(), due.end());
            std::this_thread::sleep_until(*earliest);
            // Checked again because the stop may have come during the sleep, and a poll sent now
            // would fall outside the evening.
            if (m_stop)
                break;
            // The lists due and mine share their indexes, so the place of the earliest time leads
            // to its customer.
            const Customer& c = m_customers[mine[static_cast<std::size_t>(earliest - due.begin())]];
            *earliest += PollPeriod;
            const Json ask = {{"account_id", c.accountId},
                              {"device_id", c.deviceId},
                              {"shop_id", ShopId},
                              {"prefix", prefix}};
            const auto asked = Clock::now();
            const auto answer = services[static_cast<std::size_t>(c.instance)]->Post(
                "/StorageList", {{"Authorization", "Bearer " + c.secret}}, ask.dump(), "application/json");
            // Covers the listing's round trip alone, before its body is parsed and before any
            // storage request.
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
            const Json body = answer ? Json::parse(answer->body, nullptr, false) : Json();
            if (!answer || answer->status != 200 || !body.is_object()) {
                const std::lock_guard lock(m_tally.guard);
                ++m_tally.polls;
                ++m_tally.failed;
                continue;
            }
            int storageAsks = 0;
            std::vector<std::string> read;
            // Follows the grants in the order the service listed them. A grant that is not a GET
            // is sent as a DELETE, and both kinds count as storage requests, whether they succeed
            // or not.
            for (const Json& grant : body["result"]["grants"]) {
                const std::string method = grant.value("method", "");
                const std::string path = pathOf(grant.value("url", ""));
                const auto done = method == "GET" ? storage.Get(path) : storage.Delete(path);
                ++storageAsks;
                if (method == "GET" && done && done->status == 200)
                    read.push_back(grant.value("key", ""));
            }
            // Taken after all grants are done, so an answer's latency includes the deletions that
            // came with the same listing.
            const auto seen = Clock::now();
            const std::lock_guard lock(m_tally.guard);
            ++m_tally.polls;
            m_tally.pollMs.push_back(ms);
            m_tally.appStorage += storageAsks;
            // A key is timed once: its entry is removed as soon as it has been read, and a key
            // without an entry is passed over.
            for (const std::string& key : read)
                if (const auto written = m_tally.written.find(key); written != m_tally.written.end()) {
                    m_tally.answerMs.push_back(
                        std::chrono::duration<double, std::milli>(seen - written->second).count());
                    m_tally.written.erase(written);
                }
        }
    }

    void measure()
    {
        // The shop's side signs with the storage keys itself and does not go through the service,
        // so its writes put no load on the instances.
        shop::S3ContentStore store(shop::StorageConfig{.accessKeyId = m_storage.accessKeyId(),
                                                       .secretAccessKey = m_storage.secret(),
                                                       .endpoint = m_storage.endpoint()});
        // Read before the workers start, so that only the difference counts and the instances'
        // startup and the saving of accounts stay out.
        std::vector<double> cpuBefore;
        for (const auto& process : m_instances)
            cpuBefore.push_back(cpuSeconds(process->processId()));
        const auto start = Clock::now();
        std::vector<std::thread> workers;
        // More threads than customers would leave some with an empty list, and poll needs at least
        // one due time to choose from.
        const int workerCount = std::min(m_settings.workers, m_settings.customers);
        for (int w = 0; w < workerCount; ++w) {
            std::vector<std::size_t> mine;
            // Deals the customers out by stepping: with 32 workers and 100 customers, worker 0
            // gets 0, 32, 64 and 96.
            for (std::size_t i = static_cast<std::size_t>(w); i < m_customers.size();
                 i += static_cast<std::size_t>(workerCount))
                mine.push_back(i);
            workers.emplace_back([this, mine, start] { poll(mine, start); });
        }
        // The shop answers a customer that has no answer waiting, at a steady pace.
        std::mt19937 random(7);
        long answers = 0;
        long shopStorage = 0;
        const auto end = start + std::chrono::seconds(m_settings.seconds);
        // The first answer waits one period, by which time every customer's first poll has come
        // due.
        auto next = start + PollPeriod;
        while (Clock::now() < end) {
            std::this_thread::sleep_until(next);
            next += std::chrono::milliseconds(m_settings.answerEveryMs);
            const Customer& c = m_customers[random() % m_customers.size()];
            // The folder is the prefix the polls ask for, and the account id opens the file name.
            // The number at the end moves on with each answer: the first is 190000, the next
            // 190001.
            const std::string key = std::string("v1.0/pizza-shops/") + ShopId + "/EVENT_CONSUMERS/" +
                                    c.accountId + "_102_20240307_" +
                                    std::to_string(190000 + answers % 100000) + ".json";
            {
                const std::lock_guard lock(m_tally.guard);
                if (m_tally.written.count(key))
                    continue;
                // The time is noted before the write, so the latency includes the write itself,
                // and a worker that reads the file at once already finds its entry. The lock ends
                // before the write, which is a network request.
                m_tally.written[key] = Clock::now();
            }
            store.put(key, R"({"event_type":102})", {"application/json", false});
            ++answers;
            ++shopStorage;
        }
        // Elapsed time and CPU are both read while the workers still poll, so they cover the same
        // stretch of load.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> cpu;
        for (std::size_t i = 0; i < m_instances.size(); ++i)
            cpu.push_back(100.0 * (cpuSeconds(m_instances[i]->processId()) - cpuBefore[i]) / elapsed);
        // A sleeping worker sees this only when its next poll comes due, so the joins can take up
        // to about a period.
        m_stop = true;
        for (std::thread& worker : workers)
            worker.join();

        const std::lock_guard lock(m_tally.guard);
        // Each successful poll is one listing of the service's own on storage.
        const long listings = m_tally.polls - m_tally.failed;
        const long storageRequests = listings + m_tally.appStorage + shopStorage;
        // Customers times minutes: 100 customers over 20 seconds make 33.3 open minutes.
        const double openMinutes = m_settings.customers * elapsed / 60.0;
        double cpuSum = 0;
        for (double c : cpu)
            cpuSum += c;
        // The columns follow the order given at the top of the file; the CPU is the mean over the
        // instances, and a run without answers prints 0 instead of dividing by zero.
        std::printf("| %d | %d | %.0f | %.1f | %.1f | %.0f | %.0f | %.1f | %.1f | %.0f | %ld of %ld |\n",
                    m_settings.customers, m_settings.instances, m_tally.polls / elapsed,
                    percentile(m_tally.pollMs, 0.5), percentile(m_tally.pollMs, 0.99),
                    percentile(m_tally.answerMs, 0.5), percentile(m_tally.answerMs, 0.99),
                    storageRequests / openMinutes,
                    answers ? static_cast<double>(storageRequests) / answers : 0.0,
                    cpuSum / static_cast<double>(cpu.size()), m_tally.failed, m_tally.polls);
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        // Text that is not a number reads as 0 and is refused here too.
        if (value < 1) {
            std::cerr << "bench_busy_evening: " << name << " needs a positive number\n";
            return 2;
        }
        if (name == "--customers")
            settings.customers = value;
        else if (name == "--instances")
            settings.instances = value;
        else if (name == "--seconds")
            settings.seconds = value;
        else if (name == "--answer-every-ms")
            settings.answerEveryMs = value;
        else if (name == "--workers")
            settings.workers = value;
        else {
            std::cerr << "usage: bench_busy_evening --customers N --instances K [--seconds S] "
                         "[--answer-every-ms M] "
                         "[--workers W]\n";
            return 2;
        }
    }
    // Exit status 1 means the peers or accounts could not be set up, while 2 is kept for wrong
    // arguments.
    return Evening(settings).run();
}
