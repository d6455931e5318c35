// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>

struct zip;

namespace velmora::test {

/// Builds ZIP archives entry by entry with libzip, including the kinds of entry a safe extractor must
/// refuse (links, climbing and absolute names).
class TestArchive {
public:
    explicit TestArchive(const std::filesystem::path& path);
    ~TestArchive();
    TestArchive(const TestArchive&) = delete;
    TestArchive& operator=(const TestArchive&) = delete;

    TestArchive& file(const std::string& name, const std::string& content, bool stored = false);
    TestArchive& folder(const std::string& name);
    TestArchive& symlink(const std::string& name, const std::string& target);
    /// Writes the archive; called by the destructor when not called before.
    void close();

private:
    zip* m_archive = nullptr;
    std::deque<std::string> m_contents; // libzip reads the buffers when the archive is closed
};

/// Every file, folder and link below `root`, without following links: path -> content, "<folder>" or
/// "-> target".
std::map<std::string, std::string> snapshotTree(const std::filesystem::path& root);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);

} // namespace velmora::test
