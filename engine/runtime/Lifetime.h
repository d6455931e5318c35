// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace velmora::engine {

/// The one guard for calls that may come after their target is gone (a network answer, a timer,
/// a transition): the target holds a Lifetime, and what it hands out either goes through guard()
/// or keeps the token() and checks it first. It ends with its holder, or earlier with end().
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Expires when this lifetime ends.
    std::weak_ptr<const void> token() const { return m_alive; }
    bool hasEnded() const { return !m_alive; }
    /// Ends it before its holder goes: from here on nothing guarded by it is called.
    void end() { m_alive.reset(); }

    /// `fn` as a callback that does nothing (and returns a default value) once this lifetime has
    /// ended.
    template <typename Fn> auto guard(Fn fn) const
    {
        return [alive = token(), fn = std::move(fn)](auto&&... args) mutable {
            using Result = std::invoke_result_t<Fn&, decltype(args)...>;
            if (alive.expired()) {
                if constexpr (std::is_void_v<Result>)
                    return;
                else
                    return Result{};
            }
            return fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace velmora::engine
