// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <QProcess>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora::test {

/// Headless Chromium driven over WebDriver's JSON/HTTP protocol: Debian's chromedriver started on a
/// free loopback port, one browser session with a new empty profile, no network beyond what the page
/// asks for (no first-run pages, background updates, sync or QUIC).
class WebDriver {
public:
    /// Why the browser tests cannot run here (no chromium or chromedriver), or nothing.
    static std::optional<std::string> missingBrowser();

    WebDriver();
    ~WebDriver();
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

    /// Starts the driver and the browser; false with the reason in `error`.
    bool start(std::string& error);

    void navigate(const std::string& url);
    void setWindowSize(int width, int height);
    /// The result of a script run in the page (`return ...;`), with the arguments as `arguments`.
    nlohmann::json execute(const std::string& script, const nlohmann::json& args = nlohmann::json::array());
    /// Waits until the script returns true, or the time is up; false then.
    bool waitFor(const std::string& script, std::chrono::milliseconds timeout = std::chrono::seconds(10),
                 const nlohmann::json& args = nlohmann::json::array());
    /// The element the CSS selector finds first, as its WebDriver reference, or nothing.
    std::optional<std::string> find(const std::string& css);
    void click(const std::string& element);
    void type(const std::string& element, const std::string& text);
    std::string text(const std::string& element);
    std::string title();
    /// A PNG of the viewport, written to `path`.
    bool screenshot(const std::filesystem::path& path);

    /// The last protocol error, for a failed expectation's message.
    const std::string& lastError() const { return m_lastError; }

private:
    nlohmann::json call(const std::string& method, const std::string& path,
                        const nlohmann::json& body = nlohmann::json::object());

    std::unique_ptr<QProcess> m_driver;
    std::filesystem::path m_profile;
    int m_port = 0;
    std::string m_session;
    std::string m_lastError;
};

} // namespace velmora::test
