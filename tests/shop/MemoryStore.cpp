// SPDX-License-Identifier: MIT
#include "tests/shop/MemoryStore.h"

#include "engine/io/WholeFile.h"

namespace velmora::test {

shop::StoreResult MemoryStore::get(const std::string& key)
{
    if (failGets)
        return shop::StoreResult::failure("storage unreachable");
    const auto it = objects.find(key);
    if (it == objects.end())
        return {true, false, {}, {}};
    return {true, true, it->second.body, {}};
}

shop::StoreResult MemoryStore::put(const std::string& key, const std::string& body,
                                   const shop::PutOptions& options)
{
    if (failingPuts.count(key))
        return shop::StoreResult::failure("refused");
    objects[key] = {body, options};
    uploads.push_back(key);
    return {true, false, {}, {}};
}

shop::StoreResult MemoryStore::putFile(const std::string& key, const std::filesystem::path& file,
                                       const shop::PutOptions& options)
{
    const auto body = engine::io::readWholeFile(file);
    if (!body)
        return shop::StoreResult::failure("cannot read " + file.string());
    return put(key, *body, options);
}

} // namespace velmora::test
