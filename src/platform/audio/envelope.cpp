/*
 * Computes the level at one moment from the envelope and the times alone, keeping no state between
 * calls.
 */
#include "platform/audio/envelope.h"

#include <algorithm>

namespace tv {

double envelopeLevel(const Envelope& e, double t, double length) {
    if (t <= 0 || t >= length) return 0;
    double attack = std::max(e.attack, Envelope::kMinEdge);
    double release = std::max(e.release, Envelope::kMinEdge);
    if (attack + release > length) {
        // If attack is 0.3, release 0.1 and length 0.2, shrink is 0.5, leaving 0.15 up and 0.05
        // down.
        const double shrink = length / (attack + release);
        attack *= shrink;
        release *= shrink;
    }
    double held;
    // With no decay the second branch cannot be taken, so nothing is divided by zero.
    if (t < attack) held = t / attack;
    else if (t < attack + e.decay) held = 1 - (1 - e.sustain) * (t - attack) / e.decay;
    else held = e.sustain;
    const double untilEnd = length - t;
    return untilEnd < release ? held * untilEnd / release : held;
}

}  // namespace tv
