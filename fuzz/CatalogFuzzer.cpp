// SPDX-License-Identifier: MIT
// A shop's catalog files as a download leaves them: the input is categories.json, then, after a
// "----" line, the file of category "c", then the menu group file "1.g.json" of product 1. The files
// are read from memory, within the app's limits, as the data folder would give them.
#include "app/content/catalog/Catalog.h"

#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const auto parts = fuzz::splitParts(data, size);
    const std::string_view names[] = {"categories.json", "c.json", "1.g.json"};
    const app::ShopPaths folder("/", "shop");
    const app::Catalog::DataFileReader read = [&](const std::string& name, std::string& problem) {
        if (folder.dataPath(name).empty()) {
            problem = "not a file name of the data folder";
            return std::optional<nlohmann::ordered_json>();
        }
        for (std::size_t i = 0; i < std::size(names) && i < parts.size(); ++i) {
            if (names[i] == name)
                return engine::io::parseJsonObject(parts[i], problem);
        }
        // A part the input does not hold is a missing file.
        problem = "missing or unreadable";
        return std::optional<nlohmann::ordered_json>();
    };
    app::Catalog catalog;
    (void)catalog.CategoriesLoad("shop", "en", read);
    (void)catalog.CategoriesLoad("shop", "fr", read);
    return 0;
}
