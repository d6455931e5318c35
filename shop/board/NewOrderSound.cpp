// SPDX-License-Identifier: MIT
#include "shop/board/NewOrderSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmora::shop {

namespace {

// Synthesizes a two-note chime and wraps it as a WAV file in memory. The samples are generated
// first because the header, written afterwards and put in front, must state their size. This
// helper writes the header's numbers and the samples alike, lowest byte first as WAV requires.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

} // namespace

std::string newOrderSound()
{
    constexpr int Rate = 22050;
    constexpr double NoteSeconds = 0.18;
    constexpr double Notes[] = {880.0, 1318.5};
    std::string samples;
    for (const double frequency : Notes) {
        // 22050 * 0.18 gives 3969 samples a note, so both notes take 15876 bytes.
        const int count = static_cast<int>(Rate * NoteSeconds);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / Rate;
            // A quick fade in and out keeps the notes from clicking.
            const double envelope = std::min({1.0, t / 0.01, (NoteSeconds - t) / 0.04});
            const double value = 0.5 * envelope * std::sin(2 * std::numbers::pi * frequency * t);
            // Going through int16_t keeps the two's complement form of negative samples: -1 is
            // written as ff ff.
            putLittleEndian(samples, static_cast<std::uint32_t>(static_cast<std::int16_t>(value * 32767)), 2);
        }
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, here 15912 in
    // total.
    putLittleEndian(wav, static_cast<std::uint32_t>(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2); // PCM
    putLittleEndian(wav, 1, 2); // mono
    putLittleEndian(wav, Rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; these must change
    // together with the format.
    putLittleEndian(wav, Rate * 2, 4);
    putLittleEndian(wav, 2, 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

} // namespace velmora::shop
