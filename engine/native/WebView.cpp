// SPDX-License-Identifier: MIT
#include "engine/native/WebView.h"

#include "engine/native/NativeLayer.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

namespace velmora::engine {

namespace {
// Loads pages for a web view from files or from addresses on this machine, and reports the outcome
// to the listener. request() only records the address and leaves the work to the next frame, where
// it is sent to loadFile(), loadAddress() or a refusal; these end in finish(), which stores the
// result and reports it. Each request raises m_generation, and work that carries an older number
// is dropped.
bool isOnThisMachine(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::string withoutScripts(const std::string& html)
{
    static const QRegularExpression script(
        QStringLiteral("<script\\b[^>]*>.*?(</script\\s*>|$)|<script\\b[^>]*/?>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return QString::fromStdString(html).remove(script).toStdString();
}
} // namespace

// The QPointer turns null if the reply is destroyed elsewhere, so cancelFetch() can tell whether
// there is still something to abort.
struct WebView::Fetch {
    QPointer<QNetworkReply> reply;
};

WebView::WebView(NativeLayer& layer)
    : NativeObject(layer)
{
}

WebView::~WebView()
{
    cancelFetch();
}

void WebView::cancelFetch()
{
    // Cleared before the abort, so a second call finds nothing to cancel.
    Fetch* fetch = std::exchange(m_fetch, nullptr);
    if (!fetch)
        return;
    if (fetch->reply) {
        // Disconnected first: an aborted reply reports its end at once.
        fetch->reply->disconnect();
        fetch->reply->abort();
        fetch->reply->deleteLater();
    }
    delete fetch;
}

void WebView::setHasBackground(bool background)
{
    m_background = background;
    changed();
}

// Parses the stored HTML anew on each call, so it needs no window or widget.
std::string WebView::plainText() const
{
    QTextDocument document;
    document.setHtml(QString::fromStdString(m_html));
    return document.toPlainText().toStdString();
}

void WebView::request(const std::string& url)
{
    const std::uint64_t generation = ++m_generation;
    cancelFetch();
    m_url = url;
    m_loading = true;
    m_loaded = false;
    m_error.clear();
    // The view may be destroyed before the next frame, so the lifetime is tested first: reading
    // m_generation needs a living view.
    m_layer.stage().runtime().callNextFrame([this, generation, alive = lifetime()] {
        if (alive.expired() || generation != m_generation)
            return;
        report(WebViewEventType::Requested);
        if (generation != m_generation)
            return; // the listener asked for another page
        const QUrl parsed(QString::fromStdString(m_url));
        const QString scheme = parsed.scheme().toLower();
        // The local-only refusal must come before the branch that loads addresses, or they would
        // be fetched.
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && m_localOnly)
            finish(generation, false, "this page may not load addresses: " + m_url);
        else if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            loadAddress(m_url, generation);
        else if (scheme == QLatin1String("file"))
            loadFile(parsed.toLocalFile().toStdString(), generation);
        else if (scheme.isEmpty() || scheme.size() == 1) // a path (or a drive letter)
            loadFile(m_url, generation);
        else
            finish(generation, false, "cannot show addresses of this kind: " + m_url);
    });
}

void WebView::loadFile(const std::string& path, std::uint64_t generation)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        finish(generation, false, "cannot read the page " + path + ": " + file.errorString().toStdString());
        return;
    }
    const QByteArray bytes = file.readAll();
    const QString dir = QFileInfo(file).absolutePath();
    finish(generation, true, bytes.toStdString(), QUrl::fromLocalFile(dir + "/").toString().toStdString());
}

void WebView::loadAddress(const std::string& url, std::uint64_t generation)
{
    const QUrl parsed(QString::fromStdString(url));
    if (!isOnThisMachine(parsed)) {
        finish(generation, false, "cannot show pages from other machines: " + url);
        return;
    }
    QNetworkRequest request(parsed);
    request.setTransferTimeout(LoadTimeoutMs);
    QNetworkReply* reply = m_layer.network().get(request);
    m_fetch = new Fetch{reply};
    // The reply is the connection's context, so the handler goes with it. It uses the view, which
    // is why the destructor cancels the fetch.
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, generation] {
        reply->deleteLater();
        delete std::exchange(m_fetch, nullptr);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The status is 0 when no HTTP answer came, as with a refused connection; the error check
        // below then reports it. A 404 is reported here by its number.
        if (status != 0 && status != 200) {
            finish(generation, false, "cannot load " + m_url + ": status " + std::to_string(status));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            finish(generation, false, "cannot load " + m_url + ": " + reply->errorString().toStdString());
            return;
        }
        finish(generation, true, reply->readAll().toStdString(), reply->url().toString().toStdString());
    });
}

void WebView::finish(std::uint64_t generation, bool ok, std::string htmlOrError, std::string baseUrl)
{
    if (generation != m_generation)
        return;
    m_loading = false;
    m_loaded = ok;
    if (ok && m_localOnly)
        htmlOrError = withoutScripts(htmlOrError);
    // A failure changes only the message: the HTML and base of the last good page stay, with
    // m_loaded false.
    if (ok) {
        m_html = std::move(htmlOrError);
        m_baseUrl = std::move(baseUrl);
        m_error.clear();
    } else {
        m_error = std::move(htmlOrError);
    }
    // The window is brought up to date before the listener runs, since the listener may already
    // ask for another page.
    changed();
    report(ok ? WebViewEventType::Loaded : WebViewEventType::Error, m_error);
}

void WebView::report(WebViewEventType type, const std::string& error)
{
    if (!m_listener)
        return;
    // A copy, so that a listener which replaces itself does not destroy the function being run.
    const Listener listener = m_listener;
    listener(WebViewEvent{type, *this, m_url, error});
}

} // namespace velmora::engine
