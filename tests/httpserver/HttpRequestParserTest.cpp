// SPDX-License-Identifier: MIT
#include "httpserver/HttpRequestParser.h"

#include <gtest/gtest.h>

namespace velmora::http {
namespace {

using State = HttpParse::State;

// Small enough for short literals to cross each limit. With 4 headers allowed, the Host line in
// Head plus A, B, C and D makes 5 and is refused; with 16 body bytes allowed, a Content-Length of
// 17 is refused before any body arrives.
HttpLimits smallLimits()
{
    HttpLimits limits;
    limits.maxRequestLineBytes = 64;
    limits.maxHeaderBytes = 256;
    limits.maxHeaderCount = 4;
    limits.maxBodyBytes = 16;
    return limits;
}

// Rows fill this by position, so one that needs keepAlive false must also spell out the status 0
// and the body before it. The defaults describe a complete request with no body on a connection
// that stays open.
struct ParseCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters and digits.
    const char* name;
    std::string bytes;
    State state;
    int status = 0;        // for a refusal
    const char* body = ""; // for a complete request
    bool keepAlive = true; // for a complete request
};

void PrintTo(const ParseCase& row, std::ostream* os)
{
    *os << row.name;
}

class HttpParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HttpParsing, TakesOrRefusesTheRequest)
{
    const ParseCase& c = GetParam();
    const HttpParse parse = parseHttpRequest(c.bytes, smallLimits());
    // The later checks only make sense in the expected state, so a mismatch ends the row here,
    // with the parser's own reason in the message.
    ASSERT_EQ(parse.state, c.state) << parse.reason;
    if (c.state == State::Refused) {
        EXPECT_EQ(parse.status, c.status) << parse.reason;
        EXPECT_FALSE(parse.reason.empty());
    }
    if (c.state == State::Complete) {
        EXPECT_EQ(parse.request.body, c.body);
        EXPECT_EQ(parse.request.keepAlive, c.keepAlive);
        // Every complete row is exactly one request with nothing after it, so all its bytes must
        // be used up. That includes skipped ones, such as the four bytes of empty lines that open
        // LeadingEmptyLines.
        EXPECT_EQ(parse.consumed, c.bytes.size());
    }
}

// Ends after the Host line without the empty line that closes a head, so rows can append more
// headers and must add the final line break themselves. Used alone it is an incomplete request.
const std::string Head = "POST /op HTTP/1.1\r\nHost: x\r\n";

// Status codes separate the kinds of refusal: 400 for malformed input, 413 for a body too long,
// 414 for the request line, 431 for the headers, 501 for a transfer coding and 505 for another
// HTTP version. A length with more digits than 64 bits can hold is still a number, so it gets 413,
// while "-1", "+1" and "2, 2" get 400. Equal repeated lengths are accepted, differing ones are
// not. EndlessTarget has 85 bytes and no line end, over the limit of 64, so it is refused instead
// of being reported as incomplete.
INSTANTIATE_TEST_SUITE_P(
    HttpRequestParser, HttpParsing,
    ::testing::Values(
        ParseCase{"NoBody", "GET /op HTTP/1.1\r\nHost: x\r\n\r\n", State::Complete},
        ParseCase{"Body", Head + "Content-Length: 5\r\n\r\nhello", State::Complete, 0, "hello"},
        ParseCase{"BareLineFeeds", "POST /op HTTP/1.1\nHost: x\nContent-Length: 2\n\nok", State::Complete, 0,
                  "ok"},
        ParseCase{"LeadingEmptyLines", "\r\n\r\nGET /op HTTP/1.1\r\nHost: x\r\n\r\n", State::Complete},
        ParseCase{"EmptyHost", "GET /op HTTP/1.1\r\nhost:\r\n\r\n", State::Complete},
        ParseCase{"OneZeroWithoutHost", "POST /op HTTP/1.0\r\nContent-Length: 2\r\n\r\nok", State::Complete,
                  0, "ok", false},
        ParseCase{"CloseOnOneOne", Head + "Connection: close\r\n\r\n", State::Complete, 0, "", false},
        ParseCase{"OneZeroClosesByDefault", "GET /op HTTP/1.0\r\n\r\n", State::Complete, 0, "", false},
        ParseCase{"OneZeroKeepAlive", "GET /op HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", State::Complete},
        ParseCase{"SameLengthTwice", Head + "Content-Length: 2\r\ncontent-length: 2\r\n\r\nok",
                  State::Complete, 0, "ok"},
        ParseCase{"HeadNotEnded", Head, State::Incomplete},
        ParseCase{"RequestLineNotEnded", "POST /o", State::Incomplete},
        ParseCase{"BodyNotAllThere", Head + "Content-Length: 5\r\n\r\nhel", State::Incomplete},
        ParseCase{"NoVersion", "GET /op\r\n\r\n", State::Refused, 400},
        ParseCase{"OneOneWithoutHost", "GET /op HTTP/1.1\r\n\r\n", State::Refused, 400},
        // Refused at the end of the head: its body is never waited for, nor a 100 Continue sent.
        ParseCase{"OneOneWithoutHostBeforeItsBody",
                  "POST /op HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n", State::Refused,
                  400},
        ParseCase{"TwoHosts", Head + "Host: y\r\n\r\n", State::Refused, 400},
        ParseCase{"TwoHostsOnOneZero", "GET /op HTTP/1.0\r\nHost: x\r\nHOST: y\r\n\r\n", State::Refused, 400},
        ParseCase{"TwoSpacesInTarget", "GET /a b HTTP/1.1\r\n\r\n", State::Refused, 400},
        ParseCase{"ControlInTarget", "GET /a\x01 HTTP/1.1\r\n\r\n", State::Refused, 400},
        ParseCase{"BadMethod", "G(T /op HTTP/1.1\r\n\r\n", State::Refused, 400},
        ParseCase{"HttpTwo", "PRI * HTTP/2.0\r\n\r\n", State::Refused, 505},
        ParseCase{"NotHttp", "GET /op FTP/1.1\r\n\r\n", State::Refused, 400},
        ParseCase{"HeaderWithoutColon", Head + "Broken\r\n\r\n", State::Refused, 400},
        ParseCase{"SpaceBeforeColon", Head + "Content-Length : 2\r\n\r\nok", State::Refused, 400},
        ParseCase{"FoldedHeader", Head + "X-A: 1\r\n  more\r\n\r\n", State::Refused, 400},
        ParseCase{"ControlInValue", Head + "X-A: 1\x0b\r\n\r\n", State::Refused, 400},
        ParseCase{"NegativeLength", Head + "Content-Length: -1\r\n\r\n", State::Refused, 400},
        ParseCase{"SignedLength", Head + "Content-Length: +1\r\n\r\nx", State::Refused, 400},
        ParseCase{"ConflictingLengths", Head + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc",
                  State::Refused, 400},
        ParseCase{"ListOfLengths", Head + "Content-Length: 2, 2\r\n\r\nok", State::Refused, 400},
        ParseCase{"HugeLength", Head + "Content-Length: 99999999999999999999999\r\n\r\n", State::Refused,
                  413},
        ParseCase{"BodyOverLimit", Head + "Content-Length: 17\r\n\r\n", State::Refused, 413},
        ParseCase{"Chunked", Head + "Transfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", State::Refused,
                  501},
        ParseCase{"LongTarget", "GET /" + std::string(80, 'a') + " HTTP/1.1\r\n\r\n", State::Refused, 414},
        // Refused before the line ends: a client cannot make the server wait for more of it.
        ParseCase{"EndlessTarget", "GET /" + std::string(80, 'a'), State::Refused, 414},
        ParseCase{"TooManyHeaders", Head + "A: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", State::Refused, 431},
        ParseCase{"HeadTooLarge", Head + "X-Big: " + std::string(300, 'a') + "\r\n\r\n", State::Refused, 431},
        ParseCase{"EndlessHeader", Head + "X-Big: " + std::string(300, 'a'), State::Refused, 431},
        ParseCase{"EndlessEmptyLines", std::string(300, '\n'), State::Refused, 431}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(HttpRequestParser, ReadsTheRequestsParts)
{
    // The value of content-type has two spaces before it and one after, to show that both sides
    // are trimmed. The three bytes after "ok" lie beyond the Content-Length of 2.
    const std::string bytes = "POST /VerifyKeyCode?x=1 HTTP/1.1\r\nHost: a\r\ncontent-type:  text/plain "
                              "\r\nContent-Length: 2\r\n\r\nokGET";
    const HttpParse parse = parseHttpRequest(bytes, HttpLimits{});
    ASSERT_EQ(parse.state, State::Complete);
    EXPECT_EQ(parse.request.method, "POST");
    EXPECT_EQ(parse.request.target, "/VerifyKeyCode?x=1");
    // The path drops the query, which the target keeps.
    EXPECT_EQ(parse.request.path, "/VerifyKeyCode");
    // Sent in lower case and asked for in mixed case: the lookup ignores case.
    EXPECT_EQ(parse.request.header("Content-Type"), "text/plain");
    // An absent header compares equal to an empty string.
    EXPECT_EQ(parse.request.header("Authorization"), "");
    EXPECT_EQ(parse.request.body, "ok");
    // The pipelined start of the next request is left for the next parse.
    EXPECT_EQ(parse.consumed, bytes.size() - 3);
}

// A request split anywhere reads the same as one that came whole.
TEST(HttpRequestParser, SplitRequestReadsAsWhole)
{
    // The head takes 71 bytes and the body 5, 76 in all.
    const std::string whole = Head + "Expect: 100-continue\r\nContent-Length: 5\r\n\r\nhello";
    // Tries every proper prefix, from no bytes at all to all but the last one, so cuts also fall
    // between a carriage return and its line feed. Each call gets the bytes from the start again,
    // as the parser is handed no state from an earlier call.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const HttpParse part = parseHttpRequest(whole.substr(0, cut), smallLimits());
        ASSERT_EQ(part.state, State::Incomplete) << cut;
        // The expectation is reported only once the head is complete: false for cuts 0 to 70, true
        // for 71 to 75. A server acting on it sooner would answer 100 Continue before knowing
        // whether the head is acceptable.
        EXPECT_EQ(part.expectsContinue, cut >= whole.size() - 5) << cut;
    }
    const HttpParse parse = parseHttpRequest(whole, smallLimits());
    ASSERT_EQ(parse.state, State::Complete);
    EXPECT_EQ(parse.request.body, "hello");
}

} // namespace
} // namespace velmora::http
