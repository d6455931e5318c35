// SPDX-License-Identifier: MIT
#include "engine/runtime/Record.h"

#include <algorithm>
#include <cstdint>

namespace velmora::engine {

// Stores named values in a vector and finds them by linear search, comparing names exactly. Writes
// go through set(), which keeps names unique; the typed readers go through find() and give a
// fallback when the field is missing or its type does not fit. A name repeated in the list keeps
// its first place and takes its last value: a=1, b=2, a=3 gives a=3, b=2.
Record::Record(std::initializer_list<Field> fields)
{
    for (const auto& [name, value] : fields)
        set(name, value);
}

Record& Record::set(std::string_view name, std::any value)
{
    auto it = std::find_if(m_fields.begin(), m_fields.end(), [&](const Field& f) { return f.first == name; });
    if (it != m_fields.end())
        it->second = std::move(value);
    else
        m_fields.emplace_back(std::string(name), std::move(value));
    return *this;
}

void Record::remove(std::string_view name)
{
    std::erase_if(m_fields, [&](const Field& f) { return f.first == name; });
}

std::vector<std::string> Record::names() const
{
    std::vector<std::string> result;
    result.reserve(m_fields.size());
    for (const auto& field : m_fields)
        result.push_back(field.first);
    return result;
}

// The pointer leads into the vector, so it must not be kept across a set() or remove().
const std::any* Record::find(std::string_view name) const
{
    for (const auto& field : m_fields)
        if (field.first == name)
            return &field.second;
    return nullptr;
}

double Record::number(std::string_view name, double fallback) const
{
    const std::any* v = find(name);
    if (!v)
        return fallback;
    // any_cast matches the exact stored type and converts nothing, so each accepted type needs its
    // own test: a field set to 3 holds an int and fails the double test. Integers beyond 2^53 may
    // be rounded.
    if (auto d = std::any_cast<double>(v))
        return *d;
    if (auto f = std::any_cast<float>(v))
        return *f;
    if (auto i = std::any_cast<int>(v))
        return *i;
    if (auto l = std::any_cast<long>(v))
        return static_cast<double>(*l);
    if (auto ll = std::any_cast<long long>(v))
        return static_cast<double>(*ll);
    if (auto u = std::any_cast<unsigned>(v))
        return *u;
    if (auto i64 = std::any_cast<std::int64_t>(v))
        return static_cast<double>(*i64);
    if (auto sz = std::any_cast<std::size_t>(v))
        return static_cast<double>(*sz);
    if (auto b = std::any_cast<bool>(v))
        return *b ? 1 : 0;
    return fallback;
}

std::string Record::text(std::string_view name, std::string fallback) const
{
    const std::any* v = find(name);
    if (!v)
        return fallback;
    if (auto s = std::any_cast<std::string>(v))
        return *s;
    // A string literal is stored as a bare pointer, so its characters must still exist here. A
    // null pointer gives an empty text, not the fallback.
    if (auto c = std::any_cast<const char*>(v))
        return *c ? std::string(*c) : std::string();
    if (auto sv = std::any_cast<std::string_view>(v))
        return std::string(*sv);
    return fallback;
}

bool Record::flag(std::string_view name, bool fallback) const
{
    // No conversion: a field holding the int 1 gives the fallback.
    return value<bool>(name, fallback);
}

Record Record::record(std::string_view name) const
{
    return value<Record>(name);
}

} // namespace velmora::engine
