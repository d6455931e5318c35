// SPDX-License-Identifier: MIT
#include "service/storage/StorageLister.h"

#include <httplib.h>

namespace velmora::service {

namespace {

// The text of an element's entities decoded; nothing for an entity the listing cannot hold.
std::optional<std::string> decodeText(std::string_view text)
{
    std::string plain;
    // Each entity shrinks to one character, so the result is never longer than the input.
    plain.reserve(text.size());
    while (!text.empty()) {
        const auto amp = text.find('&');
        // Without an "&", amp is npos and substr takes all that is left.
        plain.append(text.substr(0, amp));
        if (amp == std::string_view::npos)
            break;
        text.remove_prefix(amp);
        bool known = false;
        for (const auto& [entity, character] :
             {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'}, std::pair{"&gt;", '>'},
              std::pair{"&quot;", '"'}, std::pair{"&apos;", '\''}}) {
            // The cursor moves past the entity, so text is decoded once: "&amp;lt;" becomes
            // "&lt;", not "<".
            if (text.starts_with(entity)) {
                plain += character;
                text.remove_prefix(std::string_view(entity).size());
                known = true;
                break;
            }
        }
        // A numeric entity such as "&#39;" ends here too: a key decoded wrongly would name another
        // object.
        if (!known)
            return std::nullopt;
    }
    return plain;
}

// The text between <tag> and </tag> from `from` on; npos in `from` when there is none.
std::optional<std::string_view> element(std::string_view xml, std::string_view tag, std::size_t& from)
{
    // The match is exact, so a tag written with attributes is not found.
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const auto start = xml.find(open, from);
    if (start == std::string_view::npos)
        return std::nullopt;
    const auto end = xml.find(close, start + open.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    // Moving past the closing tag lets repeated calls walk through sibling elements; on failure
    // `from` keeps its value.
    from = end + close.size();
    return xml.substr(start + open.size(), end - start - open.size());
}

} // namespace

StorageLister::StorageLister(const StorageSigner& signer)
    : m_signer(signer)
{
}

std::optional<StorageLister::Page> StorageLister::parsePage(std::string_view xml)
{
    // The ">" is left out because the root element may carry attributes such as xmlns.
    if (xml.find("<ListBucketResult") == std::string_view::npos)
        return std::nullopt;
    Page page;
    std::size_t at = 0;
    // The key is searched for inside one Contents at a time, so an entry without a Key cannot
    // borrow the next one's.
    while (const auto contents = element(xml, "Contents", at)) {
        std::size_t inner = 0;
        const auto key = element(*contents, "Key", inner);
        const auto text = key ? decodeText(*key) : std::nullopt;
        // One missing or undecodable key fails the page, rather than leaving a silent gap in the
        // listing.
        if (!text)
            return std::nullopt;
        page.keys.push_back(*text);
    }
    std::size_t flag = 0;
    const auto truncated = element(xml, "IsTruncated", flag);
    if (truncated && *truncated == "true") {
        std::size_t next = 0;
        const auto marker = element(xml, "NextMarker", next);
        const auto text = marker ? decodeText(*marker) : std::nullopt;
        // Without a delimiter's NextMarker the last key is where the next page starts.
        page.nextMarker =
            text && !text->empty() ? *text : (page.keys.empty() ? std::string() : page.keys.back());
        // An empty marker means "last page" to list, so a truncated page with nowhere to continue
        // has to fail instead.
        if (page.nextMarker.empty())
            return std::nullopt;
    }
    return page;
}

std::optional<std::vector<std::string>> StorageLister::list(const std::string& prefix, std::int64_t now) const
{
    const std::string origin = m_signer.origin();
    httplib::Client client(origin);
    client.set_connection_timeout(TimeoutSeconds, 0);
    client.set_read_timeout(TimeoutSeconds, 0);
    client.set_write_timeout(TimeoutSeconds, 0);

    std::vector<std::string> keys;
    std::string marker;
    do {
        // The values stay plain here because presign encodes them.
        StorageSigner::Query query = {{"delimiter", "/"}, {"max-keys", "1000"}, {"prefix", prefix}};
        if (!marker.empty())
            query.emplace_back("marker", marker);
        const std::string signedUrl = m_signer.presign("GET", "", "", "", now, query);
        const auto answer = client.Get(signedUrl.substr(origin.size()));
        // A failure on a later page also drops the keys gathered so far, so a caller never takes a
        // partial listing for a full one.
        if (!answer || answer->status != 200)
            return std::nullopt;
        auto page = parsePage(answer->body);
        if (!page)
            return std::nullopt;
        for (std::string& key : page->keys)
            if (keys.size() < MostKeys)
                keys.push_back(std::move(key));
        marker = std::move(page->nextMarker);
    } while (!marker.empty() && keys.size() < MostKeys);
    return keys;
}

} // namespace velmora::service
