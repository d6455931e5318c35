// SPDX-License-Identifier: MIT
// A shop's catalog files as a download leaves them: the input is categories.json, then, after a
// "----" line, the file of category "c", then the menu group file "1.g.json" of product 1.
#include "app/content/catalog/Catalog.h"

#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const app::ShopPaths shop(fuzz::scratchFolder(), "shop");
    const auto parts = fuzz::splitParts(data, size);
    const char* names[] = {"categories.json", "c.json", "1.g.json"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // A part the input does not hold is a missing file.
        if (i < parts.size())
            fuzz::writeFile(shop.dataFolder() / names[i], parts[i]);
        else
            std::filesystem::remove(shop.dataFolder() / names[i]);
    }
    app::Catalog catalog;
    (void)catalog.CategoriesLoad(shop, "en");
    (void)catalog.CategoriesLoad(shop, "fr");
    return 0;
}
