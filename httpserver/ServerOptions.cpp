// SPDX-License-Identifier: MIT
#include "httpserver/ServerOptions.h"

#include <charconv>
#include <ostream>

namespace velmora::http {

namespace {

// Turns command-line options into the listen address and the HTTP limits, and builds the specs
// that describe those options in the help. Each limit starts from its default and is replaced only
// when its option is present and valid. A bad value puts a message on err and makes the calling
// function return nothing, so the caller needs no message of its own.
bool readPositive(const cli::CommandOptions& options, const std::string& name, std::size_t& value,
                  std::ostream& err)
{
    if (!options.has(name))
        return true;
    const std::string text = options.value(name);
    std::size_t read = 0;
    // The unsigned target makes from_chars() refuse a minus sign, and a number too large for it
    // sets ec. Empty text fails as well, and "10s" stops before the end.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (ec != std::errc() || end != text.data() + text.size() || read == 0) {
        err << "--" << name << " must be a positive number\n";
        return false;
    }
    value = read;
    return true;
}

bool readMilliseconds(const cli::CommandOptions& options, const std::string& name,
                      std::chrono::milliseconds& value, std::ostream& err)
{
    // Starting from the present value lets an absent option pass through readPositive() and be
    // written back unchanged.
    std::size_t count = static_cast<std::size_t>(value.count());
    if (!readPositive(options, name, count, err))
        return false;
    value = std::chrono::milliseconds(count);
    return true;
}

} // namespace

cli::OptionSpec listenOption(const std::string& fallback)
{
    return {.name = "listen",
            .help = "HOST:PORT to listen on, port 0 for a free one (default " + fallback + ")"};
}

std::optional<ListenAddress> listenAddressFrom(const cli::CommandOptions& options, std::ostream& err,
                                               const std::string& fallback)
{
    // The fallback goes through the same parser, so a malformed one is reported like a malformed
    // option.
    auto address = ListenAddress::parse(options.value("listen", fallback));
    if (!address)
        err << "the listen address must be HOST:PORT\n";
    return address;
}

std::vector<cli::OptionSpec> limitOptions(const HttpLimits& defaults)
{
    // Generic because the defaults are both sizes and millisecond counts.
    const auto number = [](auto value) {
        return " (default " + std::to_string(value) + ")";
    };
    return {
        {.name = "max-body", .help = "largest request body in bytes" + number(defaults.maxBodyBytes)},
        {.name = "max-header-bytes",
         .help =
             "largest request head (request line and headers) in bytes" + number(defaults.maxHeaderBytes)},
        {.name = "max-headers", .help = "most header lines in one request" + number(defaults.maxHeaderCount)},
        {.name = "request-timeout",
         .help = "milliseconds a client has to send a whole request, or to take its answer" +
                 number(defaults.requestTimeout.count())},
        {.name = "idle-timeout",
         .help = "milliseconds a kept-alive connection may wait for its next request" +
                 number(defaults.idleTimeout.count())},
        {.name = "max-connections",
         .help = "open connections at once; more are answered 503" + number(defaults.maxConnections)},
    };
}

std::optional<HttpLimits> limitsFrom(const cli::CommandOptions& options, std::ostream& err,
                                     const HttpLimits& defaults)
{
    HttpLimits limits = defaults;
    // The chain stops at the first bad option, so one run reports one message even if several are
    // wrong.
    if (!readPositive(options, "max-body", limits.maxBodyBytes, err) ||
        !readPositive(options, "max-header-bytes", limits.maxHeaderBytes, err) ||
        !readPositive(options, "max-headers", limits.maxHeaderCount, err) ||
        !readMilliseconds(options, "request-timeout", limits.requestTimeout, err) ||
        !readMilliseconds(options, "idle-timeout", limits.idleTimeout, err) ||
        !readPositive(options, "max-connections", limits.maxConnections, err))
        return std::nullopt;
    // The request line is part of the head.
    limits.maxRequestLineBytes = std::min(limits.maxRequestLineBytes, limits.maxHeaderBytes);
    // With a head limit of 1000 and a default line limit of 4000, the line limit returned is 1000.
    return limits;
}

} // namespace velmora::http
