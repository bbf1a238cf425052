#include "platform/audio/audio_device.h"

#include "platform/audio/clip.h"

namespace tv {

namespace {

// ALSA's own library prints why a device would not open to stderr before SDL hears
// of it. When ALSA lists no output at all (no card, no plug-in that names one) there
// is nothing to open, and asking would only fill the terminal; -1 means SDL cannot
// tell, so the default device is tried as ever. Other drivers fail quietly.
bool alsaListsNoOutput() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && SDL_strcmp(driver, "alsa") == 0 && SDL_GetNumAudioDevices(0) == 0;
}

}  // namespace

bool AudioDevice::open(Fill fill, void* user, std::string& error) {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (alsaListsNoOutput()) {
        error = "ALSA lists none";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    fill_ = fill;
    user_ = user;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: short enough that a jump sounds with the jump
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware takes.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void AudioDevice::close() {
    if (!isOpen()) return;
    SDL_CloseAudioDevice(id_);
    id_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* self, Uint8* stream, int len) {
    auto* device = static_cast<AudioDevice*>(self);
    device->fill_(device->user_, {reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float)});
}

}  // namespace tv
