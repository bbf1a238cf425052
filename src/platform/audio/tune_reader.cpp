/*
 * Turns a tune into layers with absolute times in seconds. The tempo and the voice list are
 * checked first, then each voice is read in turn: its shared sound is copied for every pitched
 * note, while a running beat count places the notes. The longest voice sets the recipe's length,
 * and the first voice with an error ends the reading.
 */
#include "platform/audio/tune_reader.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/audio/note_names.h"
#include "platform/audio/sound_reader.h"

namespace tv {

namespace {

constexpr double kMaxBeats = 64;

struct Note {
    std::optional<double> freq;  // none for a rest
    double beats = 1;
};

// "C4", "F#3:2", "r:0.5": a note name (or r for a rest) and its length in beats.
std::optional<Note> parseNote(std::string_view token) {
    // Without a colon the length stays at its default of one beat.
    Note note;
    const auto colon = token.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view beats = token.substr(colon + 1);
        const auto [end, ec] = std::from_chars(beats.data(), beats.data() + beats.size(), note.beats);
        // The number must use up all the text, so "1x" is refused. The negated range test also
        // refuses NaN, which from_chars can parse.
        if (ec != std::errc{} || end != beats.data() + beats.size() || !(note.beats > 0 && note.beats <= kMaxBeats))
            return std::nullopt;
        token = token.substr(0, colon);
    }
    if (token == "r") return note;
    note.freq = noteFrequency(token);
    if (!note.freq) return std::nullopt;
    return note;
}

// Adds the voice's notes as layers; returns the voice's length in beats.
double readVoice(const Json& voice, const std::string& file, const std::string& path, double secondsPerBeat,
                 std::uint32_t seed, ClipRecipe& out, std::optional<ContentError>& error) {
    if ((error = expectObject(voice, file, path))) return 0;
    ObjectReader r(voice, file, path);
    Layer sound;
    // Set before the shared keys are read, so a "seed" key in the voice replaces it.
    sound.seed = seed;
    readSoundKeys(r, file, sound);
    // The share of a note's length that sounds: at 120 beats per minute a one-beat note lasts 0.45
    // of its 0.5 seconds.
    double gate = 0.9;
    r.number("gate", gate, 0.05, 1);
    const Json* notes = r.take("notes");
    // An earlier failure is kept in preference to this one. When nothing has failed after this
    // check, `notes` is a string and can be dereferenced below.
    if (!r.failed() && !(notes && notes->is_string()))
        r.fail(r.pathOf("notes"), "expected a string of notes such as \"C4 E4:0.5 r:2\"");
    double beat = 0;
    if (!r.failed()) {
        std::istringstream tokens(notes->get<std::string>());
        std::string token;
        for (int index = 1; tokens >> token; ++index) {
            const auto note = parseNote(token);
            if (!note) {
                r.fail(r.pathOf("notes"), "note " + std::to_string(index) + " \"" + token +
                                              "\": expected a name C0..B8 (with # or b) or r, then :beats if not 1");
                break;
            }
            if (note->freq) {
                Layer l = sound;
                l.freqFrom = l.freqTo = *note->freq;
                // Placed by whole beats, so the gate never shifts later notes: in "C4 r:2 E4" at
                // 120 beats per minute, E4 starts at beat 3, or 1.5 seconds.
                l.at = beat * secondsPerBeat;
                l.duration = note->beats * gate * secondsPerBeat;
                // The next pitched note gets a different seed; rests use none.
                ++sound.seed;
                out.layers.push_back(l);
            }
            beat += note->beats;
        }
        // Each accepted token adds more than 0 beats, so 0 means an empty string. A voice of rests
        // alone is accepted.
        if (!r.failed() && beat == 0) r.fail(r.pathOf("notes"), "expected at least one note");
    }
    error = r.finish();
    return beat;
}

}  // namespace

void readTune(const Json& tune, const std::string& file, const std::string& path, ClipRecipe& out,
              std::optional<ContentError>& error) {
    if ((error = expectObject(tune, file, path))) return;
    ObjectReader r(tune, file, path);
    double tempo = 0;
    if (!tune.contains("tempo")) r.fail(r.pathOf("tempo"), "expected a tempo in beats per minute (it is required)");
    r.number("tempo", tempo, 20, 400);
    const Json* voices = r.take("voices");
    if (!r.failed() && !(voices && voices->is_array() && !voices->empty()))
        r.fail(r.pathOf("voices"), "expected a non-empty array of voices");
    if (auto e = r.finish()) {
        error = e;
        return;
    }
    // `tempo` starts at 0, so this division must wait until the checks above have passed.
    const double secondsPerBeat = 60 / tempo;
    double beats = 0;
    for (std::size_t i = 0; i < voices->size(); ++i) {
        const std::string voicePath = jsonPathChild(r.pathOf("voices"), i);
        // Voices start 1000 apart (1000, 2000, ...), so their default note seeds overlap only when
        // a voice has more than 1000 pitched notes.
        const auto seed = static_cast<std::uint32_t>(1000 * (i + 1));
        beats = std::max(beats, readVoice((*voices)[i], file, voicePath, secondsPerBeat, seed, out, error));
        if (error) return;
    }
    out.length = beats * secondsPerBeat;
}

}  // namespace tv
