// SPDX-License-Identifier: MIT
// The order board over the storage peer, in headless Chromium: the time from an order written into the
// shop's event folder to its card on the page, p50 and p99 over 50 orders (goal: within the page's
// 2 s); then with 200 open orders, the same time, the board's answer to one look of the page (it reads
// the whole folder), the size of that answer and the board's resident size.
#include "shop/S3ContentStore.h"
#include "shop/board/PasswordHash.h"
#include "tests/support/S3Peer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/browser/WebDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

using namespace velmora;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Ends in a slash because put() appends the file name directly. The 1002 in it is the adressee_id
// that order() writes.
const std::string EventFolder = "v1.0/pizza-shops/orders-1002/";
const std::string Password = "bench-counter-password";

// A small regina with the classic dough of the demo shop, as the app sends it.
std::string order(int n)
{
    // The account is the one part that varies with n, and order_id is built from it, so order(7)
    // carries bench7_202437_95. Date and hour are fixed, so two orders differ only through n.
    const std::string account = "bench" + std::to_string(n);
    // Parsing and dumping again drops the literal's line breaks and indentation, and throws if the
    // text is not valid JSON. The ordered type keeps the keys in the order written here.
    return Json::parse(
               R"({"event_type": 101, "sender_id": ")" + account +
               R"(", "adressee_id": "1002", "push_token": "p", "push_os": "android", "pay_token_id": "",
        "shop_Accnt_id": "", "shop_Sub_Flag": "business", "delivery_type": "take",
        "data": {"order_id": ")" +
               account +
               R"(_202437_95", "account_id": "", "date": "202437", "hour": "95", "state": 3,
          "delivery_hour": "19:30", "total": 10.5, "products": [
            {"type": "order", "profile": "pizza", "product_id": "regina1", "title": "Pizza Regina",
             "subtitle": "Ham and mushrooms", "variantLabel": "Small", "unit": "26 cm", "price": 10.5,
             "qty": 1, "total": 10.5, "dough": "Classic", "removed_components": []},
            {"type": "panel"}], "history_date": "07 / 03 / 2024"}})")
        .dump();
}

std::string nameOf(int n)
{
    // Account, event type, date and hour as order() writes them, so nameOf(7) is
    // bench7_101_202437_95. The same string names the stored file and is looked up as the card's
    // data-id, so a change here affects both the write and the wait.
    return "bench" + std::to_string(n) + "_101_202437_95";
}

double residentKb(long long pid)
{
    // Linux only. Without a readable status file or a VmRSS line the result is 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The number starts after the six characters of the label; atof skips the blanks before it
        // and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    }
    return 0;
}

// Takes its own copy, so the caller's samples keep their order. The index is rounded down without
// interpolation: of 50 values, p50 is index 24 (0.5 * 49 = 24.5) and p99 is index 48 (48.51), the
// second largest.
double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::size_t(q * double(values.size() - 1))];
}

// The whole chain under test: storage peer, board process and browser. Members are destroyed in
// reverse order, so the browser goes before the board it shows, and the board before the peer it
// reads from. The store and the board are optional because they need the peer's endpoint and keys,
// which setUp() reads after starting it.
struct Board {
    QTemporaryDir dir;
    test::S3Peer peer;
    std::optional<shop::S3ContentStore> store;
    std::optional<test::ServerProcess> board;
    test::WebDriver browser;
    std::string error;

    bool setUp()
    {
        if (const auto missing = test::WebDriver::missingBrowser()) {
            error = *missing;
            return false;
        }
        if (!peer.start(&error))
            return false;
        const fs::path config = fs::path(dir.path().toStdString()) / "config.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the board process is started with it.
        std::ofstream(config) << Json{{"storage",
                                       {{"accessKeyId", peer.accessKeyId()},
                                        {"secretAccessKey", peer.secret()},
                                        {"endpoint", peer.endpoint()}}},
                                      {"board", {{"passwordHash", shop::hashPassword(Password)}}}}
                                     .dump();
        store.emplace(shop::StorageConfig{peer.accessKeyId(), peer.secret(), peer.endpoint(), "velmora"});
        board.emplace(test::builtTool("shop/velmora-shop"),
                      std::vector<std::string>{"board", "--config", config.string(), "--shop",
                                               (test::sourceDir() / "demo/shops/card").string()});
        if (!board->isReady()) {
            error = "the board did not start: " + board->errors();
            return false;
        }
        if (!browser.start(error))
            return false;
        browser.setWindowSize(1440, 900);
        browser.navigate("http://127.0.0.1:" + std::to_string(board->port()) + "/");
        // The page decides by script which part is hidden, so the form must be showing before
        // anything is typed into it.
        if (!browser.waitFor("return !document.getElementById('login').hidden;")) {
            error = "no login form";
            return false;
        }
        browser.type(*browser.find("#password"), Password);
        browser.click(*browser.find("#login-button"));
        if (!browser.waitFor("return !document.getElementById('board').hidden;")) {
            error = "the login did not open the board";
            return false;
        }
        return true;
    }

    bool put(int n)
    {
        return store->put(EventFolder + nameOf(n) + ".json", order(n), {"application/json", false}).ok;
    }

    /// Milliseconds from the order written to its card on the page; negative when it never showed.
    double shownAfterWrite(int n)
    {
        // The clock starts before the write, so the time of the upload itself is part of the
        // result.
        QElapsedTimer since;
        since.start();
        if (!put(n))
            return -1;
        const std::string script =
            "return !!document.querySelector('#orders li[data-id=\"" + nameOf(n) + "\"]');";
        // The script's double negation yields a plain boolean to compare with. Polling adds a
        // round trip to the browser and a 2 ms pause to the resolution of the figure; after 10 s
        // the order counts as never shown.
        while (browser.execute(script) != true) {
            if (since.elapsed() > 10000)
                return -1;
            QThread::usleep(2000);
        }
        return double(since.nsecsElapsed()) / 1e6;
    }
};

// Stays null when the set-up fails; the benchmark then reports an error instead of running.
Board* g_board = nullptr;

void BM_OrderWrittenToShown(benchmark::State& state)
{
    if (!g_board)
        return state.SkipWithError("no board");
    const int open = static_cast<int>(state.range(0));
    // Static, so numbering goes on from one run to the next: the run with 0 open orders uses 0 to
    // 49, the one with 200 uses 50 to 99. A repeated number would find its old card and measure
    // nothing. The open orders start at 100000 to stay clear of these.
    static int next = 0;
    // The fixed seed gives each run the same sequence of pauses.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, 1000);
    for (auto _ : state) {
        // The open orders that stay on the board meanwhile.
        for (int n = 0; n < open; ++n) {
            if (!g_board->put(100000 + n))
                return state.SkipWithError("cannot write an order");
        }
        if (open > 0 &&
            !g_board->browser.waitFor(
                "return document.querySelectorAll('#orders > li').length >= " + std::to_string(open) + ";",
                std::chrono::seconds(60)))
            return state.SkipWithError("the open orders did not show");
        std::vector<double> latencies;
        for (int i = 0; i < 50; ++i) {
            // Orders arrive at any moment of the page's polling period.
            QThread::msleep(static_cast<unsigned long>(phase(random)));
            const double ms = g_board->shownAfterWrite(next++);
            if (ms < 0)
                return state.SkipWithError("an order did not show");
            latencies.push_back(ms);
        }
        state.counters["p50_ms"] = quantile(latencies, 0.5);
        state.counters["p99_ms"] = quantile(latencies, 0.99);
        state.counters["orders"] = double(latencies.size());
        state.counters["open_at_end"] = double(
            g_board->browser.execute("return document.querySelectorAll('#orders > li').length;").get<int>());

        // One look of the page: the board reads the folder again (its look is at most 500 ms old).
        httplib::Client client("127.0.0.1", g_board->board->port());
        const auto login = client.Post("/api/login", Json{{"password", Password}}.dump(), "application/json");
        if (!login || login->status != 200)
            return state.SkipWithError("cannot log in");
        const std::string cookie = login->get_header_value("Set-Cookie");
        // Only the name=value pair goes back to the server; the attributes after the first
        // semicolon are cut off.
        const httplib::Headers headers = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
        std::vector<double> looks;
        std::size_t bytes = 0;
        for (int i = 0; i < 10; ++i) {
            // Longer than the 500 ms a look may be old, so a request is not answered from the look
            // made for the one before it.
            QThread::msleep(600);
            QElapsedTimer look;
            look.start();
            const auto answered = client.Get("/api/orders", headers);
            if (!answered || answered->status != 200)
                return state.SkipWithError("the board did not answer");
            looks.push_back(double(look.nsecsElapsed()) / 1e6);
            bytes = answered->body.size();
        }
        state.counters["look_p50_ms"] = quantile(looks, 0.5);
        state.counters["look_bytes"] = double(bytes);
        state.counters["board_rss_kb"] = residentKb(g_board->board->processId());
    }
}
// One iteration is enough, as the body collects its own 50 samples; the results are the counters,
// while the reported time also includes the pauses.
BENCHMARK(BM_OrderWrittenToShown)->Arg(0)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Board board;
    // The board lives in main, so the pointer stays valid until the benchmarks have run.
    if (board.setUp())
        g_board = &board;
    else
        std::fprintf(stderr, "set-up: %s\n", board.error.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
