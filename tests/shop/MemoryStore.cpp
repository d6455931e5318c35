// SPDX-License-Identifier: MIT
#include "tests/shop/MemoryStore.h"

#include <functional>

#include "engine/io/WholeFile.h"

namespace velmora::test {

shop::StoreResult MemoryStore::get(const std::string& key)
{
    if (failGets)
        return shop::StoreResult::failure("storage unreachable");
    ++gets;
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

shop::ListResult MemoryStore::list(const std::string& prefix)
{
    if (failGets)
        return {false, {}, "storage unreachable"};
    shop::ListResult listed{true, {}, {}};
    for (auto it = objects.lower_bound(prefix); it != objects.end() && it->first.rfind(prefix, 0) == 0;
         ++it) {
        if (it->first.find('/', prefix.size()) == std::string::npos && it->first != prefix) {
            listed.keys.push_back(it->first);
            if (giveTags)
                listed.tags.push_back(std::to_string(std::hash<std::string>{}(it->second.body)));
        }
    }
    return listed;
}

shop::StoreResult MemoryStore::remove(const std::string& key)
{
    objects.erase(key);
    return {true, false, {}, {}};
}

} // namespace velmora::test
