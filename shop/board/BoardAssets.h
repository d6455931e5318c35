// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::shop {

/// One file the board serves as it was built in: its path on the site and its media type.
struct BoardAsset {
    std::string path; ///< "/" for the page, "/board.js" for the others
    std::string contentType;
    std::string_view bytes;
};

/// The page's files (shop/board/page/), built into the tool.
const std::vector<BoardAsset>& boardAssets();

} // namespace velmora::shop
