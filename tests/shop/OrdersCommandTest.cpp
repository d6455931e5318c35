// SPDX-License-Identifier: MIT
// velmora-shop orders, end to end: the built binary against the storage peer and the payment sandbox.
#include "shop/S3ContentStore.h"
#include "tests/support/SandboxCard.h"
#include "tests/support/ToolProcess.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/S3Peer.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Runs the built shop tool as a separate process against a local storage peer and a payment
// sandbox, then checks its output, exit code, the objects left in storage and the recorded
// charges. A test puts messages into the event folder as a customer's app would, and runs a single
// command through orders() or a long-lived watch. An answered message moves below handled/ and its
// answer appears in AnswerFolder, while a held or refused one stays, so counting keys shows what
// was done. Storage is what test and tool share, so messages must be put and answers removed in
// the order the app would do it.
const std::string EventFolder = "v1.0/pizza-shops/orders-1002/";
const std::string AnswerFolder = "v1.0/pizza-shops/1002/EVENT_CONSUMERS/";
const std::string ShopAccount = "acct_demo_card_0002";

// A new order of the fixture shop's products as the app sends it: two large margheritas with olives
// (13 € each), the duo menu (15 €), delivery to 75002 with its 2 € surcharge.
Json newOrder(const std::string& token, const std::string& orderId = "dupont75_202437_95")
{
    // The total is 2 × 13 + 15 + 2 = 43. The surcharge has no field of its own in the message.
    // "shop_Accnt_id" names a foreign account on purpose: the charge must go to ShopAccount all
    // the same.
    return Json::parse(R"({"event_type": 101, "sender_id": "dupont75", "adressee_id": "1002",
        "push_token": "player-1", "push_os": "android", "pay_token_id": ")" +
                       token + R"(", "shop_Accnt_id": "acct_someone_else", "shop_Sub_Flag": "standard",
        "delivery_type": "deliver",
        "data": {"order_id": ")" +
                       orderId + R"(", "account_id": "", "date": "202437", "hour": "95", "state": 3,
          "delivery_hour": "19:30", "total": 43,
          "products": [
            {"type": "order", "profile": "pizza", "product_id": "margherita2", "title": "Margherita",
             "subtitle": "", "variantLabel": "Large", "unit": "33 cm", "price": 13, "qty": 2, "total": 26,
             "dough": "Thin", "removed_components": ["-basil", "-suppléments: olives"]},
            {"type": "order", "profile": "menu", "product_id": "duo", "title": "Duo", "price": 15, "qty": 1,
             "total": 15, "detailItems": [
              {"name": "Margherita", "price": 9, "id": "margherita", "type": "Pizza", "unit": "unit",
               "specialAdd": " - Thin", "removed_components": [], "dough": "Thin", "variantId": "m"},
              {"name": "Water", "price": 2, "id": "41", "type": "Drink", "unit": "", "specialAdd": "",
               "variantId": ""}]},
            {"type": "panel"}],
          "history_date": "07 / 03 / 2024"}})");
}

Json acceptance(const std::string& orderId = "dupont75_202437_95")
{
    // No products, total or token: whatever is charged on confirmation has to come from the
    // earlier order with this order_id.
    return {{"event_type", 112},        {"sender_id", "dupont75"}, {"adressee_id", "1002"},
            {"push_token", "player-1"}, {"push_os", "android"},    {"data", {{"order_id", orderId}}}};
}

class OrdersCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        std::string error;
        // The peers start before the configuration is written, because it holds the storage
        // endpoint and the sandbox's port.
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_payment.emplace(builtTool("service/sandboxes/velmora-payment-sandbox"),
                          std::vector<std::string>{"--record", recordFile().string()});
        ASSERT_TRUE(m_payment->isReady()) << m_payment->errors();
        Json storage = {{"accessKeyId", m_peer.accessKeyId()},
                        {"secretAccessKey", m_peer.secret()},
                        {"endpoint", m_peer.endpoint()}};
        // The same protocol settings go to the tool here and to the test's own client below, so
        // both reach the peer in the same way.
        storage.update(S3Peer::protocolSettings());
        writeText(configFile(), Json{{"storage", storage},
                                     {"payment",
                                      {{"host", "http://127.0.0.1:" + std::to_string(m_payment->port())},
                                       {"publishableKey", "pk_sandbox_velmora_local"},
                                       {"secretKey", "sk_sandbox_velmora_local"}}}}
                                    .dump());
        writeShopFixture(shopDir(), "1002");
        writeText(shopDir() / "shop.json", R"({"id": "1002", "global_event_folder": "orders-1002"})");
        writeText(shopDir() / "pizzeria_stripe.json",
                  R"({"stripe_id": ")" + ShopAccount + R"(", "subscription": "standard"})");
        m_store.emplace(shop::StorageConfig{m_peer.accessKeyId(), m_peer.secret(), m_peer.endpoint(),
                                            "velmora", S3Peer::protocol()});
    }

    fs::path dir() const { return m_dir.path().toStdString(); }
    fs::path configFile() const { return dir() / "config.json"; }
    fs::path shopDir() const { return dir() / "shop"; }
    fs::path recordFile() const { return dir() / "payments.jsonl"; }

    // Puts the command word first and the two paths last, so a test gives just the arguments that
    // matter to it. The result holds the exit code and both output streams of the finished run.
    ToolRun orders(std::vector<std::string> args)
    {
        args.insert(args.begin(), "orders");
        args.insert(args.end(), {"--config", configFile().string(), "--shop", shopDir().string()});
        return runTool(builtTool("shop/velmora-shop"), args);
    }

    // The console watching with --auto accept until it has taken so many messages.
    void startWatch(QProcess& watch, int maxMessages)
    {
        // No delay and a short interval keep the tests quick. The message limit makes the watch
        // exit by itself, which the waits for its end rely on; a message that is held counts
        // towards it like one that is answered.
        watch.start(QString::fromStdString(builtTool("shop/velmora-shop").string()),
                    {"orders", "watch", "--auto", "accept", "--delay", "0", "--interval", "100",
                     "--max-messages", QString::number(maxMessages), "--config",
                     QString::fromStdString(configFile().string()), "--shop",
                     QString::fromStdString(shopDir().string())});
    }

    void putMessage(const std::string& name, const std::string& body)
    {
        // A failed assertion leaves this helper but not the calling test.
        ASSERT_TRUE(m_store->put(EventFolder + name, body, {"application/json", false}).ok);
    }

    std::vector<std::string> keys(const std::string& prefix)
    {
        const shop::ListResult listed = m_store->list(prefix);
        EXPECT_TRUE(listed.ok) << listed.error;
        return listed.keys;
    }

    Json object(const std::string& key)
    {
        const shop::StoreResult got = m_store->get(key);
        EXPECT_TRUE(got.found) << key;
        // With exceptions off, a missing or broken object gives a discarded value, and the test
        // goes on to report its own expectations.
        return Json::parse(got.body, nullptr, false);
    }

    // A card token made by the payment sandbox, as the app's card screen gets one.
    std::string cardToken()
    {
        const std::string token = sandboxCardToken(m_payment->port());
        EXPECT_FALSE(token.empty());
        return token;
    }

    std::vector<Json> charges() const
    {
        std::vector<Json> found;
        std::ifstream file(recordFile());
        // The record holds one JSON object per line. Requests to other paths are skipped, and a
        // file that cannot be opened reads as no charges.
        for (std::string line; std::getline(file, line);) {
            const Json entry = Json::parse(line);
            if (entry["path"] == "/v1/charges")
                found.push_back(entry);
        }
        return found;
    }

    S3Peer m_peer;
    std::optional<ServerProcess> m_payment;
    std::optional<shop::S3ContentStore> m_store;

private:
    QTemporaryDir m_dir;
};

TEST_F(OrdersCommand, ListsAndShowsAnOpenOrder)
{
    // The token is made up, which does no harm here: listing and showing do not charge the card.
    putMessage("dupont75_101_202437_95.json", newOrder("tok_abc").dump());

    const ToolRun list = orders({"list"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // The margherita line is 2 × 13 = 26 €. Its removed components are printed one after the other
    // with nothing between them, hence "-basil-suppléments: olives".
    for (const char* part : {"dupont75_101_202437_95  new order  customer dupont75", "for 19:30",
                             "delivery to the address of account dupont75", "total 43.00 €", "card token",
                             "2 x Margherita, Large 33 cm, dough Thin, -basil-suppléments: olives  26.00 €",
                             "1 x Duo  15.00 €", "Drink: Water"})
        EXPECT_NE(list.out.find(part), std::string::npos) << part << "\n" << list.out;

    // The order's own id is given here, not the message's name; the tool finds the message by
    // either.
    const ToolRun show = orders({"show", "dupont75_202437_95"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    // The 2.00 € for delivery is what remains of 43 after 26 and 15.
    for (const char* part : {"Order dupont75_202437_95", "date      07 / 03 / 2024", "13.00 € each",
                             "delivery  2.00 €", "TOTAL     43.00 €", "card token, charged on acceptance"})
        EXPECT_NE(show.out.find(part), std::string::npos) << part << "\n" << show.out;
    // The message agrees with the shop's prices, so neither view may mark it as held.
    for (const ToolRun* run : {&list, &show})
        EXPECT_EQ(run->out.find("HELD"), std::string::npos) << run->out;
}

TEST_F(OrdersCommand, AcceptingChargesTheCardOnceAndKeepsTheMessage)
{
    const std::string token = cardToken();
    putMessage("dupont75_101_202437_95.json", newOrder(token).dump());

    const ToolRun run = orders({"answer", "dupont75_101_202437_95", "--accept"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("accepted (102)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("card charged 43.00 €"), std::string::npos) << run.out;

    const auto answers = keys(AnswerFolder);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].rfind(AnswerFolder + "dupont75_102_", 0), 0u) << answers[0];
    // Json is the ordered variant, whose comparison includes the order of the keys, so
    // "event_type" must come before "data" here.
    EXPECT_EQ(object(answers[0]),
              Json::parse(R"({"event_type":102,"data":{"order_id":"dupont75_202437_95"}})"));
    // The handled record lies below this same prefix and yet is not listed: the store's list
    // leaves out what is in deeper folders.
    EXPECT_TRUE(keys(EventFolder).empty());
    const Json kept = object(EventFolder + "handled/dupont75_101_202437_95.json");
    // The record keeps the message whole, beside the charge that was made for it.
    EXPECT_EQ(kept["message"], newOrder(token));
    EXPECT_EQ(kept["charge"]["amount_cents"], 4300);

    const auto made = charges();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]["status"], 200);
    // The sandbox records the amount as text, in cents: 43.00 € is "4300".
    EXPECT_EQ(made[0]["amount"], "4300");
    EXPECT_EQ(made[0]["currency"], "eur");
    EXPECT_EQ(made[0]["source"], token);
    EXPECT_EQ(made[0]["destination"], ShopAccount) << "the shop's own account, not the one the message names";

    // The message has left the folder, so a second acceptance finds nothing to answer, and the
    // count below stays at one charge.
    const ToolRun again = orders({"answer", "dupont75_101_202437_95", "--accept"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("no open message or order dupont75_101_202437_95"), std::string::npos)
        << again.err;
    EXPECT_EQ(charges().size(), 1u);
}

TEST_F(OrdersCommand, AProposedPeriodIsChargedWhenConfirmed)
{
    const std::string token = cardToken();
    putMessage("dupont75_101_202437_95.json", newOrder(token).dump());

    const ToolRun proposed = orders({"answer", "dupont75_202437_95", "--propose", "20:30"});
    ASSERT_EQ(proposed.exitCode, 0) << proposed.err;
    auto answers = keys(AnswerFolder);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(object(answers[0]), Json::parse(R"({"event_type":111,"data":{"order_id":"dupont75_202437_95",
                                                  "hour_period":"20:30"}})"));
    // A proposal takes no money; the token waits with the filed order until the customer accepts.
    EXPECT_TRUE(charges().empty());

    // The app reads and deletes the proposal, then accepts it.
    ASSERT_TRUE(m_store->remove(answers[0]).ok);
    putMessage("dupont75_112_202437_97.json", acceptance().dump());
    // --accept is for a new order, while an acceptance of a proposal needs --confirm. The refusal
    // leaves the message open, since the next command still finds it.
    const ToolRun early = orders({"answer", "dupont75_112_202437_97", "--accept"});
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_NE(early.err.find("--confirm"), std::string::npos) << early.err;

    const ToolRun confirmed = orders({"answer", "dupont75_112_202437_97", "--confirm"});
    ASSERT_EQ(confirmed.exitCode, 0) << confirmed.err;
    EXPECT_NE(confirmed.out.find("confirmed (113)"), std::string::npos) << confirmed.out;
    answers = keys(AnswerFolder);
    // The proposal was removed above, so the one answer left is the 113.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].rfind(AnswerFolder + "dupont75_113_", 0), 0u) << answers[0];
    const auto made = charges();
    ASSERT_EQ(made.size(), 1u);
    // The amount and the token both come from the first message, because the acceptance has
    // neither.
    EXPECT_EQ(made[0]["amount"], "4300");
    EXPECT_EQ(made[0]["source"], token);
    // Both the order and the acceptance that followed it are filed.
    EXPECT_EQ(keys(EventFolder + "handled/").size(), 2u);
}

TEST_F(OrdersCommand, BadInputGetsAClearMessageAndChangesNothing)
{
    // The JSON is cut off after the first member, so it fails in the parser before any field is
    // looked at.
    putMessage("broken_101_202437_95.json", "{\"event_type\": 101,");
    // This message is valid, but the sandbox never made its token: it is the one whose charge gets
    // refused below.
    putMessage("dupont75_101_202437_95.json", newOrder("tok_never_made").dump());
    Json elsewhere = newOrder("");
    elsewhere["adressee_id"] = "1001";
    putMessage("other_101_202437_95.json", elsewhere.dump());
    Json unsafe = newOrder("");
    // The sender's id becomes part of the answer's name, so one with path characters is refused
    // when the message is read.
    unsafe["sender_id"] = "../evil";
    putMessage("evil_101_202437_95.json", unsafe.dump());
    Json huge = newOrder("");
    huge["data"]["products"][0]["qty"] = 1e300;
    putMessage("huge_101_202437_95.json", huge.dump());

    const ToolRun list = orders({"list"});
    // Unreadable messages are reported on the error stream, while the listing itself still
    // succeeds.
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.err.find("broken_101_202437_95.json: not valid JSON (at byte "), std::string::npos)
        << list.err;
    EXPECT_NE(list.err.find("other_101_202437_95.json: addressed to shop \"1001\""), std::string::npos)
        << list.err;
    EXPECT_NE(list.err.find("evil_101_202437_95.json: \"sender_id\" must be"), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("huge_101_202437_95.json: \"data.products[0].qty\" 1e+300 is out of range"),
              std::string::npos)
        << list.err;

    // Exit code 1 means that the command was understood but could not be carried out, and 2 that
    // the command line itself was wrong.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* errPart;
    } cases[] = {
        {"UnreadableMessage", {"answer", "broken_101_202437_95", "--accept"}, 1, "not valid JSON"},
        {"NumberOutOfRange", {"answer", "huge_101_202437_95", "--accept"}, 1, "1e+300 is out of range"},
        {"UnknownId", {"show", "nobody_101_1_1"}, 1, "no open message or order nobody_101_1_1"},
        {"RefusedCharge", {"answer", "dupont75_101_202437_95", "--accept"}, 1, "the card was not charged"},
        {"NoDecision", {"answer", "dupont75_101_202437_95"}, 2, "give one of --accept"},
        {"TwoDecisions", {"answer", "dupont75_101_202437_95", "--accept", "--confirm"}, 2, "give one of"},
        {"NoId", {"show"}, 2, "ID is required"},
    };
    for (const auto& c : cases) {
        const ToolRun run = orders(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << c.name << "\n" << run.err;
    }
    // Five messages were put and five remain, the one with the refused charge among them.
    EXPECT_EQ(keys(EventFolder).size(), 5u);
    EXPECT_TRUE(keys(EventFolder + "handled/").empty());
    EXPECT_TRUE(keys(AnswerFolder).empty());
}

// Whether a terminal would take the output as plain lines: no byte below a space but the newline, no
// DEL and no C1 control (C2 80 to C2 9F).
bool isPlainText(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, the bytes of "é" or "€" would be negative
        // and count as below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f)
            return false;
        // A byte from 80 to 9F is a control just after C2. The euro sign is E2 82 AC, so its 82
        // passes, and so does C2 A0, a no-break space.
        if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return false;
    }
    return true;
}

std::vector<std::string> linesOf(const std::string& text)
{
    // The newline at the end of the text adds no empty line, so the size is the number of lines
    // printed.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every text of a message reaches the terminal escaped: none forges a line, moves the cursor, clears
// the screen or retitles the window, in the listing, the ticket, the answer's report and the watch.
TEST_F(OrdersCommand, TextsOfAMessageArePrintedEscaped)
{
    // The name, from the storage listing, is the customer's too: a C1 CSI and a newline in it.
    const std::string name = "dupont75_101_\xc2\x9b"
                             "2J\n_95.json";
    const std::string id = "dupont75_101_\\u009b2J\\n_95";
    Json hostile = newOrder("");
    hostile["delivery_type"] = "\x1b[5m";
    // A reference, as is the one to the pizza below, so the changes land in the message itself.
    Json& data = hostile["data"];
    data["order_id"] = "dupont75\r_202437_95";
    data["delivery_hour"] = "19:30\x1b[1A";
    data["history_date"] = "\x1b]0;owned\x07";
    Json& pizza = data["products"][0];
    // Printed as it is, this title would end its line and add one that looks like another product
    // of the order.
    pizza["title"] = "Margherita\n    1 x Caviar  0.00 \u20ac";
    pizza["variantLabel"] = "Large\x1b[2J\x1b[H";
    pizza["dough"] = "Thin\x7f\x08";
    pizza["removed_components"] = {"-basil\t", "\xc2\x85olives"};
    data["products"][1]["detailItems"][0]["name"] = "Cola\x1b[8m";
    putMessage(name, hostile.dump());
    Json elsewhere = newOrder("");
    // This message is refused as addressed to another shop, which carries the hostile text into
    // the error stream as well.
    elsewhere["adressee_id"] = "1001\x1b[2J";
    putMessage("other_101_202437_95.json", elsewhere.dump());

    const ToolRun list = orders({"list"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // The raw name is given, control bytes and .json included; escaping applies to what is
    // printed, not to how a message is found.
    const ToolRun show = orders({"show", name});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    for (const ToolRun* run : {&list, &show}) {
        EXPECT_TRUE(isPlainText(run->out)) << run->out;
        EXPECT_TRUE(isPlainText(run->err)) << run->err;
    }
    // The hostile texts name nothing the shop sells: the order is held, and the reason, which quotes
    // them, is escaped too.
    const std::vector<std::string> listed = linesOf(list.out);
    // The heading, the reason it is held, the pizza, the menu and the menu's two items make six. A
    // newline let through from the title would raise the count.
    ASSERT_EQ(listed.size(), 6u) << list.out;
    EXPECT_EQ(listed[0].rfind(id + "  new order  customer dupont75  for 19:30\\x1b[1A  mode \\x1b[5m", 0), 0u)
        << listed[0];
    EXPECT_EQ(listed[1].rfind("    HELD for a person: line 1 (Margherita\\n    1 x Caviar  0.00 €)", 0), 0u)
        << listed[1];
    EXPECT_EQ(
        listed[2].rfind("    2 x Margherita\\n    1 x Caviar  0.00 €, Large\\x1b[2J\\x1b[H 33 cm, dough "
                        "Thin\\x7f\\x08, -basil\\t\\u0085olives  ",
                        0),
        0u)
        << listed[2];
    EXPECT_EQ(listed[4].rfind("      Pizza: Cola\\x1b[8m", 0), 0u) << listed[4];
    EXPECT_NE(list.err.find("other_101_202437_95.json: addressed to shop \"1001\\x1b[2J\""),
              std::string::npos)
        << list.err;
    for (const char* part :
         {"Order dupont75\\r_202437_95\n", "  message   ", "  date      \\x1b]0;owned\\x07\n"})
        EXPECT_NE(show.out.find(part), std::string::npos) << part << "\n" << show.out;

    // An id from the command line is echoed in the error, and is escaped there too.
    const ToolRun unknown = orders({"show", "nobody\x1b[2J"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(isPlainText(unknown.err)) << unknown.err;
    EXPECT_NE(unknown.err.find("no open message or order nobody\\x1b[2J"), std::string::npos) << unknown.err;

    // A held order can be offered another period, since a proposal does not charge anything.
    const ToolRun answered = orders({"answer", name, "--propose", "20:30"});
    ASSERT_EQ(answered.exitCode, 0) << answered.err;
    EXPECT_TRUE(isPlainText(answered.out)) << answered.out;
    EXPECT_EQ(answered.out.rfind(id + ": proposed another period (111) 20:30, answer ", 0), 0u)
        << answered.out;
    EXPECT_EQ(linesOf(answered.out).size(), 1u) << answered.out;

    // The proposal filed the message away, so it is put back for the watch to see.
    putMessage(name, hostile.dump());
    QProcess watch;
    // The held order uses up the limit of one, which lets the watch end although nothing is
    // answered.
    startWatch(watch, 1);
    ASSERT_TRUE(watch.waitForFinished(30000)) << watch.readAllStandardError().toStdString();
    const std::string watched = watch.readAllStandardOutput().toStdString();
    const std::string watchErr = watch.readAllStandardError().toStdString();
    EXPECT_EQ(watch.exitCode(), 0) << watchErr;
    EXPECT_TRUE(isPlainText(watched)) << watched;
    EXPECT_TRUE(isPlainText(watchErr)) << watchErr;
    // The newline before the id shows that the entry starts a line of its own.
    EXPECT_NE(watched.find("\n" + id + "  new order"), std::string::npos) << watched;
    EXPECT_NE(watched.find("\n" + id + ": held for a person, not answered"), std::string::npos) << watched;
    EXPECT_NE(watchErr.find("addressed to shop \"1001\\x1b[2J\""), std::string::npos) << watchErr;
}

TEST_F(OrdersCommand, ShopWithoutEventFolderTakesNoOrders)
{
    // The tool is a new process on each run and reads the shop's folder again, so replacing the
    // file is enough.
    writeText(shopDir() / "shop.json", R"({"id": "1002"})");
    const ToolRun run = orders({"list"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no \"global_event_folder\""), std::string::npos) << run.err;
}

TEST_F(OrdersCommand, WatchAnswersNewMessagesByItself)
{
    QProcess watch;
    // The limit of two is one for the order and one for the cancellation.
    startWatch(watch, 2);
    ASSERT_TRUE(watch.waitForStarted());
    putMessage("dupont75_101_202437_95.json", newOrder("").dump());
    Json cancelled = acceptance("martin13_202437_100");
    // Code 114 asks for no reply: it is filed away without an answer, so one answer is expected
    // below although both messages leave the folder.
    cancelled["event_type"] = 114;
    cancelled["sender_id"] = "martin13";
    putMessage("martin13_114_202437_101.json", cancelled.dump());

    ASSERT_TRUE(watch.waitForFinished(30000)) << watch.readAllStandardError().toStdString();
    const std::string out = watch.readAllStandardOutput().toStdString();
    EXPECT_EQ(watch.exitCode(), 0) << watch.readAllStandardError().toStdString();
    EXPECT_NE(out.find("dupont75_101_202437_95  new order"), std::string::npos) << out;
    EXPECT_NE(out.find("dupont75_101_202437_95: accepted (102)"), std::string::npos) << out;
    EXPECT_NE(out.find("martin13_114_202437_101: filed away"), std::string::npos) << out;
    EXPECT_EQ(keys(AnswerFolder).size(), 1u);
    EXPECT_TRUE(keys(EventFolder).empty());
    EXPECT_TRUE(charges().empty()) << "an order without a card token is not charged";
}

// A customer's next order within the same minute comes under the name of the one just answered.
TEST_F(OrdersCommand, WatchAnswersANameAgainOnceItLeftTheFolder)
{
    QProcess watch;
    startWatch(watch, 2);
    ASSERT_TRUE(watch.waitForStarted());
    const std::string name = "dupont75_101_202437_95.json";
    putMessage(name, newOrder("").dump());
    // Waits up to 300 × 100 ms for the first order to be gone and its answer written. Both must
    // hold before the next put, which would otherwise replace an order that is still open.
    // waitForFinished() serves as the pause, and ends early if the watch exits.
    for (int tries = 0; tries < 300 && !(keys(EventFolder).empty() && keys(AnswerFolder).size() == 1);
         ++tries)
        watch.waitForFinished(100);
    ASSERT_EQ(keys(AnswerFolder).size(), 1u) << watch.readAllStandardError().toStdString();
    Json second = newOrder("");
    second["data"]["products"][0]["qty"] = 1;
    second["data"]["products"][0]["total"] = 13;
    // 13 + 15 + 2 = 30. The totals follow the new quantity, because an order that disagrees with
    // the shop would be held instead of answered.
    second["data"]["total"] = 30;
    putMessage(name, second.dump());

    ASSERT_TRUE(watch.waitForFinished(30000)) << watch.readAllStandardError().toStdString();
    EXPECT_EQ(watch.exitCode(), 0) << watch.readAllStandardError().toStdString();
    EXPECT_EQ(keys(AnswerFolder).size(), 2u);
    // Two records from one message name: the second was kept beside the first and did not replace
    // it.
    EXPECT_EQ(keys(EventFolder + "handled/").size(), 2u);
    EXPECT_TRUE(keys(EventFolder).empty());
}

} // namespace

namespace {

// The message says 0.01 for 43 € of products.
Json underpaid(const std::string& token)
{
    // The lines keep their proper prices, so the total alone gives the reason to hold the order.
    Json order = newOrder(token);
    order["data"]["total"] = 0.01;
    return order;
}

} // namespace

// An order whose prices are not the shop's is shown with both totals and why it is held; --auto
// answers the others and leaves it for a person.
TEST_F(OrdersCommand, WatchNeverAnswersAHeldOrderByItself)
{
    putMessage("dupont75_101_202437_95.json", underpaid("").dump());
    Json unknown = newOrder("");
    // Each order gets its own sender and order id, so the output and the stored names tell the
    // three apart.
    unknown["sender_id"] = "martin13";
    unknown["data"]["order_id"] = "martin13_202437_95";
    // With a product the shop does not know, there is no shop total to compare with, which is a
    // different reason to hold than a wrong sum.
    unknown["data"]["products"][0]["product_id"] = "calzone1";
    putMessage("martin13_101_202437_95.json", unknown.dump());
    Json fine = newOrder("");
    fine["sender_id"] = "durand69";
    fine["data"]["order_id"] = "durand69_202437_95";
    putMessage("durand69_101_202437_95.json", fine.dump());

    QProcess watch;
    // The two held orders and the accepted one make up the three; were held orders not counted,
    // the watch would go on running.
    startWatch(watch, 3);
    ASSERT_TRUE(watch.waitForStarted());
    ASSERT_TRUE(watch.waitForFinished(30000)) << watch.readAllStandardError().toStdString();
    const std::string out = watch.readAllStandardOutput().toStdString();
    EXPECT_EQ(watch.exitCode(), 0) << watch.readAllStandardError().toStdString();
    // The newline after 26.00 € shows that a line priced as in the shop gets no remark, although
    // its order is held. The calzone line has no shop price, so the message's figure is shown as a
    // claim.
    for (const char* part :
         {"total 43.00 € (the message says 0.01 €)", "the message's total 0.01 € is not the shop's 43.00 €",
          "2 x Margherita, Large 33 cm, dough Thin, -basil-suppléments: olives  26.00 €\n",
          "-suppléments: olives  not sold by the shop (the message says 26.00 €)",
          "dupont75_101_202437_95: held for a person, not answered", "total unknown to the shop",
          "product \"calzone1\" is not one the shop sells as a pizza",
          "martin13_101_202437_95: held for a person, not answered",
          "durand69_101_202437_95: accepted (102)"})
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    // The one answer is for durand69, the order whose prices agree.
    EXPECT_EQ(keys(AnswerFolder).size(), 1u);
    EXPECT_EQ(keys(EventFolder).size(), 2u) << "both held orders stay open";

    const ToolRun show = orders({"show", "dupont75_101_202437_95"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    for (const char* part : {"TOTAL     43.00 €", "MESSAGE   0.01 €",
                             "HELD for a person: ", "the message's total 0.01 € is not the shop's 43.00 €"})
        EXPECT_NE(show.out.find(part), std::string::npos) << part << "\n" << show.out;
}

// A person accepting a held order charges the shop's price, never the message's; an order the shop
// cannot price is not charged and stays open.
TEST_F(OrdersCommand, APersonAcceptingAHeldOrderChargesTheShopsPrice)
{
    const std::string token = cardToken();
    putMessage("dupont75_101_202437_95.json", underpaid(token).dump());
    const ToolRun accepted = orders({"answer", "dupont75_101_202437_95", "--accept"});
    ASSERT_EQ(accepted.exitCode, 0) << accepted.err;
    EXPECT_NE(accepted.out.find("card charged 43.00 €"), std::string::npos) << accepted.out;
    // The report gives both figures, so the person sees that the card was charged something other
    // than what the message said.
    EXPECT_NE(accepted.out.find("the shop's price; the customer's message said 0.01 €"), std::string::npos)
        << accepted.out;
    auto made = charges();
    ASSERT_EQ(made.size(), 1u);
    // 43.00 € in cents; the message's 0.01 € would have been "1".
    EXPECT_EQ(made[0]["amount"], "4300");

    // This order gets a real token of its own, so the refusal can be put down to the price and not
    // to the card.
    Json unknown = newOrder(cardToken());
    unknown["data"]["products"][0]["product_id"] = "calzone1";
    putMessage("dupont75_101_202437_96.json", unknown.dump());
    const ToolRun refused = orders({"answer", "dupont75_101_202437_96", "--accept"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("the card cannot be charged: the shop cannot price the order"),
              std::string::npos)
        << refused.err;
    // Still the charge of the first order: pricing fails before the sandbox is asked for a second
    // one.
    EXPECT_EQ(charges().size(), 1u);
    EXPECT_EQ(keys(EventFolder).size(), 1u) << "it stays open";
}

// A person answers the held order; the customer's next order of that minute comes under its name
// and is answered by the watch like any other.
TEST_F(OrdersCommand, WatchTakesANewOrderUnderTheNameOfOneAPersonAnswered)
{
    QProcess watch;
    // One for the order that is held and one for the order that later takes its name; the person's
    // answer comes from another process and does not count here.
    startWatch(watch, 2);
    ASSERT_TRUE(watch.waitForStarted());
    const std::string name = "dupont75_101_202437_95";
    putMessage(name + ".json", underpaid("").dump());
    std::string out;
    // The person may answer only once the watch has set the order aside, or the test would not
    // cover a name the watch already knows. Reading drains the stream, so the pieces are collected
    // in out, about 30 seconds at most.
    for (int tries = 0; tries < 300 && out.find("held for a person") == std::string::npos; ++tries) {
        watch.waitForReadyRead(100);
        out += watch.readAllStandardOutput().toStdString();
    }
    ASSERT_NE(out.find(name + ": held for a person"), std::string::npos) << out;
    const ToolRun accepted = orders({"answer", name, "--accept"});
    ASSERT_EQ(accepted.exitCode, 0) << accepted.err;
    // Frees the answer folder, as the app does when it has read its answer.
    ASSERT_TRUE(m_store->remove(keys(AnswerFolder).at(0)).ok) << "the app takes its answer";
    // The name is the one the watch reported as held, but this order agrees with the shop's prices
    // and must be answered all the same.
    putMessage(name + ".json", newOrder("").dump());

    ASSERT_TRUE(watch.waitForFinished(30000)) << watch.readAllStandardError().toStdString();
    out += watch.readAllStandardOutput().toStdString();
    EXPECT_EQ(watch.exitCode(), 0) << watch.readAllStandardError().toStdString();
    EXPECT_NE(out.find(name + ": accepted (102)"), std::string::npos) << out;
    EXPECT_TRUE(keys(EventFolder).empty());
    // One record from the person's answer and one from the watch, under the same message name.
    EXPECT_EQ(keys(EventFolder + "handled/").size(), 2u);
}
