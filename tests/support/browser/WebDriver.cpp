// SPDX-License-Identifier: MIT
#include "tests/support/browser/WebDriver.h"

#include <QByteArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <httplib.h>
#include <unistd.h>

#include <fstream>

namespace velmora::test {

namespace {

constexpr const char* ChromiumBinary = "/usr/bin/chromium";
constexpr const char* DriverBinary = "/usr/bin/chromedriver";
constexpr const char* ElementKey = "element-6066-11e4-a52e-4f735466cecf";

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

std::optional<std::string> WebDriver::missingBrowser()
{
    for (const char* binary : {ChromiumBinary, DriverBinary}) {
        if (::access(binary, X_OK) != 0)
            return std::string(binary) +
                   " is not installed (scripts/setup.sh installs chromium and chromium-driver)";
    }
    return std::nullopt;
}

WebDriver::WebDriver() = default;

WebDriver::~WebDriver()
{
    if (!m_session.empty())
        call("DELETE", "/session/" + m_session);
    if (m_driver) {
        m_driver->terminate();
        if (!m_driver->waitForFinished(5000))
            m_driver->kill();
        m_driver->waitForFinished(2000);
    }
    if (!m_profile.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_profile, ignored);
    }
}

bool WebDriver::start(std::string& error)
{
    m_port = freePort();
    if (m_port == 0) {
        error = "no free port for chromedriver";
        return false;
    }
    m_driver = std::make_unique<QProcess>();
    m_driver->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_driver->setStandardOutputFile(QProcess::nullDevice());
    m_driver->start(DriverBinary, {"--port=" + QString::number(m_port), "--allowed-ips=127.0.0.1"});
    if (!m_driver->waitForStarted(10000)) {
        error = "chromedriver did not start";
        return false;
    }
    // chromedriver answers /status once it listens.
    bool up = false;
    for (int tries = 0; tries < 100 && !up; ++tries) {
        httplib::Client client("127.0.0.1", m_port);
        client.set_connection_timeout(1);
        const auto status = client.Get("/status");
        up = status && status->status == 200;
        if (!up)
            QThread::msleep(100);
    }
    if (!up) {
        error = "chromedriver does not answer on port " + std::to_string(m_port);
        return false;
    }
    char profile[] = "/tmp/velmora-browser-XXXXXX";
    if (!::mkdtemp(profile)) {
        error = "cannot make a browser profile folder";
        return false;
    }
    m_profile = profile;
    nlohmann::json args = {"--headless",
                           "--disable-gpu",
                           "--disable-quic",
                           "--no-first-run",
                           "--disable-background-networking",
                           "--disable-component-update",
                           "--disable-sync",
                           "--disable-dev-shm-usage",
                           "--autoplay-policy=no-user-gesture-required",
                           "--user-data-dir=" + m_profile.string()};
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    if (::geteuid() == 0)
        args.push_back("--no-sandbox");
    const nlohmann::json capabilities = {
        {"capabilities",
         {{"alwaysMatch",
           {{"browserName", "chrome"},
            {"goog:chromeOptions", {{"binary", ChromiumBinary}, {"args", args}}}}}}}};
    const nlohmann::json answer = call("POST", "/session", capabilities);
    if (!answer.is_object() || !answer.contains("sessionId")) {
        error = "chromedriver made no session: " + m_lastError;
        return false;
    }
    m_session = answer["sessionId"].get<std::string>();
    return true;
}

nlohmann::json WebDriver::call(const std::string& method, const std::string& path, const nlohmann::json& body)
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(60);
    httplib::Result result = method == "GET"      ? client.Get(path)
                             : method == "DELETE" ? client.Delete(path)
                                                  : client.Post(path, body.dump(), "application/json");
    if (!result) {
        m_lastError = method + " " + path + ": no answer from chromedriver";
        return nullptr;
    }
    const nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
    if (result->status != 200 || !answer.is_object()) {
        m_lastError = method + " " + path + ": HTTP " + std::to_string(result->status) + " " + result->body;
        return nullptr;
    }
    return answer.value("value", nlohmann::json());
}

void WebDriver::navigate(const std::string& url)
{
    call("POST", "/session/" + m_session + "/url", {{"url", url}});
}

void WebDriver::setWindowSize(int width, int height)
{
    call("POST", "/session/" + m_session + "/window/rect", {{"width", width}, {"height", height}});
}

nlohmann::json WebDriver::execute(const std::string& script, const nlohmann::json& args)
{
    return call("POST", "/session/" + m_session + "/execute/sync", {{"script", script}, {"args", args}});
}

bool WebDriver::waitFor(const std::string& script, std::chrono::milliseconds timeout,
                        const nlohmann::json& args)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (execute(script, args) == true)
            return true;
        QThread::msleep(50);
    }
    return false;
}

std::optional<std::string> WebDriver::find(const std::string& css)
{
    const nlohmann::json found =
        call("POST", "/session/" + m_session + "/element", {{"using", "css selector"}, {"value", css}});
    if (!found.is_object() || !found.contains(ElementKey))
        return std::nullopt;
    return found[ElementKey].get<std::string>();
}

void WebDriver::click(const std::string& element)
{
    call("POST", "/session/" + m_session + "/element/" + element + "/click");
}

void WebDriver::type(const std::string& element, const std::string& text)
{
    call("POST", "/session/" + m_session + "/element/" + element + "/value", {{"text", text}});
}

std::string WebDriver::text(const std::string& element)
{
    const nlohmann::json value = call("GET", "/session/" + m_session + "/element/" + element + "/text");
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string WebDriver::title()
{
    const nlohmann::json value = call("GET", "/session/" + m_session + "/title");
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool WebDriver::screenshot(const std::filesystem::path& path)
{
    const nlohmann::json value = call("GET", "/session/" + m_session + "/screenshot");
    if (!value.is_string())
        return false;
    const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(value.get<std::string>()));
    std::ofstream out(path, std::ios::binary);
    out.write(png.constData(), png.size());
    return static_cast<bool>(out);
}

} // namespace velmora::test
