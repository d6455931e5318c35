// SPDX-License-Identifier: MIT
#include "service/sandboxes/RandomId.h"

#include <mutex>
#include <random>

namespace velmora::service {

namespace {

// Builds random ids from one generator shared by all threads, guarded by a mutex for each draw.
// The bound must be at least 1, because 0 would wrap around in the subtraction.
unsigned randomBelow(unsigned bound)
{
    static std::mutex mutex;
    static std::mt19937 engine{std::random_device{}()};
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<unsigned>(0, bound - 1)(engine);
}

} // namespace

std::string randomId(const std::string& prefix, int length)
{
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string id = prefix;
    // The array's size includes the terminating zero, hence the minus one.
    for (int i = 0; i < length; ++i)
        id += Alphabet[randomBelow(sizeof(Alphabet) - 1)];
    return id;
}

std::string randomUuid()
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) {
        // Dashes precede these digits, giving groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            uuid += '-';
        unsigned digit = randomBelow(16);
        if (i == 12)
            digit = 4; // version 4
        else if (i == 16)
            digit = 8 | (digit & 3); // the variant bits 10xx
        // At position 16 a drawn 7 becomes 8 | 3, which is 11, written as 'b'.
        uuid += Hex[digit];
    }
    return uuid;
}

} // namespace velmora::service
