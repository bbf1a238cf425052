/*
 * Keeps two positions for each source: advance() moves elapsed with game time and decides when a
 * clip has run out, while render() moves cursor as samples are taken. play() and stop() change a
 * source under mutex_. render() copies what it needs under that lock, mixes without holding it,
 * then locks again to store the cursors. The start counter tells it whether a cursor still belongs
 * to what the source is playing.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace tv {

namespace {

// Game time comes in float steps; a clip counts as done within a microsecond of
// its end so that 50 steps of 0.02 finish a one-second clip.
constexpr double kEndSlack = 1e-6;

// NaN is caught first because std::clamp would hand it back unchanged, and it would then spread
// through the whole mix.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Mixer::Mixer(const ClipLibrary& library, int sourceCount)
    : library_(library), sources_(static_cast<std::size_t>(std::max(sourceCount, 0))) {
    // render() adds at most one take per source, so with this room reserved it does not allocate
    // on the audio thread.
    takes_.reserve(sources_.size());
}

// Ends the callbacks, which use this mixer, before any member is destroyed.
Mixer::~Mixer() { device_.close(); }

bool Mixer::openDevice() {
    std::string error;
    if (device_.open(&Mixer::fill, this, error)) return true;
    if (!deviceFailureTold_) {
        deviceFailureTold_ = true;
        logger().warning("audio: no output device (" + error + "), sound is muted");
    }
    return false;
}

bool Mixer::valid(int source, std::string_view what, std::string_view clip) const {
    if (source >= 0 && static_cast<std::size_t>(source) < sources_.size()) return true;
    const std::string named = clip.empty() ? std::string() : " \"" + std::string(clip) + "\"";
    logger().warning("audio: " + std::string(what) + named + " on source " + std::to_string(source) + ", which does not exist (" +
                     std::to_string(sources_.size()) + " sources)");
    return false;
}

void Mixer::play(int source, std::string_view clipName, float volume, bool restart, bool loop) {
    if (!valid(source, "play", clipName)) return;
    // Looked up before the lock is taken: find() may have to synthesize the clip, and holding
    // mutex_ that long would stall the audio thread.
    const Clip* clip = library_.find(clipName);
    if (!clip) {
        logger().warning("audio: unknown clip \"" + std::string(clipName) + "\"");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        Source& s = sources_[static_cast<std::size_t>(source)];
        if (!restart && s.playing && s.clip == clip) return;
        s.clip = clip;
        s.volume = clampVolume(volume);
        s.loop = loop;
        s.playing = true;
        s.elapsed = 0;
        s.cursor = 0;
        // A render already under way holds the old number, so it will not write its old cursor
        // over the 0 set here.
        ++s.start;
    }
    played_.record(clip->name);
}

void Mixer::stop(int source) {
    if (!valid(source, "stop")) return;
    std::lock_guard lock(mutex_);
    Source& s = sources_[static_cast<std::size_t>(source)];
    // The clip pointer is kept, so clipOn() still names the clip after a stop.
    s.playing = false;
    ++s.start;
}

void Mixer::setVolume(int source, float volume) {
    if (!valid(source, "set volume")) return;
    std::lock_guard lock(mutex_);
    sources_[static_cast<std::size_t>(source)].volume = clampVolume(volume);
}

void Mixer::setLevels(float music, float effects) {
    std::lock_guard lock(mutex_);
    music_ = clampVolume(music);
    effects_ = clampVolume(effects);
}

float Mixer::musicLevel() const {
    std::lock_guard lock(mutex_);
    return music_;
}

float Mixer::effectsLevel() const {
    std::lock_guard lock(mutex_);
    return effects_;
}

float Mixer::heardVolume(int source) const {
    if (!valid(source, "ask the volume")) return 0;
    std::lock_guard lock(mutex_);
    const auto i = static_cast<std::size_t>(source);
    return sources_[i].volume * levelOf(i);
}

bool Mixer::isPlaying(int source) const {
    if (!valid(source, "ask if playing")) return false;
    std::lock_guard lock(mutex_);
    return sources_[static_cast<std::size_t>(source)].playing;
}

std::string_view Mixer::clipOn(int source) const {
    if (!valid(source, "ask the clip")) return {};
    std::lock_guard lock(mutex_);
    const Clip* clip = sources_[static_cast<std::size_t>(source)].clip;
    return clip ? std::string_view(clip->name) : std::string_view();
}

void Mixer::advance(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    std::lock_guard lock(mutex_);
    for (Source& s : sources_) {
        if (!s.playing) continue;
        const double length = s.clip->duration;
        s.elapsed += dt;
        // A clip without length ends at once, which also keeps fmod from dividing by zero. A
        // looping clip of 2 s at 1.9 s, moved on by 0.3, wraps to 0.2.
        if (length <= 0) s.playing = false;
        else if (s.loop) s.elapsed = std::fmod(s.elapsed, length);
        else if (s.elapsed + kEndSlack >= length) s.playing = false;
    }
}

void Mixer::render(std::span<float> out) {
    // Taken before mutex_ and held to the end, because takes_ is in use outside the inner lock.
    std::lock_guard renderLock(renderMutex_);
    takes_.clear();
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            const Source& s = sources_[i];
            // A clip without samples is skipped here but still counts as playing until advance()
            // ends it.
            if (s.playing && !s.clip->samples.empty()) takes_.push_back({i, s.clip, s.volume * levelOf(i), s.loop, s.cursor, s.start});
        }
    }
    std::fill(out.begin(), out.end(), 0.0f);
    for (Take& t : takes_) {
        const auto& samples = t.clip->samples;
        const float scale = t.volume * kSampleUnit;
        for (float& o : out) {
            // Tested before each read, so a loop can wrap several times in one buffer. A finished
            // one-shot adds silence until advance() marks it done.
            if (t.cursor >= samples.size()) {
                if (!t.loop) break;
                t.cursor = 0;
            }
            o += samples[t.cursor++] * scale;
        }
    }
    // Sources add up freely: two at 0.8 make 1.6, which is cut to 1.
    for (float& o : out) o = std::clamp(o, -1.0f, 1.0f);
    std::lock_guard lock(mutex_);
    for (const Take& t : takes_) {
        Source& s = sources_[t.source];
        if (s.start == t.start) s.cursor = t.cursor;
    }
}

}  // namespace tv
