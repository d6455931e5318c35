// SPDX-License-Identifier: MIT
// velmora-shop board in headless Chromium: the built tool against the storage peer and the payment
// sandbox, with orders written into the shop's event folder as the app writes them.
#include "shop/board/PasswordHash.h"
#include "tests/shop/OrderPeers.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/browser/WebDriver.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <regex>

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Ends in a slash: the tests build keys by appending a file name or "handled/" directly.
const std::string EventFolder = FixtureEventFolder;
const std::string AnswerFolder = FixtureAnswerFolder;
// The configuration receives the hash of this, and the tests log in with the text itself.
const std::string Password = "counter-password-1";

// Runs the built board as a separate process for each test, on top of the storage and payment
// peers that OrderPeers provides. Tests put messages into storage, act through the page or over
// HTTP, then look at the storage keys and the charges made.
class BoardTest : public OrderPeers {
protected:
    void SetUp() override
    {
        OrderPeers::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // stop by itself before using peers that did not start.
        if (HasFatalFailure())
            return;
        // Both files are written before the board is started on this folder. The event folder
        // named here has to match the one the tests put messages into.
        writeText(shopDir() / "shop.json",
                  R"({"id": "1002", "label": "Fixture Pizza", "global_event_folder": "orders-1002"})");
        // 20:15 is switched off, so the period picker should offer 19:30, 20:00 and 20:30.
        writeText(shopDir() / "hour_available.json", R"({"day_state": "on", "morning_service": [],
            "evening_service": [{"state": "on", "start": "19:30"}, {"state": "on", "start": "20:00"},
                                {"state": "off", "start": "20:15"}, {"state": "on", "start": "20:30"}]})");
        m_board.emplace(builtTool("shop/velmora-shop"),
                        std::vector<std::string>{"board", "--config", configFile().string(), "--shop",
                                                 shopDir().string()});
        ASSERT_TRUE(m_board->isReady()) << m_board->errors();
    }

    Json moreConfiguration() const override
    {
        return {{"board", {{"passwordHash", shop::hashPassword(Password)}}}};
    }

    // The port is the one the running board reports, so it can be asked for only after SetUp.
    std::string boardUrl() const { return "http://127.0.0.1:" + std::to_string(m_board->port()); }

    void putMessage(const std::string& name, const Json& record)
    {
        // The base class must be named: this method hides the base one, and an unqualified call
        // would turn the text back into JSON and call itself without end.
        OrderPeers::putMessage(name, record.dump());
    }

    // Optional because the command line needs paths and files that exist only once SetUp has run.
    std::optional<ServerProcess> m_board;
};

/// The board in a browser, logged in.
class BoardPage : public BoardTest {
protected:
    void SetUp() override
    {
        // Looks for the browser before starting the peers, so a machine without one skips these
        // tests at little cost. Skipping in SetUp also keeps the test body from running.
        if (const auto missing = WebDriver::missingBrowser())
            GTEST_SKIP() << *missing;
        BoardTest::SetUp();
        // Needed again after the parent's SetUp, for the same reason as there: without a running
        // board there is no address to open.
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(m_browser.start(error)) << error;
        m_browser.setWindowSize(1440, 900);
        m_browser.navigate(boardUrl() + "/");
        // The page decides by script which part to show, so the login form is waited for before it
        // is searched.
        ASSERT_TRUE(m_browser.waitFor("return !document.getElementById('login').hidden;"))
            << m_browser.lastError();
        m_browser.screenshot(binaryDir() / "board-login.png");
        const auto password = m_browser.find("#password");
        ASSERT_TRUE(password);
        m_browser.type(*password, Password);
        m_browser.click(*m_browser.find("#login-button"));
        // The tests start once the board itself is visible, with the session already open in the
        // browser.
        ASSERT_TRUE(m_browser.waitFor("return !document.getElementById('board').hidden;"))
            << m_browser.lastError();
    }

    // The id is the message's file name without ".json". It goes into a quoted attribute selector
    // unescaped, so it must not contain a quote.
    static std::string cardOf(const std::string& id) { return "#orders li[data-id=\"" + id + "\"]"; }

    // Also matches the event code, so that a new order (101) and an acceptance (112) are told
    // apart. The selector for a new order becomes #orders li[data-id="..."][data-code="101"].
    // Returns false if no such card appears within ten seconds.
    bool waitForCard(const std::string& id, int code = 101)
    {
        return m_browser.waitFor(
            "return !!document.querySelector(arguments[0] + '[data-code=\"' + arguments[1] + '\"]');",
            std::chrono::seconds(10), {cardOf(id), std::to_string(code)});
    }

    // Gives empty text when nothing matches, so a missing element shows up as a failed comparison
    // in the test instead of a crash here.
    std::string textOf(const std::string& css)
    {
        const auto element = m_browser.find(css);
        return element ? m_browser.text(*element) : std::string();
    }

    /// Presses a button of an order's card and waits for the outcome the page shows.
    std::string press(const std::string& id, const std::string& button)
    {
        const auto element = m_browser.find(cardOf(id) + " button." + button);
        EXPECT_TRUE(element) << button << " of " << id;
        if (!element)
            return {};
        // Hides both messages before the click. One left over from an earlier press would
        // otherwise end the wait below at once and be taken for this button's outcome.
        m_browser.execute("document.getElementById('outcome').hidden = true;"
                          "document.getElementById('problem').hidden = true;");
        m_browser.click(*element);
        EXPECT_TRUE(m_browser.waitFor("return !document.getElementById('outcome').hidden || "
                                      "!document.getElementById('problem').hidden;"));
        const bool ok = m_browser.execute("return !document.getElementById('outcome').hidden;") == true;
        // The prefix lets a test tell a refusal from a success by the returned text alone.
        return (ok ? "" : "refused: ") + textOf(ok ? "#outcome" : "#problem");
    }

    // Belongs to the derived class, so it is destroyed before the board process that its page
    // talks to.
    WebDriver m_browser;
};

TEST_F(BoardPage, ANewOrderAppearsWithoutReloadWithItsChimeAndBadge)
{
    // The empty list must be on screen before the order is written. The card that follows then has
    // to come from the open page updating itself, since the test does not navigate again.
    EXPECT_TRUE(m_browser.waitFor("return !document.getElementById('no-orders').hidden;"));
    // An empty token means that there is no card to charge, hence "Pays at the shop" among the
    // expected texts.
    putMessage("dupont75_101_202437_95.json", fixtureOrder(""));

    ASSERT_TRUE(waitForCard("dupont75_101_202437_95")) << m_browser.lastError();
    // The page counts its chimes in a data attribute, which lets the test check a sound it cannot
    // hear; on failure the attribute that tells why a chime was blocked is printed.
    EXPECT_TRUE(m_browser.waitFor("return Number(document.body.dataset.chimes || 0) >= 1;"))
        << m_browser.execute("return document.body.dataset.chimeBlocked || 'no chime';").dump();
    // A result of 0 from rfind with a start of 0 means that the title begins with the badge, one
    // order waiting.
    EXPECT_EQ(m_browser.title().rfind("(1) ", 0), 0u) << m_browser.title();
    const std::string card = textOf(cardOf("dupont75_101_202437_95"));
    for (const char* part :
         {"19:30", "Customer dupont75", "Delivery to the address of account dupont75", "2 × Margherita",
          "Large 33 cm, dough Thin, -basil-suppléments: olives", "26.00 €", "1 × Duo", "Drink: Water",
          "Delivery\n2.00 €", "Total\n43.00 €", "Pays at the shop"})
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;
    // The message's total of 43 equals the shop's own price, so the card must not mention a
    // differing claim.
    EXPECT_EQ(card.find("claimed"), std::string::npos) << card;
}

TEST_F(BoardPage, AcceptChargesTheCardOnceAndWritesTheAnswer)
{
    // The token comes from the payment sandbox, so the charge made on acceptance can succeed.
    putMessage("dupont75_101_202437_95.json", fixtureOrder(cardToken()));
    ASSERT_TRUE(waitForCard("dupont75_101_202437_95"));
    EXPECT_NE(textOf(cardOf("dupont75_101_202437_95")).find("Card token held: charged on acceptance"),
              std::string::npos);

    EXPECT_EQ(press("dupont75_101_202437_95", "accept"), "Accepted (102): card charged 43.00 €");
    // The card leaves the list after the outcome is shown, so its absence is waited for and not
    // checked at once.
    EXPECT_TRUE(m_browser.waitFor("return !document.querySelector(arguments[0]);", std::chrono::seconds(10),
                                  {cardOf("dupont75_101_202437_95")}));
    const auto answers = keys(AnswerFolder);
    ASSERT_EQ(answers.size(), 1u);
    // Compares the exact bytes, so the order of the members and the lack of spaces count too.
    EXPECT_EQ(bytesOf(answers[0]), R"({"event_type":102,"data":{"order_id":"dupont75_202437_95"}})");
    // Once answered, the message is no longer in the event folder, where it could be answered a
    // second time.
    EXPECT_TRUE(keys(EventFolder).empty());
    const auto made = charges();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]["status"], 200);

    // The finished view sums up the day: one order accepted, with 43.00 both sold and charged
    // because it was paid by card.
    m_browser.click(*m_browser.find("#tab-finished"));
    const std::string finished = textOf("#finished-view");
    for (const char* part : {"Accepted\n1", "Sold\n43.00 €", "Charged\n43.00 €", "dupont75_202437_95"})
        EXPECT_NE(finished.find(part), std::string::npos) << part << "\n" << finished;
    m_browser.setWindowSize(1024, 768);
    EXPECT_TRUE(m_browser.screenshot(binaryDir() / "board-finished-1024x768.png"));
}

TEST_F(BoardPage, AProposalThenTheCustomersAcceptanceThenTheConfirmation)
{
    putMessage("dupont75_101_202437_95.json", fixtureOrder(cardToken()));
    ASSERT_TRUE(waitForCard("dupont75_101_202437_95"));
    // The picker offers the shop's own periods of the day, the first after the one asked chosen.
    EXPECT_EQ(
        m_browser.execute("return [...document.querySelectorAll(arguments[0] + ' select.period option')]"
                          ".map(o => o.value + (o.selected ? '*' : '')).join(' ');",
                          {cardOf("dupont75_101_202437_95")}),
        "19:30 20:00* 20:30");
    // Picks a period other than the one preselected, so the answer shows that the choice is what
    // gets sent. Setting the value by script fires no change event, so the page has to read the
    // picker when the button is pressed.
    m_browser.execute("document.querySelector(arguments[0] + ' select.period').value = '20:30';",
                      {cardOf("dupont75_101_202437_95")});
    EXPECT_EQ(press("dupont75_101_202437_95", "propose"), "Proposed 20:30 (111)");
    auto answers = keys(AnswerFolder);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(
        Json::parse(bytesOf(answers[0])),
        Json::parse(R"({"event_type":111,"data":{"order_id":"dupont75_202437_95","hour_period":"20:30"}})"));
    // A proposal must not charge the card: the customer has not agreed to the new period yet.
    EXPECT_TRUE(charges().empty());

    // The app reads the proposal, deletes it and sends its acceptance.
    ASSERT_TRUE(m_store->remove(answers[0]).ok);
    // The acceptance holds just the order id. The products, the total and the card token expected
    // on its card have to come from the order answered earlier.
    putMessage("dupont75_112_202437_96.json", fixtureAcceptance());
    ASSERT_TRUE(waitForCard("dupont75_112_202437_96", 112));
    const std::string card = textOf(cardOf("dupont75_112_202437_96"));
    for (const char* part : {"Accepted the new period", "2 × Margherita", "Total\n43.00 €",
                             "Card token held: charged on confirmation"})
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;

    EXPECT_EQ(press("dupont75_112_202437_96", "confirm"), "Confirmed (113): card charged 43.00 €");
    answers = keys(AnswerFolder);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(bytesOf(answers[0]), R"({"event_type":113,"data":{"order_id":"dupont75_202437_95"}})");
    // One charge over the whole exchange, made on confirmation.
    EXPECT_EQ(charges().size(), 1u);
}

// A refusal needs no decision from the shop, so the board files it without a button being pressed.
TEST_F(BoardPage, TheCustomersRefusalOfAProposalIsFiledAwayAndCounted)
{
    putMessage("dupont75_114_202437_96.json", Json{{"event_type", 114},
                                                   {"sender_id", "dupont75"},
                                                   {"adressee_id", "1002"},
                                                   {"data", {{"order_id", "dupont75_202437_95"}}}});
    // The counter is the sign that the board has dealt with the message; the storage checks below
    // would run too early without this wait.
    EXPECT_TRUE(m_browser.waitFor("return document.getElementById('finished-count').textContent === '1';"));
    EXPECT_TRUE(keys(EventFolder).empty());
    // The message is moved to the handled folder under its own name, not deleted.
    EXPECT_EQ(keys(EventFolder + "handled/"),
              std::vector<std::string>{EventFolder + "handled/dupont75_114_202437_96.json"});
    EXPECT_EQ(m_browser.execute("return document.querySelectorAll('#orders > li').length;"), 0);
    m_browser.click(*m_browser.find("#tab-finished"));
    const std::string finished = textOf("#finished-view");
    for (const char* part :
         {"Refused by the customer\n1", "Refused the proposed period: the order is cancelled"})
        EXPECT_NE(finished.find(part), std::string::npos) << part << "\n" << finished;
}

TEST_F(BoardPage, ARefusedCardIsShownInWordsAndTheOrderStays)
{
    // The sandbox did not issue this token, so the charge attempted on acceptance is refused.
    putMessage("dupont75_101_202437_95.json", fixtureOrder("tok_never_made"));
    ASSERT_TRUE(waitForCard("dupont75_101_202437_95"));

    const std::string outcome = press("dupont75_101_202437_95", "accept");
    EXPECT_EQ(outcome.rfind("refused: The card was not charged: ", 0), 0u) << outcome;
    // No answer may be written when the charge fails, or the customer would be told that an unpaid
    // order was accepted. The message stays in the event folder so that it can still be answered.
    EXPECT_TRUE(keys(AnswerFolder).empty());
    EXPECT_EQ(keys(EventFolder).size(), 1u);
    // The card is marked as failed when the list is next drawn, which may come after the message
    // shown by the button.
    EXPECT_TRUE(m_browser.waitFor("const p = document.querySelector(arguments[0] + ' .payment');"
                                  "return !!p && p.classList.contains('charge-failed');",
                                  std::chrono::seconds(10), {cardOf("dupont75_101_202437_95")}));
    m_browser.click(*m_browser.find("#tab-finished"));
    EXPECT_NE(textOf("#finished-view").find("Charge failures\n1"), std::string::npos)
        << textOf("#finished-view");
}

// Puts markup, control characters and a false total into one order, then checks the page's
// elements as well as its text: the markup has to be displayed and must not become part of the
// page.
TEST_F(BoardPage, AHostileOrderShowsAsInertTextWithItsPriceFlagged)
{
    Json order = fixtureOrder("");
    // Either part would set window.pwned if it ran: the script by itself, the image through its
    // error handler.
    const std::string script = "<script>window.pwned = 1</script><img src=x onerror=\"window.pwned = 2\">";
    order["data"]["products"][0]["removed_components"] = {"-basil" + script, "-suppléments: olives"};
    // The bell and escape characters are expected back as the visible text \x07 and \x1b.
    order["data"]["delivery_hour"] = "19:30\u0007\u001b[31m<style>body{display:none}</style>";
    // The products and delivery still come to 43, so the board shows 43.00 as the total, mentions
    // the 30.00 claimed and marks the order as held.
    order["data"]["total"] = 30;
    putMessage("dupont75_101_202437_95.json", order);
    ASSERT_TRUE(waitForCard("dupont75_101_202437_95"));

    EXPECT_EQ(m_browser.execute("return typeof window.pwned;"), "undefined");
    // Counts real elements inside the list. None may exist, even ones that did nothing when they
    // were added.
    EXPECT_EQ(m_browser.execute("return document.querySelectorAll('#orders script, #orders img, #orders b, "
                                "#orders style').length;"),
              0);
    const std::string card = textOf(cardOf("dupont75_101_202437_95"));
    for (const std::string& part :
         {"-basil" + script, std::string("19:30\\x07\\x1b[31m<style>body{display:none}</style>"),
          std::string("The customer's app claimed 30.00 €: the shop charges its own price"),
          std::string("Total\n43.00 €"), std::string("Held")})
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;

    // A second order under another customer puts two cards in the screenshots, taken at both
    // window sizes.
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1440, 900}}) {
        putMessage("martin_101_202437_100.json", fixtureOrder("tok_x", "martin_202437_100"));
        m_browser.setWindowSize(width, height);
        waitForCard("martin_101_202437_100");
        const fs::path shot =
            binaryDir() / ("board-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        EXPECT_TRUE(m_browser.screenshot(shot)) << shot;
    }
}

// Requests that do not come from a logged-in board page change nothing, in the browser or not.
TEST_F(BoardTest, ActionsWithoutSessionOrCsrfTokenChangeNothing)
{
    putMessage("dupont75_101_202437_95.json", fixtureOrder(""));
    httplib::Client client("127.0.0.1", m_board->port());
    const std::string answer = R"({"id": "dupont75_101_202437_95", "decision": "accept"})";

    const auto wrong = client.Post("/api/login", R"({"password": "not-the-password"})", "application/json");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    // A failed login must not hand out a session along with its error.
    EXPECT_FALSE(wrong->has_header("Set-Cookie"));

    const auto login =
        client.Post("/api/login", R"({"password": ")" + Password + R"("})", "application/json");
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 200);
    const std::string setCookie = login->get_header_value("Set-Cookie");
    EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos) << setCookie;
    EXPECT_NE(setCookie.find("SameSite=Strict"), std::string::npos) << setCookie;
    // Keeps the name=value part before the first semicolon; the attributes after it are meant for
    // the browser and are not sent back.
    const std::string cookie = setCookie.substr(0, setCookie.find(';'));
    // The token arrives in the body and the session in a cookie, and an answer has to present
    // both.
    const std::string csrf = Json::parse(login->body)["csrf"];

    struct Row {
        const char* what;
        httplib::Headers headers;
        const char* contentType;
        int status;
    };
    // The status tells which check refused: 401 for the session, 403 for the token, 400 for the
    // content type. The wrong token has the right length, so its content is what must be compared.
    const Row rows[] = {
        {"no session", {{"X-Board-CSRF", csrf}}, "application/json", 401},
        {"a forged session",
         {{"Cookie", "velmora_board=0000"}, {"X-Board-CSRF", csrf}},
         "application/json",
         401},
        {"no CSRF token", {{"Cookie", cookie}}, "application/json", 403},
        {"a wrong CSRF token",
         {{"Cookie", cookie}, {"X-Board-CSRF", std::string(csrf.size(), '0')}},
         "application/json",
         403},
        {"a form post",
         {{"Cookie", cookie}, {"X-Board-CSRF", csrf}},
         "application/x-www-form-urlencoded",
         400},
    };
    for (const Row& row : rows) {
        const auto refused = client.Post("/api/answer", row.headers, answer, row.contentType);
        ASSERT_TRUE(refused) << row.what;
        EXPECT_EQ(refused->status, row.status) << row.what;
    }
    // The client does not keep cookies between requests, so this one has no session and the orders
    // must not be listed.
    const auto orders = client.Get("/api/orders");
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->status, 401);
    // After these refusals no answer exists and the order is still waiting under its own key.
    EXPECT_TRUE(keys(AnswerFolder).empty());
    EXPECT_EQ(keys(EventFolder), std::vector<std::string>{EventFolder + "dupont75_101_202437_95.json"});

    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(
        page->get_header_value("Content-Security-Policy").rfind("default-src 'self'; script-src 'self';", 0),
        0u);
    // The policy checked above allows scripts from the board's own address only, and an inline
    // script would be blocked by it.
    EXPECT_EQ(page->body.find("<script>"), std::string::npos);
}

// The board answers through the same desk as `orders answer`: the same answer file and record.
TEST_F(BoardTest, TheBoardAndTheConsoleWriteTheSameAnswerAndRecord)
{
    const std::string name = "dupont75_101_202437_95.json";
    // Puts the same order in place, has it answered by the given means and returns the answer's
    // bytes with the handled record. It then removes both, so that the second run starts from the
    // same storage as the first.
    const auto answerOnce = [&](const std::function<void()>& answer) {
        putMessage(name, fixtureOrder(""));
        answer();
        const auto answers = keys(AnswerFolder);
        EXPECT_EQ(answers.size(), 1u);
        // A missing answer is already reported above; the empty text avoids reading past the end
        // of the list.
        std::pair<std::string, std::string> written{answers.empty() ? "" : bytesOf(answers[0]),
                                                    bytesOf(EventFolder + "handled/" + name)};
        for (const std::string& key : answers)
            m_store->remove(key);
        m_store->remove(EventFolder + "handled/" + name);
        // The record names its answer and when it was made, to the second: those differ by nature.
        static const std::regex stamps(R"(dupont75_102_\d{8}_\d{6}\.json|"handled_at": "[^"]*")");
        // Replaces the answer's file name and the time of handling with "#", leaving the rest of
        // the record to be compared.
        written.second = std::regex_replace(written.second, stamps, "#");
        return written;
    };

    // Answers with the command-line tool while the board is running, using the same configuration
    // and shop folder.
    const auto console = answerOnce([&] {
        const ToolRun run = runTool(builtTool("shop/velmora-shop"),
                                    {"orders", "answer", "dupont75_101_202437_95", "--accept", "--config",
                                     configFile().string(), "--shop", shopDir().string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
    });
    const auto board = answerOnce([&] {
        httplib::Client client("127.0.0.1", m_board->port());
        const auto login =
            client.Post("/api/login", R"({"password": ")" + Password + R"("})", "application/json");
        // A fatal assertion leaves this lambda and not the test, which is allowed because it
        // returns nothing. The comparisons below then fail on the missing answer.
        ASSERT_TRUE(login && login->status == 200);
        const std::string setCookie = login->get_header_value("Set-Cookie");
        const httplib::Headers headers = {
            {"Cookie", setCookie.substr(0, setCookie.find(';'))},
            {"X-Board-CSRF", Json::parse(login->body)["csrf"].get<std::string>()}};
        const auto answered =
            client.Post("/api/answer", headers, R"({"id": "dupont75_101_202437_95", "decision": "accept"})",
                        "application/json");
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200) << answered->body;
    });
    EXPECT_EQ(board.first, console.first);
    EXPECT_EQ(board.second, console.second);
    // Two empty records would be equal as well, so this makes sure that there was something to
    // compare.
    EXPECT_FALSE(console.second.empty());
}

} // namespace
