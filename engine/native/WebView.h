// SPDX-License-Identifier: MIT
#pragma once

#include "engine/native/NativeObject.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velmora::engine {

class WebView;

/// A page was asked for, has been loaded, or could not be loaded (with a message).
enum class WebViewEventType { Requested, Loaded, Error };

struct WebViewEvent {
    WebViewEventType type;
    WebView& view;
    std::string url;
    std::string errorMessage;
};

/// A read-only view of a web page: a local HTML file, or a page of an address on this machine
/// (the local sandboxes and storage). Other addresses are reported as errors: the desktop build
/// has no browser of its own. Reports come later, never from inside request().
class WebView : public NativeObject {
public:
    using Listener = std::function<void(const WebViewEvent&)>;
    /// How long an address may take to answer.
    static constexpr int LoadTimeoutMs = 15000;

    ~WebView() override;

    void setListener(Listener listener) { m_listener = std::move(listener); }
    bool hasBackground() const { return m_background; }
    void setHasBackground(bool background);

    /// For pages that others supplied: only files on the device are shown, addresses (a link
    /// followed in the page included) are refused with an error, and the page's scripts are dropped
    /// before it is shown.
    void setLocalOnly(bool localOnly) { m_localOnly = localOnly; }
    bool isLocalOnly() const { return m_localOnly; }

    /// Shows a page: a file path, a "file:" URL, or an "http:"/"https:" address. A request made
    /// while another loads replaces it.
    void request(const std::string& url);

    /// The page last asked for.
    const std::string& url() const { return m_url; }
    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_loaded; }
    const std::string& errorMessage() const { return m_error; }
    /// The page shown (HTML), and where its relative links and pictures lie.
    const std::string& html() const { return m_html; }
    const std::string& baseUrl() const { return m_baseUrl; }
    /// The page's text without markup.
    std::string plainText() const;

private:
    friend class NativeLayer;
    explicit WebView(NativeLayer& layer);

    void loadFile(const std::string& path, std::uint64_t generation);
    void loadAddress(const std::string& url, std::uint64_t generation);
    void finish(std::uint64_t generation, bool ok, std::string htmlOrError, std::string baseUrl = {});
    void report(WebViewEventType type, const std::string& error = {});
    void cancelFetch();

    Listener m_listener;
    bool m_background = true;
    bool m_localOnly = false;
    std::string m_url;
    std::string m_html;
    std::string m_baseUrl;
    std::string m_error;
    bool m_loading = false;
    bool m_loaded = false;
    std::uint64_t m_generation = 0;
    struct Fetch;
    Fetch* m_fetch = nullptr; // the address being fetched
};

} // namespace velmora::engine
