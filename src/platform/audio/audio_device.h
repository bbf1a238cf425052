#pragma once
#include <span>
#include <string>

#include <SDL.h>

namespace tv {

// An open SDL output device, mono float at kSampleRate, that asks `fill` for
// every buffer on SDL's audio thread. Closing it stops the callbacks.
class AudioDevice {
public:
    using Fill = void (*)(void* user, std::span<float> out);

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { close(); }

    // False, with SDL's reason in `error`, when no device could be had.
    bool open(Fill fill, void* user, std::string& error);
    void close();
    bool isOpen() const { return id_ != 0; }

private:
    static void callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID id_ = 0;
    Fill fill_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace tv
