// SPDX-License-Identifier: MIT
#include "engine/net/HttpClient.h"

#include "tests/engine/net/FileBytes.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace velmora::engine;
using velmora::test::CannedHttpServer;
using velmora::test::readFile;
using velmora::test::waitUntil;
using velmora::test::writeFile;

namespace {

// Runs the HTTP client against loopback servers that send fixed raw bytes or stay silent. A
// request goes out through Exchange, which keeps the response for the test to read once answered()
// has waited for it. Time-outs are driven by advancing the runtime by hand, so those tests first
// wait until the server has the request. The cases separate transport failures from answers with
// an error status, and follow bodies into memory, into files and out of files.
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // The probe closes when the function returns, so the port was free a moment ago and a
    // connection to it should be refused.
    return probe.serverPort();
}

// Holds one client and the last response it gave. The runtime is declared first because the client
// is built on it and must be destroyed before it.
struct Exchange {
    Runtime runtime;
    HttpClient http{runtime};
    std::optional<HttpResponse> response;

    HttpRequestId send(HttpRequest request, HttpClient::ProgressCallback progress = {})
    {
        return http.send(
            std::move(request), [this](const HttpResponse& r) { response = r; }, std::move(progress));
    }
    // Returns at once if a response is already there, so an Exchange fits one send() only, unless
    // response is reset in between.
    bool answered()
    {
        return waitUntil([this] { return response.has_value(); });
    }
};

} // namespace

// Any complete answer counts as success here, even 404 or 503; isError is kept for a refused
// connection, a body that stops early or bytes that are not HTTP. The truncated case announces 100
// bytes and sends 10, and those 10 still arrive in the body.
TEST(HttpClient, TellsTransportFailuresFromAnswers)
{
    struct Case {
        const char* name;
        QByteArray raw; // empty: nobody listens
        bool isError;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"Refused", {}, true, 0, ""},
        {"NotFoundIsAnAnswer", CannedHttpServer::response(404, "<Error>NoSuchKey</Error>"), false, 404,
         "<Error>NoSuchKey</Error>"},
        {"ServerErrorIsAnAnswer", CannedHttpServer::response(503, "busy"), false, 503, "busy"},
        {"Ok", CannedHttpServer::response(200, "hello"), false, 200, "hello"},
        {"TruncatedBodyIsAFailure", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", true, 200,
         "only ten b"},
        {"GarbageIsAFailure", "nonsense\r\n\r\n", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannedHttpServer server;
        server.answer(c.raw);
        Exchange x;
        const std::string url =
            c.raw.isEmpty() ? "http://127.0.0.1:" + std::to_string(closedPort()) + "/" : server.url("/thing");
        x.send({.method = "GET", .url = url});
        ASSERT_TRUE(x.answered());
        EXPECT_EQ(x.response->isError, c.isError) << x.response->errorMessage;
        // A message is present exactly when the response is an error, in every case of the table.
        EXPECT_EQ(x.response->isError, !x.response->errorMessage.empty());
        // Status is compared for answers and for failures that expect 0; the truncated case, an
        // error after a 200 line, is left out.
        if (!c.isError || c.status == 0) {
            EXPECT_EQ(x.response->status, c.status);
        }
        EXPECT_EQ(x.response->body, c.body);
    }
}

TEST(HttpClient, TimeOutRunsOnTheEngineClock)
{
    CannedHttpServer server; // silent: takes the request and never answers
    Exchange x;
    x.send({.url = server.url("/slow"), .timeoutMs = 1000});
    // The request must be in flight before the clock moves, so that the time-out hits a request
    // the server already holds.
    ASSERT_TRUE(waitUntil([&] { return !server.received().empty(); }));
    x.runtime.advance(999);
    EXPECT_FALSE(x.response);
    // 999 + 1 reaches the limit of 1000 exactly, and the callback runs inside advance(), without
    // any wait for events.
    x.runtime.advance(1);
    ASSERT_TRUE(x.response);
    EXPECT_TRUE(x.response->isError);
    EXPECT_EQ(x.response->status, 0);
    EXPECT_NE(x.response->errorMessage.find("1000 ms"), std::string::npos);
    EXPECT_EQ(x.http.pendingCount(), 0u);
}

TEST(HttpClient, AnswersAfterTwoRequestsTimedOutTogether)
{
    CannedHttpServer silent;
    Exchange x;
    int timedOut = 0;
    // These go through http directly with their own callback, which leaves x.response empty for
    // the third request.
    for (const char* path : {"/one", "/two"})
        x.http.send({.url = silent.url(path), .timeoutMs = 1000},
                    [&](const HttpResponse& r) { timedOut += r.isError ? 1 : 0; });
    ASSERT_TRUE(waitUntil([&] { return silent.received().size() == 2; }));
    // Both time-outs fall due in the same step, so two requests are ended in one pass. The client
    // must come out of that still able to serve the next one.
    x.runtime.advance(1000);
    EXPECT_EQ(timedOut, 2);
    CannedHttpServer server;
    server.answer(CannedHttpServer::response(200, "later"));
    x.send({.url = server.url("/three")});
    ASSERT_TRUE(x.answered());
    EXPECT_FALSE(x.response->isError) << x.response->errorMessage;
    EXPECT_EQ(x.response->body, "later");
}

// An existing file is replaced only by a complete 200 answer. With 404 or a body cut short the old
// content stays, and the 404 body is handed over in memory instead.
TEST(HttpClient, DownloadReplacesTheFileOnlyWithACompleteOkAnswer)
{
    struct Case {
        const char* name;
        QByteArray raw;
        bool isError;
        // What the file holds afterwards; "old" means it was not replaced.
        std::string file;
        std::string body;
        // Asks for the body in memory as well as in the file; without it a saved download leaves
        // the response body empty.
        bool keepBody = false;
    };
    const std::string big(300000, 'z');
    const Case cases[] = {
        {"Complete", CannedHttpServer::response(200, QByteArray::fromStdString(big)), false, big, ""},
        {"CompleteAndKeptInMemory", CannedHttpServer::response(200, QByteArray::fromStdString(big)), false,
         big, big, true},
        {"EmptyObject", CannedHttpServer::response(200, ""), false, "", ""},
        {"NotFoundKeepsTheOldFile", CannedHttpServer::response(404, "<Error/>"), false, "old", "<Error/>"},
        {"TruncatedKeepsTheOldFile", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnew but short", true,
         "old", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("object.bin");
        ASSERT_TRUE(writeFile(path, "old"));
        CannedHttpServer server;
        server.answer(c.raw);
        Exchange x;
        x.send(
            {.url = server.url("/o"), .downloadFile = path.toStdString(), .keepDownloadedBody = c.keepBody});
        ASSERT_TRUE(x.answered());
        EXPECT_EQ(x.response->isError, c.isError) << x.response->errorMessage;
        // An empty object still counts as saved: its file goes from "old" to "", which is a
        // replacement.
        EXPECT_EQ(x.response->savedToFile, !c.isError && c.file != "old");
        EXPECT_EQ(readFile(path), c.file);
        if (!c.isError) {
            EXPECT_EQ(x.response->body, c.body);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
    }
}

// The bound covers error answers and bodies of unknown length too. A body of exactly 1000 bytes
// passes, while 5000 bytes fail however they are sent.
TEST(HttpClient, ABodyBeyondItsBoundFailsAndKeepsNothing)
{
    struct Case {
        const char* name;
        QByteArray raw;
        bool isError;
    };
    const QByteArray big(5000, 'z');
    // Without a length the body ends when the connection closes, so its size cannot be known from
    // the headers.
    const QByteArray unannounced = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big;
    // The chunk size is in hexadecimal: 1388 is 5000 bytes.
    const QByteArray chunked =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + big + "\r\n0\r\n\r\n";
    const Case cases[] = {
        {"at the bound", CannedHttpServer::response(200, QByteArray(1000, 'a')), false},
        {"announced larger", CannedHttpServer::response(200, big), true},
        {"an error answer larger", CannedHttpServer::response(404, big), true},
        {"streamed without a length", unannounced, true},
        {"streamed in chunks", chunked, true},
    };
    for (const Case& c : cases) {
        // Each answer is tried with both targets, as the bound must hold whether the bytes are
        // kept in memory or written to disk.
        for (bool toFile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (toFile ? ", into a file" : ", in memory"));
            QTemporaryDir dir;
            const QString path = dir.filePath("object.bin");
            ASSERT_TRUE(writeFile(path, "old"));
            CannedHttpServer server;
            server.answer(c.raw);
            Exchange x;
            HttpRequest request{.url = server.url("/o"), .maxBodyBytes = 1000};
            if (toFile)
                request.downloadFile = path.toStdString();
            x.send(std::move(request));
            ASSERT_TRUE(x.answered());
            EXPECT_EQ(x.response->isError, c.isError) << x.response->errorMessage;
            if (!c.isError)
                continue;
            EXPECT_EQ(x.response->errorMessage, "answer larger than 1000 bytes");
            // Not even the part below the bound is handed over, unlike a truncated body, whose
            // bytes are kept.
            EXPECT_TRUE(x.response->body.empty());
            EXPECT_EQ(readFile(path), "old");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
        }
    }
}

// Failing to save is not a transport error: the answer still succeeds, savedToFile tells the
// caller that no file was written, and the body is kept so the content is not lost.
TEST(HttpClient, DownloadIntoAnUnwritablePlaceKeepsTheAnswerInMemory)
{
    CannedHttpServer server;
    server.answer(CannedHttpServer::response(200, "content"));
    Exchange x;
    x.send({.url = server.url("/o"), .downloadFile = "/nonexistent-folder/for/sure/object.bin"});
    ASSERT_TRUE(x.answered());
    EXPECT_FALSE(x.response->isError);
    EXPECT_FALSE(x.response->savedToFile);
    EXPECT_EQ(x.response->body, "content");
}

TEST(HttpClient, UploadStreamsABodyFileAndReportsProgress)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("up.bin");
    const QByteArray bytes(200000, 'u');
    ASSERT_TRUE(writeFile(path, bytes));
    CannedHttpServer server;
    server.answer(CannedHttpServer::response(200, ""));
    Exchange x;
    // Overwritten by each progress call, so after the answer they hold the last report, which must
    // be the full 200000 of 200000 bytes.
    std::int64_t lastDone = 0, lastTotal = 0;
    x.send({.method = "PUT",
            .url = server.url("/up"),
            .headers = {{"Content-Type", "application/octet-stream"}},
            .bodyFile = path.toStdString(),
            .progressOf = HttpRequest::Progress::Upload},
           [&](std::int64_t done, std::int64_t total) {
               lastDone = done;
               lastTotal = total;
           });
    ASSERT_TRUE(x.answered());
    EXPECT_FALSE(x.response->isError) << x.response->errorMessage;
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].requestLine, "PUT /up HTTP/1.1");
    EXPECT_EQ(server.received()[0].body, bytes);
    EXPECT_EQ(lastDone, bytes.size());
    EXPECT_EQ(lastTotal, bytes.size());
}

TEST(HttpClient, AMissingBodyFileFailsAtOnce)
{
    Exchange x;
    x.send({.method = "PUT", .url = "http://127.0.0.1:1/", .bodyFile = "/nonexistent/body.bin"});
    // No wait comes before this: the callback has already run inside send(), with a message that
    // names the file.
    ASSERT_TRUE(x.response);
    EXPECT_TRUE(x.response->isError);
    EXPECT_NE(x.response->errorMessage.find("/nonexistent/body.bin"), std::string::npos);
}

TEST(HttpClient, CancelledAndDroppedRequestsNeverCallBack)
{
    // Declared outside the block, like calls, so both outlive the client and the callbacks that
    // refer to them.
    CannedHttpServer server; // silent
    std::vector<std::string> calls;
    {
        Runtime runtime;
        HttpClient http(runtime);
        const auto record = [&](std::string name) {
            // The name is copied because it is a parameter of record and would be gone by the time
            // the callback runs.
            return [&calls, name](const HttpResponse&) {
                calls.push_back(name);
            };
        };
        const auto a = http.send({.url = server.url("/a")}, record("a"));
        http.send({.url = server.url("/b")}, record("b"));
        ASSERT_TRUE(waitUntil([&] { return server.received().size() == 2; }));
        http.cancel(a);
        // Request "b" sets no time-out of its own, so its callback here comes from the default
        // one, which lies within these 20000 ms. It shows that the clock did reach the time-outs
        // while "a" stayed quiet.
        runtime.advance(20000); // the cancelled request's time-out must not fire
        EXPECT_EQ(calls, std::vector<std::string>{"b"});
        http.send({.url = server.url("/c")}, record("c"));
        ASSERT_TRUE(waitUntil([&] { return server.received().size() == 3; }));
    } // the client goes with "c" still open
    // Gives network events left over from the destroyed client a chance to arrive; "c" must still
    // not be recorded.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
}
