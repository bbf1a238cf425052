/*
 * Turns a note name into hertz by counting semitones from A4, each one a factor of the twelfth
 * root of two.
 */
#include "platform/audio/note_names.h"

#include <cmath>

namespace tv {

namespace {

// Semitones above C within the octave, by letter.
constexpr int letterStep(char c) {
    switch (c) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

}  // namespace

std::optional<double> noteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    const int step = letterStep(name[0]);
    if (step < 0) return std::nullopt;
    int accidental = 0;
    std::size_t pos = 1;
    if (name[pos] == '#') accidental = 1, ++pos;
    else if (name[pos] == 'b') accidental = -1, ++pos;
    // Exactly one digit must be left. For "C#" the length test fails first, so name[pos] is not
    // read past the end.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') return std::nullopt;
    const int octave = name[pos] - '0';
    // "Eb3" gives 12 * 4 + 4 - 1 = 51, which is 18 below A4's 69, so about 155.6 Hz. An accidental
    // may cross the octave: "Cb4" equals "B3".
    const int midi = 12 * (octave + 1) + step + accidental;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace tv
