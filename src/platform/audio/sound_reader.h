#pragma once
#include "platform/audio/object_reader.h"
#include "platform/audio/recipe.h"

namespace tv {

// The keys a layer and a tune voice share: wave, duty, volume, envelope,
// vibrato, lowpass and seed.
void readSoundKeys(ObjectReader& reader, const std::string& file, Layer& sound);

// A layer of the "layers" form: the shared keys plus freq, sweep, duration and at.
void readLayer(const Json& layer, const std::string& file, const std::string& path, Layer& out,
               std::optional<ContentError>& error);

}  // namespace tv
