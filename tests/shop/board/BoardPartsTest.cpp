// SPDX-License-Identifier: MIT
// The board's login, session cookie and hour periods, in the process alone.
#include "shop/board/BoardSessions.h"
#include "shop/board/PasswordHash.h"
#include "shop/board/ShopPeriods.h"

#include <gtest/gtest.h>

#include <optional>

using namespace velmora;
using Json = nlohmann::ordered_json;

namespace {

// Feeds fixed input to the board's password hashing, cookie parsing, session store and daily
// period list, and checks what comes back. Time is passed in as an argument in the session and
// login cases, so minutes of idling are tested without waiting. The period cases likewise take
// their weekday from a hand-made date. Tables of rows cover the malformed inputs, and each row
// prints its own text or name when it fails.
TEST(BoardPassword, OnlyTheSamePasswordMatchesItsHash)
{
    const std::string hash = shop::hashPassword("counter-secret", 10'000);
    EXPECT_TRUE(shop::isPasswordHash(hash));
    EXPECT_TRUE(shop::passwordMatches("counter-secret", hash));
    EXPECT_NE(shop::hashPassword("counter-secret", 10'000), hash) << "each hash has its own salt";
    EXPECT_EQ(hash.find("counter-secret"), std::string::npos);
    // Empty, one letter short, a trailing space and another case: a near miss counts as wrong,
    // with no trimming or case folding.
    for (const char* other : {"", "counter-secre", "counter-secret ", "Counter-secret"})
        EXPECT_FALSE(shop::passwordMatches(other, hash)) << other;
}

TEST(BoardPassword, AMalformedHashMatchesNothing)
{
    const std::string good = shop::hashPassword("x", 10'000);
    // The prefix "pbkdf2-sha256$10000$" is 20 characters long, so this cuts out the salt up to the
    // last '$'. An iteration count with another number of digits would need another offset here.
    const std::string salt = good.substr(20, good.rfind('$') - 20);
    // The rows reuse the real salt, so the one with an iteration count of 1, for example, has
    // nothing else wrong with it.
    for (const std::string& hash : {std::string(), std::string("x"), "sha1$10000$" + salt + "$AAAA",
                                    "pbkdf2-sha256$1$" + salt + good.substr(good.rfind('$')),
                                    "pbkdf2-sha256$10000$" + salt + "$not base64!",
                                    "pbkdf2-sha256$10000$" + salt + "$AAAA", good + "$more"}) {
        EXPECT_FALSE(shop::isPasswordHash(hash)) << hash;
        EXPECT_FALSE(shop::passwordMatches("x", hash)) << hash;
    }
}

TEST(BoardCookie, OnlyTheNamedCookieIsRead)
{
    // The whole name has to match, so a longer name on either side finds nothing. Spaces around
    // name and value are dropped, and a name without '=' has no value.
    const struct {
        const char* header;
        std::optional<std::string> value;
    } rows[] = {
        {"velmora_board=abc", "abc"},
        {"theme=dark; velmora_board=abc; lang=fr", "abc"},
        {"  velmora_board = abc  ", "abc"},
        {"xvelmora_board=abc", std::nullopt},
        {"velmora_boardx=abc", std::nullopt},
        {"velmora_board", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(shop::cookieValue(row.header, "velmora_board"), row.value) << row.header;
}

TEST(BoardSessions, ASessionIsFoundByItsCookieUntilItIdlesOut)
{
    using namespace std::chrono;
    shop::BoardSessions sessions(minutes(10), 2);
    const auto start = shop::BoardSessions::Clock::now();
    const std::string first = sessions.open(start).token;
    const std::string cookie = "velmora_board=" + first;
    // With a limit of 10 minutes, the find at 9 keeps the session until 19 and the one at 18 until
    // 28, so at 29 it is gone. Without renewal the find at 18 would already fail.
    ASSERT_NE(sessions.find(cookie, start + minutes(9)), nullptr);
    EXPECT_NE(sessions.find(cookie, start + minutes(18)), nullptr) << "each request renews it";
    EXPECT_EQ(sessions.find(cookie, start + minutes(29)), nullptr);
    EXPECT_EQ(sessions.find("velmora_board=" + std::string(first.size(), '0'), start), nullptr);

    // Too many sessions: the oldest goes.
    const std::string a = sessions.open(start).token;
    const std::string b = sessions.open(start + minutes(1)).token;
    // The store holds two sessions, so this third one pushes out the one opened at minute 0. At
    // minute 3 none of them has idled for 10 minutes, so only the limit can explain a missing one.
    sessions.open(start + minutes(2));
    EXPECT_EQ(sessions.find("velmora_board=" + a, start + minutes(3)), nullptr);
    EXPECT_NE(sessions.find("velmora_board=" + b, start + minutes(3)), nullptr);
}

TEST(BoardSessions, RepeatedWrongPasswordsMakeLoginsWait)
{
    using namespace std::chrono;
    shop::BoardSessions sessions;
    const auto start = shop::BoardSessions::Clock::now();
    // Four failures still leave logins open; the fifth closes them for 30 seconds, shut at 29 and
    // open again at 30.
    for (int i = 0; i < 4; ++i)
        sessions.loginFailed(start);
    EXPECT_TRUE(sessions.loginAllowed(start));
    sessions.loginFailed(start);
    EXPECT_FALSE(sessions.loginAllowed(start + seconds(29)));
    EXPECT_TRUE(sessions.loginAllowed(start + seconds(30)));
}

TEST(ShopPeriods, TheDaysOpenSlotsInTheFilesOrder)
{
    std::tm monday{};
    monday.tm_wday = 1;
    // Of these seven slots only 11:30, 19:00 and 19:30 count. The others are off, have an
    // unreadable or absent start, or are a bare string instead of an object.
    const Json day = Json::parse(R"({"day_state": "on",
        "morning_service": [{"state": "on", "start": "11:30"}, {"state": "off", "start": "11:45"}],
        "evening_service": [{"state": "on", "start": "19:00"}, {"state": "on", "start": "7pm"},
                            {"state": "on"}, "19:15", {"state": "on", "start": "19:30"}]})");
    // A file is either one day's record or a set of records by weekday. The closed day keeps an
    // open slot on purpose: the state of the day outweighs its slots.
    const struct {
        const char* name;
        Json file;
        std::vector<std::string> periods;
    } rows[] = {
        {"OneDayRecord", day, {"11:30", "19:00", "19:30"}},
        {"TheWeekdaysRecord",
         {{"sunday", {{"day_state", "off"}}}, {"monday", day}},
         {"11:30", "19:00", "19:30"}},
        {"AClosedDay", {{"monday", {{"day_state", "off"}, {"morning_service", day["morning_service"]}}}}, {}},
        {"NoDayState", {{"evening_service", day["evening_service"]}}, {}},
        {"NotAnObject", Json::array({day}), {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(shop::periodsOfDay(row.file, monday), row.periods) << row.name;
}

} // namespace
