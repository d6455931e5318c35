// SPDX-License-Identifier: MIT
#include "engine/io/WholeFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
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
    // In blocks into room for the whole file: a character at a time costs as much as decoding it.
    std::string bytes;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec)
        bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 64 * 1024> block;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return refuse(reason, "read failed");
    return bytes;
}

} // namespace velmora::engine::io
