// SPDX-License-Identifier: MIT
#include "app/core/DocumentsDirectory.h"

#include <system_error>
#include <vector>

namespace velmora::app {

int deleteFilesBelow(const std::filesystem::path& directory)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        const fs::file_status status = it->symlink_status(typeError);
        if (!typeError && !fs::is_directory(status))
            files.push_back(it->path());
    }
    int failures = 0;
    for (const fs::path& file : files) {
        std::error_code removeError;
        if (!fs::remove(file, removeError) || removeError)
            ++failures;
    }
    return failures;
}

} // namespace velmora::app
