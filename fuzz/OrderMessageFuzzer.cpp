// SPDX-License-Identifier: MIT
// The message files customers' apps write into the shop's event folder, as the order console reads
// them, and the texts it prints of them: whatever a file holds, nothing printed may reach the
// terminal as anything but text, and a listing has exactly the lines its products make.
#include "cli/PrintableText.h"
#include "shop/orders/OrderMessage.h"
#include "shop/orders/OrderTicket.h"
#include "shop/orders/ShopPrices.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Json = nlohmann::ordered_json;

// Whether a terminal takes the text as plain text: well-formed UTF-8 without controls (C0, DEL, C1),
// newlines aside where they are allowed. Decoded here by code point, apart from the escaping itself.
bool isInert(std::string_view text, bool newlines)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80         ? 1
                             : lead >> 5 == 0x6  ? 2
                             : lead >> 4 == 0xe  ? 3
                             : lead >> 3 == 0x1e ? 4
                                                 : 0;
        if (length == 0 || at + length > text.size())
            return false;
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xc0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3f);
        }
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < Smallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return false;
        if ((point < 0x20 && !(newlines && point == '\n')) || (point >= 0x7f && point <= 0x9f))
            return false;
        at += length;
    }
    return true;
}

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A file's name comes from the storage listing and is as free as its content.
    if (!isInert(cli::printable(bytes), false))
        std::abort();

    const shop::OrderMessageResult parsed = shop::parseOrderMessage("dupont75_101_202437_95.json", bytes);
    if (!parsed.message) {
        if (parsed.error.empty())
            std::abort();
        return 0;
    }
    const shop::OrderMessage& message = *parsed.message;
    // The numbers acted on are the ones the file holds, never ones they wrapped round to.
    if (message.record["event_type"] != message.code)
        std::abort();
    std::size_t lines = 0;
    std::size_t expectedLines = 1;
    const Json& products = message.record.at("data").value("products", Json());
    for (const Json& entry : products.is_array() ? products : Json::array()) {
        if (!entry.is_object() || entry.value("type", Json()) != "order")
            continue;
        const shop::OrderLine& line = message.lines.at(lines++);
        if (entry.contains("qty") && entry["qty"] != line.quantity)
            std::abort();
        expectedLines += 1 + line.choices.size();
    }
    if (lines != message.lines.size())
        std::abort();

    // A held order's reason quotes the customer's texts: it is printed escaped too.
    shop::PriceCheck price;
    price.messageTotal = message.total;
    price.lines.resize(message.lines.size());
    if (!message.lines.empty())
        price.reasons.push_back("\"" + message.lines.front().title + "\" is not sold by the shop");
    const std::string summary = shop::summaryOf(message, price);
    const std::string ticket = shop::ticketOf(message, price);
    if (!isInert(summary, true) || !isInert(ticket, true))
        std::abort();
    const std::size_t heldLines = price.held() ? 1 : 0;
    if (lineCount(summary) != (message.code == shop::OrderCode::NewOrder ? expectedLines : 1) + heldLines)
        std::abort();
    return 0;
}
