// SPDX-License-Identifier: MIT
#include "engine/display/Sprite.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
// Derives the frame to show from clock time, with no per-frame update. play() notes the start
// time, pause() folds the elapsed time into m_playedBefore, and frame() divides what played()
// returns by the frame duration. orDefault() guarantees at least one sequence, each with a count
// of 1 or more, which sequence() and that division rely on.
std::vector<SpriteSequence> orDefault(std::vector<SpriteSequence> sequences, const ImageSheet* sheet)
{
    if (sequences.empty())
        sequences.push_back(
            {"default", 1, sheet ? std::max<int>(1, static_cast<int>(sheet->frameCount())) : 1});
    for (SpriteSequence& s : sequences)
        s.count = std::max(1, s.count);
    return sequences;
}
} // namespace

// The base is initialised before m_sequences, so sequences is still intact when its first start is
// read.
Sprite::Sprite(const Runtime& runtime, std::shared_ptr<const ImageSheet> sheet,
               std::vector<SpriteSequence> sequences)
    : SheetImage(sheet, sequences.empty() ? 1 : sequences.front().start)
    , m_runtime(runtime)
    , m_sequences(orDefault(std::move(sequences), sheet.get()))
{}

void Sprite::setSequence(const std::string& name)
{
    const auto it = std::find_if(m_sequences.begin(), m_sequences.end(),
                                 [&](const SpriteSequence& s) { return s.name == name; });
    if (it == m_sequences.end())
        return;
    m_current = static_cast<std::size_t>(it - m_sequences.begin());
    m_playing = false;
    m_playedBefore = 0;
}

void Sprite::play()
{
    if (m_playing)
        return;
    m_playing = true;
    m_playStart = m_runtime.now();
}

void Sprite::pause()
{
    if (!m_playing)
        return;
    m_playedBefore = played();
    m_playing = false;
}

double Sprite::played() const
{
    return m_playing ? m_playedBefore + m_runtime.now() - m_playStart : m_playedBefore;
}

bool Sprite::isPlaying() const
{
    if (!m_playing)
        return false;
    const SpriteSequence& s = sequence();
    // m_playing stays set when a finite sequence runs out; play() then does nothing until
    // setSequence() rewinds.
    return s.loopCount == 0 || played() < s.time * s.loopCount;
}

int Sprite::frame() const
{
    const SpriteSequence& s = sequence();
    if (s.time <= 0)
        return 1;
    const double perFrame = s.time / s.count;
    // The small addend keeps a time on a frame boundary from rounding down a frame. With time 1000
    // and count 4, 500 ms gives step 2, frame 3.
    const auto step = static_cast<long long>(std::floor(played() / perFrame + 1e-9));
    if (s.loopCount > 0 && step >= static_cast<long long>(s.count) * s.loopCount)
        return s.count;
    return static_cast<int>(step % s.count) + 1;
}

} // namespace velmora::engine
