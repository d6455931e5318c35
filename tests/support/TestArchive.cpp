// SPDX-License-Identifier: MIT
#include "tests/support/TestArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmora::test {

namespace fs = std::filesystem;

TestArchive::TestArchive(const fs::path& path)
{
    int code = 0;
    m_archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_archive)
        throw std::runtime_error("cannot create test archive " + path.string());
}

TestArchive::~TestArchive()
{
    close();
}

TestArchive& TestArchive::file(const std::string& name, const std::string& content, bool stored)
{
    const std::string& data = m_contents.emplace_back(content);
    zip_source_t* source = zip_source_buffer(m_archive, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(m_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
        throw std::runtime_error("cannot add " + name);
    if (stored)
        zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    return *this;
}

TestArchive& TestArchive::folder(const std::string& name)
{
    if (zip_dir_add(m_archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        throw std::runtime_error("cannot add folder " + name);
    return *this;
}

TestArchive& TestArchive::symlink(const std::string& name, const std::string& target)
{
    file(name, target);
    const auto index = static_cast<zip_uint64_t>(zip_get_num_entries(m_archive, 0) - 1);
    zip_file_set_external_attributes(m_archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    return *this;
}

void TestArchive::close()
{
    if (!m_archive)
        return;
    zip_t* archive = m_archive;
    m_archive = nullptr;
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write test archive");
    }
}

std::map<std::string, std::string> snapshotTree(const fs::path& root)
{
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (it->is_symlink())
            tree[relative] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[relative] = "<folder>";
        else
            tree[relative] = readFile(it->path());
    }
    return tree;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace velmora::test
