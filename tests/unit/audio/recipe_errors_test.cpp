/*
 * Feeds broken sound recipes to ClipLibrary::load and checks the error it returns: the path of the
 * offending value and a fragment of the message. The parameterized suite places a bad recipe
 * beside a valid clip, so it can also show that a failed load leaves the library empty. The plain
 * test at the end passes whole documents, for errors in the JSON itself or around the clips.
 * Messages are matched by substring, so their wording may change as long as the quoted ranges and
 * key names remain.
 */
#include "audio_test_support.h"

namespace tv::test {
namespace {

struct BadClip {
    const char* name;
    const char* clip;  // the recipe of clip "t"
    const char* path;
    const char* message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }

class BadRecipe : public ::testing::TestWithParam<BadClip> {};

TEST_P(BadRecipe, IsReportedWithItsJsonPath) {
    const BadClip& c = GetParam();
    ClipLibrary lib;
    // The closing braces of "clips" and of the document are added here, so a case holds nothing
    // but the value of clip "t".
    const auto error = lib.load(std::string(R"({"clips": {"ok": {"layers": [{"duration": 0.1}]}, "t": )") + c.clip + "}}",
                                "sounds.json");
    // ASSERT rather than EXPECT, as the lines below read through the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, "sounds.json");
    EXPECT_EQ(error->jsonPath, c.path);
    EXPECT_THAT(error->message, ::testing::HasSubstr(c.message));
    // All or nothing: the good clip of the same file is not taken either.
    EXPECT_EQ(lib.find("ok"), nullptr);
    EXPECT_TRUE(lib.names().empty());
}

// A path names the offending key even if it is missing, as with duration; a bad number in a [from,
// to] pair is reported at the pair, not at its index. An unknown key is reported ahead of a
// missing form: {"layer": []} has neither layers nor tune, yet the key is what gets named. Array
// indices in paths count from 0 but notes in messages from 1, so "H4" in "C4 D4 H4" of the second
// voice is note 3 under voices/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecipe,
    ::testing::Values(
        BadClip{"not an object", "3", "/clips/t", "expected an object"},
        BadClip{"neither form", "{}", "/clips/t", "exactly one of"},
        BadClip{"both forms", R"({"layers": [{"duration": 1}], "tune": {}})", "/clips/t", "exactly one of"},
        BadClip{"unknown clip key", R"({"layer": []})", "/clips/t/layer", "unknown key"},
        BadClip{"loop not a bool", R"({"loop": 1, "layers": [{"duration": 1}]})", "/clips/t/loop", "true or false"},
        BadClip{"empty layers", R"({"layers": []})", "/clips/t/layers", "non-empty array"},
        BadClip{"layer not an object", R"({"layers": [{"duration": 1}, "beep"]})", "/clips/t/layers/1", "expected an object"},
        BadClip{"missing duration", R"({"layers": [{"wave": "sine"}]})", "/clips/t/layers/0/duration", "required"},
        BadClip{"zero duration", R"({"layers": [{"duration": 0}]})", "/clips/t/layers/0/duration", "from 0.001 to 60"},
        BadClip{"unknown wave", R"({"layers": [{"duration": 1, "wave": "pulse"}]})", "/clips/t/layers/0/wave",
                "one of sine, square, triangle, saw, noise"},
        BadClip{"unknown sweep", R"({"layers": [{"duration": 1, "sweep": "log"}]})", "/clips/t/layers/0/sweep", "linear, exp"},
        BadClip{"freq as string", R"({"layers": [{"duration": 1, "freq": "A4"}]})", "/clips/t/layers/0/freq", "[from, to]"},
        BadClip{"freq of three", R"({"layers": [{"duration": 1, "freq": [1, 2, 3]}]})", "/clips/t/layers/0/freq", "[from, to]"},
        BadClip{"zero freq", R"({"layers": [{"duration": 1, "freq": [0, 400]}]})", "/clips/t/layers/0/freq", "from 1"},
        BadClip{"loud volume", R"({"layers": [{"duration": 1, "volume": 2}]})", "/clips/t/layers/0/volume", "from 0 to 1"},
        BadClip{"negative offset", R"({"layers": [{"duration": 1, "at": -1}]})", "/clips/t/layers/0/at", "from 0"},
        BadClip{"fractional seed", R"({"layers": [{"duration": 1, "seed": 1.5}]})", "/clips/t/layers/0/seed", "whole number"},
        BadClip{"misspelt layer key", R"({"layers": [{"duration": 1, "volum": 0.2}]})", "/clips/t/layers/0/volum", "unknown key"},
        BadClip{"envelope not an object", R"({"layers": [{"duration": 1, "envelope": 0.1}]})",
                "/clips/t/layers/0/envelope", "expected an object"},
        BadClip{"sustain out of range", R"({"layers": [{"duration": 1, "envelope": {"sustain": 1.5}}]})",
                "/clips/t/layers/0/envelope/sustain", "from 0 to 1"},
        BadClip{"unknown envelope key", R"({"layers": [{"duration": 1, "envelope": {"hold": 1}}]})",
                "/clips/t/layers/0/envelope/hold", "unknown key"},
        BadClip{"vibrato too deep", R"({"layers": [{"duration": 1, "vibrato": {"depth": 24}}]})",
                "/clips/t/layers/0/vibrato/depth", "from 0 to 12"},
        BadClip{"lowpass too low", R"({"layers": [{"duration": 1, "lowpass": [5000, 5]}]})", "/clips/t/layers/0/lowpass",
                "from 20 to 22050"},
        BadClip{"tune without tempo", R"({"tune": {"voices": [{"notes": "C4"}]}})", "/clips/t/tune/tempo", "required"},
        BadClip{"tune without voices", R"({"tune": {"tempo": 100, "voices": []}})", "/clips/t/tune/voices", "non-empty array"},
        BadClip{"voice without notes", R"({"tune": {"tempo": 100, "voices": [{"wave": "saw"}]}})",
                "/clips/t/tune/voices/0/notes", "string of notes"},
        BadClip{"bad note name", R"({"tune": {"tempo": 100, "voices": [{"notes": "C4"}, {"notes": "C4 D4 H4"}]}})",
                "/clips/t/tune/voices/1/notes", "note 3 \"H4\""},
        BadClip{"bad beats", R"({"tune": {"tempo": 100, "voices": [{"notes": "C4:x"}]}})", "/clips/t/tune/voices/0/notes",
                "note 1 \"C4:x\""},
        BadClip{"zero beats", R"({"tune": {"tempo": 100, "voices": [{"notes": "r:0"}]}})", "/clips/t/tune/voices/0/notes",
                "note 1"},
        BadClip{"empty notes", R"({"tune": {"tempo": 100, "voices": [{"notes": "  "}]}})", "/clips/t/tune/voices/0/notes",
                "at least one note"},
        BadClip{"voice takes no freq", R"({"tune": {"tempo": 100, "voices": [{"notes": "C4", "freq": 3}]}})",
                "/clips/t/tune/voices/0/freq", "unknown key"}));

// Here the text is a whole document, unlike in BadClip, so that errors outside a clip can be put
// in.
struct BadFile {
    const char* name;
    const char* text;
    const char* path;
    const char* message;
};

TEST(SoundsFile, DocumentLevelErrorsAreReported) {
    const BadFile cases[] = {
        {"malformed", "{\"clips\": {\n  \"a\": }", "", "line 2"},
        {"not an object", "[]", "", "\"clips\""},
        {"no clips", "{}", "/clips", "object of clips"},
        {"clips not an object", R"({"clips": []})", "/clips", "object of clips"},
        {"unknown top key", R"({"clips": {}, "music": 1})", "/music", "unknown key"},
        {"duplicate clip", R"({"clips": {"a": {"layers": [{"duration": 1}]}, "a": {"layers": [{"duration": 2}]}}})",
         "/clips/a", "duplicate"},
        {"empty name", R"({"clips": {"": {"layers": [{"duration": 1}]}}})", "/clips/", "clip name"},
        {"slash in name escaped", R"({"clips": {"sound/x": 1}})", "/clips/sound~1x", "expected an object"},
    };
    for (const auto& c : cases) {
        // A new library per case, so that no case depends on what an earlier one left behind.
        ClipLibrary lib;
        const auto error = lib.load(c.text, "sounds.json");
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(error->jsonPath, c.path) << c.name;
        EXPECT_THAT(error->message, ::testing::HasSubstr(c.message)) << c.name << ": " << error->message;
    }
}

}  // namespace
}  // namespace tv::test
