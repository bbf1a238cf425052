#pragma once
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/played_log.h"

namespace tv {

// A few audio sources (by the game's use: 0 effects, 1 a second voice, 2 jump,
// 3 background) mixed to one output. Whether a source is busy follows game
// time through advance(), with or without a device, so a headless run hears
// nothing but behaves exactly like one with sound.
class Mixer {
public:
    explicit Mixer(const ClipLibrary& library, int sourceCount = 4);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    // Opens the SDL output. Without one the mixer is muted (said once in the
    // log) and everything else works the same.
    bool openDevice();
    bool muted() const { return !device_.isOpen(); }

    // Starts `clip` on `source` from its beginning. With restart false a source
    // already playing that same clip is left alone. `loop` plays it until stop().
    void play(int source, std::string_view clip, float volume, bool restart, bool loop = false);
    void stop(int source);
    void setVolume(int source, float volume);  // clamped to 0..1

    // The player's levels (0..1) over every clip's own volume: music for the
    // background source, effects for the rest.
    static constexpr int kMusicSource = 3;
    void setLevels(float music, float effects);
    float musicLevel() const;
    float effectsLevel() const;
    // What the output hears of the source: its volume times its level.
    float heardVolume(int source) const;

    bool isPlaying(int source) const;
    // The clip last started on the source (it stays after the clip ends), or "".
    std::string_view clipOn(int source) const;

    // Moves game time on: a clip that is not looping is done once its duration passed.
    void advance(float dt);

    // Names of the clips started since `seq` (take it from playedSeq() first).
    std::vector<std::string> playedSince(std::uint64_t seq) const { return played_.since(seq); }
    std::uint64_t playedSeq() const { return played_.nextSeq(); }

    // Mixes the next `out.size()` samples of every playing source into `out`
    // (overwriting it), clamped to -1..1. The device calls this on its thread.
    void render(std::span<float> out);

private:
    struct Source {
        const Clip* clip = nullptr;
        float volume = 1;
        bool loop = false;
        bool playing = false;
        double elapsed = 0;       // game time into the clip
        std::size_t cursor = 0;   // next sample the device reads
        std::uint64_t start = 0;  // changes on every start and stop
    };
    struct Take {
        std::size_t source;
        const Clip* clip;
        float volume;
        bool loop;
        std::size_t cursor;
        std::uint64_t start;
    };

    static void fill(void* self, std::span<float> out) { static_cast<Mixer*>(self)->render(out); }
    bool valid(int source, std::string_view what, std::string_view clip = {}) const;
    float levelOf(std::size_t source) const { return source == kMusicSource ? music_ : effects_; }

    const ClipLibrary& library_;
    mutable std::mutex mutex_;  // guards sources_; held only to copy in and out
    std::vector<Source> sources_;
    float music_ = 1, effects_ = 1;
    std::mutex renderMutex_;    // one render at a time owns takes_
    std::vector<Take> takes_;
    PlayedLog played_;
    bool deviceFailureTold_ = false;
    AudioDevice device_;
};

}  // namespace tv
