/*
 * Plays clips on numbered mixer sources, found either by name or by index in the scene's list.
 * Both ways check the source number and, unless a restart is asked for, leave a busy source alone
 * before passing to start. Names also go through a cache that remembers whether a clip exists.
 */
#include "services/sound.h"

#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace tv {

Sound* Sound::own = nullptr;

void Sound::describe(FieldVisitor& v) {
    v.field("sounds", sounds);
    v.field("bc_index", bc_index);
}

// Valid sources are 0 to 3; any other number is logged and refused.
bool Sound::hasSource(int sourceIndex) const {
    if (sourceIndex >= 0 && sourceIndex < kSources) return true;
    logger().error("err:sound source=" + std::to_string(sourceIndex));
    return false;
}

// The engine is asked once per path and a "no" is remembered too, so a clip added later under that
// name would not be noticed.
bool Sound::clipAt(const std::string& path, const std::string& name) {
    auto it = sound_dic.find(path);
    if (it == sound_dic.end()) it = sound_dic.emplace(path, engine().clips().has(name)).first;
    return it->second;
}

// Looping belongs to the source: only the background source loops, as sound_bc set it.
void Sound::start(int sourceIndex, const std::string& clip, float vol) {
    engine().mixer().play(sourceIndex, clip, vol, true, sourceIndex == kBackground && bcLoop);
}

bool Sound::soundAt(const std::string& name, float vol, int sourceIndex, bool reStart) {
    // Only -1 means off; the default of 0, used when nothing was recorded, counts as on.
    if (getSound() == -1) return false;
    if (!hasSource(sourceIndex)) return false;
    Mixer& mixer = engine().mixer();
    if (!reStart && mixer.isPlaying(sourceIndex)) return false;
    mixer.setVolume(sourceIndex, vol);
    if (!clipAt("sound/" + name, name)) {
        logger().error("err:sound=null");
        // The source gets no clip: whatever it played ends and nothing is heard.
        mixer.stop(sourceIndex);
        // The result is true although nothing sounds: it tells that the request was carried out on
        // the source, not that a clip was found.
        return true;
    }
    start(sourceIndex, name, vol);
    return true;
}

bool Sound::soundAt(int index, float vol, int sourceIndex, bool reStart) {
    if (index == -1) return false;
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= sounds.size()) {
        logger().error("err:sound index=" + std::to_string(index) + " of " + std::to_string(sounds.size()));
        return false;
    }
    if (!hasSource(sourceIndex)) return false;
    if (!reStart && engine().mixer().isPlaying(sourceIndex)) return false;
    start(sourceIndex, sounds[static_cast<std::size_t>(index)], vol);
    return true;
}

void Sound::stopSound(int index) {
    if (hasSource(index)) engine().mixer().stop(index);
}

void Sound::play(const std::string& name, int source) {
    if (own) own->soundAt(name, 0.5f, source, true);
}

int Sound::getSound() { return Tool::getRecord("sound_open", 0); }

void Sound::setSound(int value) { Tool::record("sound_open", value); }

// Looks without adding an entry, so asking here does not make a path count as asked for.
std::optional<bool> Sound::cachedClip(const std::string& path) const {
    auto it = sound_dic.find(path);
    if (it == sound_dic.end()) return std::nullopt;
    return it->second;
}

}  // namespace tv
