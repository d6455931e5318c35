// SPDX-License-Identifier: MIT
#include "shop/board/BoardAssets.h"

#include "shop/board/BoardPageFiles.h"

namespace velmora::shop {

namespace {

// Turns the embedded page files into the assets the board serves, each with its site path and a
// media type chosen by file extension. The list is made on the first call and shared by later
// ones; its bytes are views of the embedded arrays, not copies.
std::string contentTypeOf(const std::string& name)
{
    // The last dot decides: "a.min.js" counts as ".js", while a name without a dot falls through
    // to the octet-stream type.
    const auto dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    if (extension == ".html")
        return "text/html; charset=utf-8";
    if (extension == ".js")
        return "text/javascript; charset=utf-8";
    if (extension == ".css")
        return "text/css; charset=utf-8";
    if (extension == ".svg")
        return "image/svg+xml";
    return "application/octet-stream";
}

} // namespace

const std::vector<BoardAsset>& boardAssets()
{
    static const std::vector<BoardAsset> assets = [] {
        std::vector<BoardAsset> made;
        for (std::size_t i = 0; i < boardPageFilesCount; ++i) {
            const EmbeddedFile& file = boardPageFiles[i];
            const std::string name = file.name;
            made.push_back({name == "index.html" ? "/" : "/" + name, contentTypeOf(name),
                            std::string_view(reinterpret_cast<const char*>(file.bytes), file.size)});
        }
        return made;
    }();
    return assets;
}

} // namespace velmora::shop
