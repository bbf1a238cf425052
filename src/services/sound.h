#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/script.h"

namespace tv {

// The game's one sound player: clips by name ("sound/" + name) or by index into
// the scene's clip list, on four sources, with the on/off setting "sound_open".
class Sound : public ComponentOf<Sound, Script> {
public:
    static constexpr std::string_view kType = "Sound";
    static Sound* own;

    static constexpr int kSources = 4;

    std::vector<std::string> sounds;  // the indexed clip list, set in the scene
    int bc_index = -1;                // background track started at start-up, -1: none

    void describe(FieldVisitor& v) override;
    void onStart() override;

    bool soundAt(const std::string& name, float vol, int sourceIndex, bool reStart);
    bool soundAt(int index, float vol, int sourceIndex, bool reStart);
    void stopSound(int index);
    void stopSound_bc();
    void sound_bc(int index, float t, bool b);
    // The scripts' usual call: volume 0.5 on `source`, restarting it; nothing
    // when the scene has no sound player.
    static void play(const std::string& name, int source = 0);
    static int getSound();
    static void setSound(int value);
    // What the cache holds for a resource path: whether it had a clip, or
    // nothing when the path was never asked for.
    std::optional<bool> cachedClip(const std::string& path) const;

private:
    static constexpr int kBackground = 3;

    bool hasSource(int sourceIndex) const;
    bool clipAt(const std::string& path, const std::string& name);
    void start(int sourceIndex, const std::string& clip, float vol);

    std::map<std::string, bool> sound_dic;  // resource path -> clip exists
    bool bcLoop = true;
};

}  // namespace tv
