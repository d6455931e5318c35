// SPDX-License-Identifier: MIT
#include "app/content/sync/PublicObject.h"

#include "app/content/sync/VerifyKeyCodeAnswer.h"

namespace velmora::app::publicObject {

// Fetches public objects by plain GET and hands back status and text together, leaving callers to
// judge an error status; a failed request and an empty body both arrive as nothing.
void read(engine::HttpClient& http, const std::string& endpoint, const std::string& path,
          std::int64_t maxBytes, Done done)
{
    std::string base = endpoint;
    // Endpoints ending in "/" or "//" give the same address as one without.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    engine::HttpRequest request;
    request.url = base + "/" + path;
    request.timeoutMs = TimeoutMs;
    request.maxBodyBytes = maxBytes;
    http.send(std::move(request), [done = std::move(done)](engine::HttpResponse response) {
        if (response.isError || response.body.empty())
            done(std::nullopt);
        else
            done(Answer{response.status, std::move(response.body)});
    });
}

std::optional<std::string> pathSegment(const std::string& text)
{
    // Encoding would leave the dots unchanged, and they would then change the path's meaning.
    if (text.empty() || text == "." || text == "..")
        return std::nullopt;
    return VerifyKeyCodeAnswer::formEncode(text);
}

} // namespace velmora::app::publicObject
