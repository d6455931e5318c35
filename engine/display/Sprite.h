// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/SheetImage.h"

#include <string>
#include <vector>

namespace velmora::engine {

class Runtime;

/// A named run of sheet frames: `count` frames from the 1-based `start`, the whole run lasting `time`
/// ms, played `loopCount` times (0: without end).
struct SpriteSequence {
    std::string name;
    int start = 1;
    int count = 1;
    double time = 1000;
    int loopCount = 0;
};

/// A sheet image that plays frame sequences on the engine clock. The frame shown follows from the
/// time played, so advancing the clock by any amount lands on the right frame; a finite sequence
/// stops on its last frame. The runtime must outlive the sprite.
class Sprite : public SheetImage {
public:
    Sprite(const Runtime& runtime, std::shared_ptr<const ImageSheet> sheet,
           std::vector<SpriteSequence> sequences);

    std::string kind() const override { return "sprite"; }

    /// Switches to a sequence, at its first frame, paused; an unknown name is ignored.
    void setSequence(const std::string& name);
    const SpriteSequence& sequence() const { return m_sequences[m_current]; }
    void play();
    void pause();
    /// Playing and not yet at the end of a finite sequence.
    bool isPlaying() const;
    /// The 1-based frame within the sequence.
    int frame() const;
    int sheetFrameIndex() const override { return sequence().start + frame() - 1; }

private:
    double played() const;

    const Runtime& m_runtime;
    std::vector<SpriteSequence> m_sequences;
    std::size_t m_current = 0;
    bool m_playing = false;
    double m_playedBefore = 0; // ms played before the last play()
    double m_playStart = 0;
};

} // namespace velmora::engine
