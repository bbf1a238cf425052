/*
 * Checks that noteFrequency turns a capital letter, an optional # or b and an octave digit into
 * hertz, with A4 at 440, and gives no value for malformed names.
 */
#include <gtest/gtest.h>

#include "platform/audio/note_names.h"

namespace tv {
namespace {

struct NoteCase {
    const char* name;
    double hz;
};

TEST(NoteNames, NamedNotesHaveEqualTemperedPitches) {
    // Octave digits change at C, not at A, so Cb4 is the same pitch as B3.
    const NoteCase cases[] = {
        {"A4", 440.0}, {"A3", 220.0}, {"A0", 27.5}, {"C4", 261.6256}, {"C#4", 277.1826},
        {"Db4", 277.1826}, {"B3", 246.9417}, {"Cb4", 246.9417}, {"E5", 659.2551}, {"B8", 7902.133},
    };
    for (const auto& c : cases) {
        const auto f = noteFrequency(c.name);
        ASSERT_TRUE(f.has_value()) << c.name;
        EXPECT_NEAR(*f, c.hz, 0.01) << c.name;
    }
}

TEST(NoteNames, MalformedNamesAreRejected) {
    for (const char* bad : {"", "A", "H4", "a4", "A9", "A-1", "A#", "A##4", "A4x", "r", "4A", "Ab"}) {
        EXPECT_FALSE(noteFrequency(bad).has_value()) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace tv
