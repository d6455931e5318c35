// SPDX-License-Identifier: MIT
#include "engine/io/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velmora::engine::io {

namespace {
std::optional<std::string> refuse(std::string* reason, std::string why)
{
    if (reason)
        *reason = std::move(why);
    return std::nullopt;
}
} // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason)
{
    // A folder opens as a stream on Linux and then reads as empty: refuse it first.
    std::error_code ec;
    const auto kind = std::filesystem::status(path, ec).type();
    if (kind == std::filesystem::file_type::not_found)
        return refuse(reason, "no such file");
    if (kind != std::filesystem::file_type::regular)
        return refuse(reason, ec ? ec.message() : "not a file");
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refuse(reason, errno ? std::strerror(errno) : "cannot be opened");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return refuse(reason, "read failed");
    return bytes;
}

} // namespace velmora::engine::io
