// SPDX-License-Identifier: MIT
#include "tests/engine/native/NativeFixture.h"
#include "tests/support/EventWait.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

using namespace velmora::engine;
using velmora::engine::testing::NativeFixture;

namespace {

// Answers every request on a loopback port with one status and page.
class PageServer {
public:
    // Listens on a free port chosen by the system, which url() reads back. The handlers copy
    // status and page because they run long after the constructor has returned.
    PageServer(int status, QByteArray page)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, status, page] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, status, page] {
                // The request is read and dropped: the path makes no difference to the answer.
                socket->readAll();
                socket->write("HTTP/1.1 " + QByteArray::number(status) +
                              " X\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(page.size()) + "\r\n\r\n" + page);
                // Closes only after the written bytes have gone out, so the page is not cut short.
                socket->disconnectFromHost();
            });
            // Deletion waits for the event loop, as the socket is still sending its own signal at
            // this point.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
    }

private:
    QTcpServer m_server;
};

const char* typeName(WebViewEventType t)
{
    switch (t) {
    case WebViewEventType::Requested:
        return "requested";
    case WebViewEventType::Loaded:
        return "loaded";
    case WebViewEventType::Error:
        return "error";
    }
    return "?";
}

// Collects what the web views report. The views made by makeView() share one list, so a test that
// loads several pages must clear reports between them.
struct WebFixture : NativeFixture {
    QTemporaryDir dir;
    std::vector<std::string> reports;
    std::string lastError;

    WebView& makeView()
    {
        WebView& view = natives.createWebView();
        view.setPosition(160, 268);
        view.setSize(320, 424);
        view.setListener([this](const WebViewEvent& e) {
            reports.push_back(typeName(e.type));
            if (e.type == WebViewEventType::Error)
                lastError = e.errorMessage;
        });
        return view;
    }
    // The file is closed, and so flushed, when the function returns; the page is complete on disk
    // before a view asks for it.
    std::string writePage(const char* name, const QByteArray& html)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(html);
        return file.fileName().toStdString();
    }
    // Needs an empty reports list on entry: a request must report nothing until a frame has
    // passed. After that frame it waits up to ten seconds for the view to stop loading; a load
    // that never settles shows in the caller's comparison of reports.
    void load(WebView& view, const std::string& url)
    {
        view.request(url);
        EXPECT_TRUE(reports.empty()) << "reports come later";
        frame();
        velmora::test::waitUntil([&] { return !view.isLoading(); }, 10000);
    }
};

} // namespace

TEST_F(WebFixture, PagesLoadOrReportWhyNot)
{
    PageServer ok(200, "<html><body><h1>Données personnelles</h1></body></html>");
    PageServer missing(404, "not here");
    const std::string page = writePage("credits.html", "<html><body><p>Credits of the app</p></body></html>");
    struct Case {
        const char* name;
        std::string url;
        bool loads;
        std::string text;  // in the page, when it loads
        std::string error; // in the message, when it does not
    };
    // The failing rows each expect their own message, from an unreadable file and a 404 answer to
    // a host other than this machine, a port where no server is expected and a scheme that is not
    // handled. The accented page also shows that "é" survives the way from bytes to text.
    const std::vector<Case> cases = {
        {"local file", page, true, "Credits of the app", ""},
        {"file URL", QUrl::fromLocalFile(QString::fromStdString(page)).toString().toStdString(), true,
         "Credits of the app", ""},
        {"missing file", dir.filePath("none.html").toStdString(), false, "", "cannot read"},
        {"address on this machine", ok.url("/velmora/v1.0/pizza-shops/ppdp.html"), true,
         "Données personnelles", ""},
        {"address that is not found", missing.url("/ppdp.html"), false, "", "status 404"},
        {"address on another machine", "https://example.com/ppdp.html", false, "", "other machines"},
        {"address nobody answers", "http://127.0.0.1:1/ppdp.html", false, "", "cannot load"},
        {"unknown kind of address", "ftp://127.0.0.1/page.html", false, "", "cannot show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        lastError.clear();
        // Each case gets its own view, removed at the end of the round, so nothing from an earlier
        // page can reach the next case's reports.
        WebView& view = makeView();
        load(view, c.url);
        EXPECT_EQ(reports, (std::vector<std::string>{"requested", c.loads ? "loaded" : "error"}));
        EXPECT_EQ(view.isLoaded(), c.loads);
        // The view keeps the address as it was asked for, even when loading failed.
        EXPECT_EQ(view.url(), c.url);
        if (c.loads)
            EXPECT_NE(view.plainText().find(c.text), std::string::npos) << view.plainText();
        else
            EXPECT_NE(lastError.find(c.error), std::string::npos) << lastError;
        view.removeSelf();
    }
}

TEST_F(WebFixture, LaterRequestReplacesOneNotYetLoaded)
{
    const std::string first = writePage("a.html", "<p>first</p>");
    const std::string second = writePage("b.html", "<p>second</p>");
    WebView& view = makeView();
    // No frame runs between the two requests, so the first is replaced before it starts: the
    // reports hold one "requested" and one "loaded", not two of each.
    view.request(first);
    load(view, second);
    EXPECT_EQ(reports, (std::vector<std::string>{"requested", "loaded"}));
    EXPECT_EQ(view.plainText(), "second");
}

TEST_F(WebFixture, RemovedViewReportsNothing)
{
    const std::string page = writePage("a.html", "<p>page</p>");
    WebView& view = makeView();
    view.request(page);
    // The request is still waiting for its frame when the view goes. The two frames that follow
    // would start and report it if it had been kept, and view must not be used after this line.
    view.removeSelf();
    frame();
    frame();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(natives.webViews().empty());
}
