#pragma once
#include "platform/audio/recipe.h"

namespace tv {

// The envelope's level at `t` seconds into a sound that lasts `length` seconds:
// 0 at t = 0, up to 1 over the attack, down to the sustain level over the decay,
// and down to 0 at t = length over the release. Attack and release shrink
// together when the sound is too short to hold both.
double envelopeLevel(const Envelope& e, double t, double length);

}  // namespace tv
