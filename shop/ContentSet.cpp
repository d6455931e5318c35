// SPDX-License-Identifier: MIT
#include "shop/ContentSet.h"

#include <QCryptographicHash>

#include <algorithm>
#include <fstream>

namespace velmora::shop {

namespace fs = std::filesystem;

// Turns a folder into a sorted list of its files and boils that list down to one digest. scan()
// fills the list and adds up the sizes; digest() later reopens each file through the path that
// scan() stored, so the files must still be there when it runs.
std::optional<ContentSet> ContentSet::scan(const fs::path& folder, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + ": no such folder";
        return std::nullopt;
    }
    ContentSet set;
    fs::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            // Skipping the name alone would still walk into the folder, so a hidden directory also
            // has its recursion cancelled.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file())
            continue;
        File file{fs::relative(it->path(), folder).generic_string(), it->path(), it->file_size()};
        set.m_totalSize += file.size;
        set.m_files.push_back(std::move(file));
    }
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    // The walk returns entries in no set order; without sorting, the same files could hash
    // differently from run to run.
    std::sort(set.m_files.begin(), set.m_files.end(),
              [](const File& a, const File& b) { return a.relative < b.relative; });
    return set;
}

std::string ContentSet::digest() const {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(256 * 1024);
    for (const File& file : m_files) {
        // The zero bytes and the size keep name and content apart: otherwise "a" holding "bc" and
        // "ab" holding "c" would hash alike.
        const std::string header = file.relative + '\0' + std::to_string(file.size) + '\0';
        hash.addData(QByteArrayView(header.data(), static_cast<qsizetype>(header.size())));
        std::ifstream in(file.path, std::ios::binary);
        if (!in)
            return {};
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            hash.addData(QByteArrayView(buffer.data(), static_cast<qsizetype>(in.gcount())));
        }
        if (in.bad())
            return {};
    }
    return hash.result().toHex().toStdString();
}

} // namespace velmora::shop
