// SPDX-License-Identifier: MIT
#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::engine {

/// A record of named values: the fields of an event, the parameters of a navigation.
/// Values are of any type (numbers, texts, JSON, records, object pointers, callbacks); fields keep
/// the order in which they were first set.
class Record {
public:
    using Field = std::pair<std::string, std::any>;

    Record() = default;
    Record(std::initializer_list<Field> fields);

    /// Sets or replaces a field.
    Record& set(std::string_view name, std::any value);
    void remove(std::string_view name);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    bool empty() const { return m_fields.empty(); }
    std::size_t size() const { return m_fields.size(); }
    const std::vector<Field>& fields() const { return m_fields; }
    std::vector<std::string> names() const;

    /// The raw value, or nullptr when the field is missing.
    const std::any* find(std::string_view name) const;

    /// The value as T, or the fallback when the field is missing or of another type.
    template <typename T> T value(std::string_view name, T fallback = T{}) const
    {
        const std::any* v = find(name);
        if (!v)
            return fallback;
        if (const T* typed = std::any_cast<T>(v))
            return *typed;
        return fallback;
    }

    /// A pointer to the value if it is a T, else nullptr.
    template <typename T> const T* get(std::string_view name) const
    {
        const std::any* v = find(name);
        return v ? std::any_cast<T>(v) : nullptr;
    }

    /// Numbers of any arithmetic type read as double; bool reads as 0 or 1.
    double number(std::string_view name, double fallback = 0) const;
    /// Texts given as std::string or const char*.
    std::string text(std::string_view name, std::string fallback = {}) const;
    /// True/false; a missing or non-bool field gives the fallback.
    bool flag(std::string_view name, bool fallback = false) const;
    /// A nested record.
    Record record(std::string_view name) const;

private:
    std::vector<Field> m_fields;
};

/// A callback that travels inside a record (navigation parameters, event fields).
using RecordCallback = std::function<void(const Record&)>;

} // namespace velmora::engine
