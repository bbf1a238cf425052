/*
 * Plays a parsed scenario against the engine and writes an ok or FAIL line for each expectation.
 * run() sends the commands one by one through exec(), whose actions drive input, store and game
 * and play frames where a command takes time; check() answers for expect and until. The prelude is
 * applied by applyPrelude(), which run() does not call. Marks in the log and the played sounds
 * keep one expectation from seeing what an earlier one used up. Screenshots are saved in the
 * background, and their failures count like any other in the exit status.
 */
#include "app/scenario/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>

#include "app/stop_signal.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv::scenario {

namespace {

// One of two defaults with which the record check asks the store whether a value is an integer;
// the other is this plus one.
constexpr long long kNoInt = -9'223'372'036'854'775'807LL;

// No error handling is needed here because the parser has refused words that are not numbers.
double num(const Word& w) { return std::strtod(w.text.c_str(), nullptr); }
bool boolWord(const Word& w) { return w.text == "true"; }

// Four decimals without the trailing zeros: 1.5 becomes "1.5000" and then "1.5". The point stops
// the stripping, so 100 goes from "100.0000" over "100." to "100" and keeps its own zeros.
std::string fmt(double v) {
    std::ostringstream s;
    s.precision(4);
    s << std::fixed << v;
    std::string t = s.str();
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

std::string boxText(const LocalRect& b) {
    return "(" + fmt(b.x0) + ", " + fmt(b.y0) + ")-(" + fmt(b.x1) + ", " + fmt(b.y1) + ")";
}

// The number serves twice: as the child index below playing/bts and as the offset of the pointer
// id, so right is child #1 and pointer 11. The buttons take ids 10 to 13, clear of the drag finger
// at 20.
const std::map<std::string, int> kButtonIndex{{"left", 0}, {"right", 1}, {"up", 2}, {"act", 3}};
// Pointer ids for the held on-screen buttons, apart from the mouse (0).
constexpr int kButtonPointer = 10;
// The finger of `drag`, apart from both.
constexpr int kDragPointer = 20;
// How long a drag takes when the command gives no time.
constexpr double kDragSeconds = 0.25;

// A finger lands on the node's screen point, slides by `by` design pixels (y up,
// as on the canvas) in even steps, one per frame over `seconds`, and lifts there;
// `frame` plays one frame and says whether to go on.
void dragNode(Engine& engine, Node& node, Vec2 by, double seconds, float step, const std::function<bool()>& frame) {
    // The node is read only here. The frames below may move or remove it, and the finger's path
    // must not depend on that.
    const Vec2 start = engine.view().worldToScreen(node.position().xy());
    engine.input().pointerDown(kDragPointer, start, engine.scene(), engine.view());
    // At least one step, so a drag of 0 seconds still moves the finger. With frames of 0.05 s,
    // 0.25 s makes five steps.
    const long steps = std::max(1L, std::lround(seconds / step));
    Vec2 at = start;
    for (long i = 1; i <= steps; ++i) {
        // Each point is worked out from the start instead of added to the last one, so rounding
        // does not pile up and the final step, with k = 1, lands exactly on the target.
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        // y is subtracted because screen y grows downwards while the command's DY grows upwards.
        at = {start.x + by.x * k, start.y - by.y * k};
        engine.input().pointerMove(kDragPointer, at, engine.scene(), engine.view());
        if (!frame()) break;
    }
    // Also runs after a stop, at the last point reached, so the finger is never left down.
    engine.input().pointerUp(kDragPointer, at, engine.scene(), engine.view());
}

}  // namespace

Runner::Runner(Engine& engine, GameHooks& game, RunnerConfig config)
    : engine_(engine), game_(game), config_(std::move(config)) {}

// The canvas and the level root are asked for anew each time, so a path follows a level loaded
// since the last command.
Lookup Runner::resolve(const std::string& path) const { return lookUp(path, engine_.canvas(), game_.levelRoot()); }

// A spent object carries "_" after its name; the test still names it as written.
Lookup Runner::resolveSpent(const std::string& path) const {
    // Tries the path as written and then with one to four underscores at its end: door, door_, up
    // to door____. If all fail, the first lookup is returned, so the reason speaks of the path as
    // the scenario wrote it.
    Lookup first = resolve(path);
    std::string p = path;
    for (int i = 0; i < 4 && !first.node; ++i)
        if (Lookup l = resolve(p += "_"); l.node) return l;
    return first;
}

// Null without a canvas or without that child. at() would throw on another name, but the parser
// lets only the four buttons through.
Node* Runner::button(const std::string& which) const {
    Node* canvas = engine_.canvas();
    return canvas ? canvas->find("playing/bts/#" + std::to_string(kButtonIndex.at(which))) : nullptr;
}

// Plays one frame and returns whether to go on. The signal is read on both sides: before, so that
// no frame starts after a stop, and after, so that one arriving during the frame ends the caller's
// loop.
bool Runner::frame() {
    if (app::stopSignal()) return false;
    engine_.frame(config_.frame);
    return !app::stopSignal();
}

void Runner::runFrames(double seconds) {
    const long frames = std::lround(seconds / config_.frame);
    for (long i = 0; i < frames && frame(); ++i) {
    }
}

// The counts kept here decide the exit status, so each result has to pass through this method
// once. `got` is printed only on a failure, which is why checks may fill it with a text that makes
// no sense for a success.
void Runner::report(const Command& cmd, const Outcome& o, std::ostream& out) {
    if (o.ok) {
        ++passed_;
        out << "ok line " << cmd.line << ": " << cmd.source << "\n";
    } else {
        ++failed_;
        out << "FAIL line " << cmd.line << ": " << cmd.source << " (got " << o.got << ")\n";
    }
}

// For commands that could not be carried out. One that worked prints nothing and is not counted as
// passed; only expect and until do that.
void Runner::fail(const Command& cmd, const std::string& why, std::ostream& out) {
    report(cmd, {false, why}, out);
}

// Answers one expectation against the present state. With consumeMarks the log and sound marks
// move up to now, so the next such expectation sees only what came later; until polls with false
// so that its polling does not swallow anything. The handlers capture nothing, so they fit plain
// function pointers and get the runner as an argument.
Runner::Outcome Runner::check(const Expectation& e, bool consumeMarks) {
    // Made once: `until` asks every frame.
    using Words = std::vector<Word>;
    using Check = Outcome (*)(Runner&, const Words& a, bool consumeMarks);
    static const std::map<std::string, Check> checks{
        {"state",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             auto s = r.game_.state();
             if (!s) return {false, "no game controller"};
             return {*s == a[0].text, *s};
         }},
        {"chapter",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             auto c = r.game_.chapter();
             if (!c) return {false, "no game controller"};
             return {*c == std::stoi(a[0].text), std::to_string(*c)};
         }},
        {"locked",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             auto l = r.game_.locked();
             if (!l) return {false, "no game controller"};
             return {*l == boolWord(a[0]), *l ? "true" : "false"};
         }},
        {"record",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             Store& st = r.engine_.store();
             const std::string& key = a[0].text;
             const bool has = st.has(key);
             // The store is asked twice with different defaults, and only if both come back is the
             // value taken as no integer. With one default, a stored number that happens to equal
             // it would look like a string.
             const bool isInt = has && !(st.getInt(key, kNoInt) == kNoInt && st.getInt(key, kNoInt + 1) == kNoInt + 1);
             const std::string got = !has ? "absent" : isInt ? std::to_string(st.getInt(key, 0))
                                                              : "\"" + st.getString(key, "") + "\"";
             if (!a[1].quoted && a[1].text == "absent") return {!has, got};
             // The type has to match as well as the value: a stored integer 5 does not satisfy "5"
             // in quotes, nor the string "5" a bare 5.
             if (a[1].quoted) return {has && !isInt && st.getString(key, "") == a[1].text, got};
             return {isInt && st.getInt(key, 0) == std::stoll(a[1].text), got};
         }},
        {"active",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const Lookup l = r.resolve(a[0].text);
             Node* n = l.node;
             if (!n) return {false, l.why};
             const bool on = n->activeInHierarchy();
             return {on == boolWord(a[1]), on ? "true" : "false"};
         }},
        {"exists",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const Lookup l = r.resolve(a[0].text);
             return {l.node != nullptr, l.why};
         }},
        {"gone",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             return {r.resolve(a[0].text).node == nullptr, "it exists"};
         }},
        {"name",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             // A renamed object is found by its old name here, so "name level:door door_" holds
             // once door has become door_.
             const Lookup l = r.resolveSpent(a[0].text);
             Node* n = l.node;
             if (!n) return {false, l.why};
             return {n->name() == a[1].text, n->name()};
         }},
        {"file",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             // Waits for the screenshots still being written; otherwise one taken just before
             // could be missing or not, depending on the worker's speed.
             r.settleShots(true);
             return {std::filesystem::exists(r.engine_.dataDir() / a[0].text), "no such file"};
         }},
        {"nofile",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             r.settleShots(true);
             return {!std::filesystem::exists(r.engine_.dataDir() / a[0].text), "the file exists"};
         }},
        {"log",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const auto lines = logger().since(r.logMark_);
             // The mark moves after the lines were taken, or there would be none to search. It
             // moves whether or not the text is found, so two expects in a row for one log line
             // fail on the second.
             if (consumeMarks) r.logMark_ = logger().nextSeq();
             for (const auto& l : lines)
                 if (l.text.find(a[0].text) != std::string::npos) return {true, l.text};
             return {false, lines.empty() ? "no log lines" : "last: \"" + lines.back().text + "\""};
         }},
        {"sound",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const auto played = r.engine_.mixer().playedSince(r.soundMark_);
             // sound and nosound share this mark, so a sound used up by either one is no longer
             // seen by the other.
             if (consumeMarks) r.soundMark_ = r.engine_.mixer().playedSeq();
             std::string list;
             for (const auto& p : played) {
                 if (p == a[0].text) return {true, p};
                 list += (list.empty() ? "" : ",") + p;
             }
             return {false, list.empty() ? "no sound" : list};
         }},
        {"nosound",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const auto played = r.engine_.mixer().playedSince(r.soundMark_);
             // Moving the mark here makes nosound speak of the stretch since the last sound or
             // nosound expectation, not of the whole play.
             if (consumeMarks) r.soundMark_ = r.engine_.mixer().playedSeq();
             for (const auto& p : played)
                 if (p == a[0].text) return {false, "it played"};
             return {true, ""};
         }},
        {"text",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const Lookup l = r.resolve(a[0].text);
             Node* n = l.node;
             if (!n) return {false, l.why};
             auto* t = n->get<Text>();
             if (!t) return {false, "no text on it"};
             // The whole text has to be equal; a part of it is not enough, unlike in the log
             // check.
             return {t->text == a[1].text, "\"" + t->text + "\""};
         }},
        {"lines",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const Lookup l = r.resolve(a[0].text);
             Node* n = l.node;
             if (!n) return {false, l.why};
             if (!n->get<Text>()) return {false, "no text on it"};
             const int lines = r.engine_.renderer().textLines(r.engine_.scene(), *n);
             return {lines == std::stoi(a[1].text), std::to_string(lines)};
         }},
        {"near",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const Lookup l = r.resolve(a[0].text);
             Node* n = l.node;
             if (!n) return {false, l.why};
             // The tolerance applies to each axis by itself, so being off by 0.04 in both x and y
             // still passes with the default. Depth is not compared.
             const double tol = a.size() > 3 ? num(a[3]) : 0.05;
             const Vec3 p = n->position();
             const bool ok = std::abs(p.x - num(a[1])) <= tol && std::abs(p.y - num(a[2])) <= tol;
             return {ok, "(" + fmt(p.x) + ", " + fmt(p.y) + ")"};
         }},
        {"drawn",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const Lookup l = r.resolve(a[0].text);
             if (!l.node) return {false, l.why};
             const auto pieces = r.engine_.renderer().drawnPieces(r.engine_.scene(), *l.node);
             // With nothing drawn the left side is true, which differs from an expected false and
             // so passes; expecting true then fails.
             return {pieces.empty() != boolWord(a[1]), pieces.empty() ? "nothing drawn" : "drawn"};
         }},
        {"above",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const DrawnPair d = r.drawnPair(a, true);
             if (d.failed) return *d.failed;
             const auto &over = d.one, &under = d.two;
             // The lowest piece of the first must lie over the highest of the second: orders 7 to
             // 9 are above 3 to 6, but not above 3 to 8. This counts on drawnPieces() giving its
             // pieces in rising order. Asking drawnPair() for both drawn is what makes front() and
             // back() valid.
             const bool ok = over.front().order > under.back().order;
             return {ok, "drawn from " + std::to_string(over.front().order) + ", the other up to " +
                             std::to_string(under.back().order)};
         }},
        {"overlap",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             // Here an object without drawn pieces is no failure: the loops find nothing and the
             // two count as apart.
             const DrawnPair d = r.drawnPair(a, false);
             if (d.failed) return *d.failed;
             const auto &p = d.one, &q = d.two;
             std::string where = "apart";
             // The comparisons are strict, so boxes that only share an edge, such as 0 to 10 and
             // 10 to 20, do not overlap. The point reported is the low corner of the shared area,
             // of the last pair found if there are several.
             for (const auto& x : p)
                 for (const auto& y : q)
                     if (x.box.x0 < y.box.x1 && y.box.x0 < x.box.x1 && x.box.y0 < y.box.y1 && y.box.y0 < x.box.y1)
                         where = "they overlap at (" + fmt(std::max(x.box.x0, y.box.x0)) + ", " +
                                 fmt(std::max(x.box.y0, y.box.y0)) + ")";
             return {(where != "apart") == boolWord(a[2]), where};
         }},
        {"inside",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const Lookup l = r.resolve(a[0].text);
             if (!l.node) return {false, l.why};
             const auto pieces = r.engine_.renderer().drawnPieces(r.engine_.scene(), *l.node);
             // Has to come before the union below, which starts from the first piece.
             if (pieces.empty()) return {false, "nothing drawn"};
             LocalRect b = pieces.front().box;
             for (const auto& piece : pieces)
                 b = {std::min(b.x0, piece.box.x0), std::min(b.y0, piece.box.y0), std::max(b.x1, piece.box.x1),
                      std::max(b.y1, piece.box.y1)};
             const float m = static_cast<float>(num(a[1]));
             // The box around all pieces must keep the margin to each side of the design area. A
             // negative margin allows it to stick out by that much.
             const bool ok = b.x0 >= m && b.y0 >= m && b.x1 <= ViewMapping::kWidth - m && b.y1 <= ViewMapping::kHeight - m;
             return {ok, boxText(b)};
         }},
        {"faces",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const DrawnPair d = r.drawnPair(a, true);
             if (d.failed) return *d.failed;
             const auto &p = d.one, &q = d.two;
             float flip = 1;
             // Each negative x scale up the parents mirrors the picture once more, so two of them
             // cancel out and leave it facing as drawn.
             for (const Node* n = d.first; n; n = n->parent()) flip *= n->localScale.x < 0 ? -1.0f : 1.0f;
             const float mine = (p.front().box.x0 + p.front().box.x1) / 2;
             const float other = (q.front().box.x0 + q.front().box.x1) / 2;
             // An unmirrored picture is taken to face left. With it at x 100 and the other at 40,
             // -60 times 1 is negative and passes; mirrored, the other has to be at a larger x,
             // such as 160, where 60 times -1 is negative. At equal x the result is 0 and the
             // check fails.
             const bool ok = (other - mine) * flip < 0;
             return {ok, std::string(flip < 0 ? "faces right" : "faces left") + ", the other at x " + fmt(other) +
                             ", it at x " + fmt(mine)};
         }},
        {"within",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             const DrawnPair d = r.drawnPair(a, true);
             if (d.failed) return *d.failed;
             const auto &p = d.one, &q = d.two;
             const float m = static_cast<float>(num(a[2]));
             // Only the first piece of the other object serves as the frame, while each piece of
             // the first object has to lie inside it by the margin.
             const LocalRect& frame = q.front().box;
             for (const auto& piece : p) {
                 const LocalRect& b = piece.box;
                 if (b.x0 < frame.x0 + m || b.y0 < frame.y0 + m || b.x1 > frame.x1 - m || b.y1 > frame.y1 - m)
                     return {false, boxText(b) + " in " + boxText(frame)};
             }
             return {true, "within"};
         }},
        {"ring",
         [](Runner& r, const Words& a, bool consumeMarks) -> Outcome {
             auto around = r.game_.ringAround();
             if (!around) return {false, "no game controller"};
             return {*around == a[0].text, *around};
         }},
    };
    // at() does not throw for a parsed script, as the parser accepts only kinds from its own
    // table.
    return checks.at(e.kind)(*this, e.args, consumeMarks);
}

// Looks up two objects and their drawn pieces for the checks that compare them. Callers must look
// at `failed` first, since the piece lists may be empty when it is set. With bothDrawn, an unset
// `failed` promises at least one piece on each side.
Runner::DrawnPair Runner::drawnPair(const std::vector<Word>& args, bool bothDrawn) {
    DrawnPair d;
    const Lookup one = resolve(args[0].text), two = resolve(args[1].text);
    if (!one.node || !two.node) {
        d.failed = Outcome{false, one.node ? two.why : one.why};
        return d;
    }
    // Kept for the faces check, which walks up the parents from it.
    d.first = one.node;
    d.one = engine_.renderer().drawnPieces(engine_.scene(), *one.node);
    d.two = engine_.renderer().drawnPieces(engine_.scene(), *two.node);
    if (bothDrawn && (d.one.empty() || d.two.empty()))
        d.failed = Outcome{false, "nothing of " + args[d.one.empty() ? 0 : 1].text + " is drawn"};
    return d;
}

void Runner::placeAvatar(const Command& cmd, float x, float y, std::ostream& out) {
    Node* avatar = game_.avatar();
    if (!avatar) return fail(cmd, "no avatar", out);
    // The avatar keeps its z, so a move does not change its depth.
    avatar->setPosition({x, y, avatar->position().z});
    // An avatar of several bodies (the line man) comes to rest as a whole.
    avatar->visit([](Node& n) {
        if (auto* body = n.get<Rigidbody>()) {
            body->velocity = {};
            body->angularVelocity = 0;
        }
    });
}

// Carries out one command. A plain return inside an action leaves only that action, so the
// screenshot handling at the end runs even after a failure.
void Runner::exec(const Command& cmd, std::ostream& out) {
    const auto& a = cmd.args;
    using Action = std::function<void()>;
    // Built anew for each command because the actions capture this call's cmd and out by
    // reference; a static table would keep references to the first call.
    const std::map<std::string, Action> actions{
        {"seed", [&] { engine_.random().seed(static_cast<std::uint32_t>(std::stoul(a[0].text))); }},
        {"mode",
         [&] {
             if (!game_.setDesktop(a[0].text == "desktop")) fail(cmd, "no game controller", out);
         }},
        {"lang",
         [&] {
             if (!engine_.localization().setLanguage(a[0].text)) fail(cmd, "unknown language", out);
         }},
        {"record",
         [&] {
             if (a[1].quoted)
                 engine_.store().setString(a[0].text, a[1].text);
             else
                 engine_.store().setInt(a[0].text, std::stoll(a[1].text));
         }},
        {"clear", [&] { engine_.store().remove(a[0].text); }},
        {"play",
         [&] {
             if (!game_.play(std::stoi(a[0].text))) fail(cmd, "no game controller", out);
         }},
        {"wait", [&] { runFrames(num(a[0])); }},
        {"until",
         [&] {
             const double max = cmd.maxSeconds.value_or(30.0);
             const long frames = std::lround(max / config_.frame);
             // One check more than frames, since the state is looked at before the first frame and
             // after the last. A limit of 0 is thus a single check without playing.
             for (long i = 0; i <= frames; ++i) {
                 // The first check leaves the marks alone; the second repeats it to move them, now
                 // that the result is final.
                 if (check(*cmd.expectation, false).ok) return report(cmd, check(*cmd.expectation, true), out);
                 // A stop ends the wait without a report, so the line counts neither as passed nor
                 // as failed.
                 if (i < frames && !frame()) return;
             }
             report(cmd, check(*cmd.expectation, true), out);
         }},
        {"expect", [&] { report(cmd, check(*cmd.expectation, true), out); }},
        {"hold",
         [&] {
             Node* b = button(a[0].text);
             if (!b) return fail(cmd, "no button playing/bts/#" + std::to_string(kButtonIndex.at(a[0].text)), out);
             // The pointer stays down until a release with the same id, which is why both derive
             // it from the button's index.
             engine_.input().pressNode(kButtonPointer + kButtonIndex.at(a[0].text), *b);
         }},
        {"release",
         [&] {
             Node* b = button(a[0].text);
             if (!b) return fail(cmd, "no button playing/bts/#" + std::to_string(kButtonIndex.at(a[0].text)), out);
             engine_.input().releaseNode(kButtonPointer + kButtonIndex.at(a[0].text), *b);
         }},
        {"press",
         [&] {
             Node* b = button(a[0].text);
             if (!b) return fail(cmd, "no button playing/bts/#" + std::to_string(kButtonIndex.at(a[0].text)), out);
             const int id = kButtonPointer + kButtonIndex.at(a[0].text);
             engine_.input().pressNode(id, *b);
             runFrames(num(a[1]));
             // Looked up again because the frames in between may have removed the button, leaving
             // the old pointer invalid. If it is gone, there is nothing to release.
             if (Node* still = button(a[0].text)) engine_.input().releaseNode(id, *still);
         }},
        {"key",
         [&] {
             if (a[1].text == "down")
                 engine_.input().keyDown(a[0].text);
             else
                 engine_.input().keyUp(a[0].text);
         }},
        {"pad",
         [&] {
             // The prefix keeps pad buttons apart from keys of the same name, such as "a", "up" or
             // "down" on the keyboard.
             const std::string name = "pad " + a[0].text;
             if (a[1].text == "down")
                 engine_.input().keyDown(name);
             else
                 engine_.input().keyUp(name);
         }},
        {"tap",
         [&] {
             const Lookup l = resolve(a[0].text);
             Node* n = l.node;
             if (!n) return fail(cmd, l.why, out);
             // A player cannot tap what is not on the screen.
             if (!n->activeInHierarchy()) return fail(cmd, "the object is not active", out);
             engine_.input().click(*n);
         }},
        {"drag",
         [&] {
             const Lookup l = resolve(a[0].text);
             Node* n = l.node;
             if (!n) return fail(cmd, l.why, out);
             if (!n->activeInHierarchy()) return fail(cmd, "the object is not active", out);
             const Vec2 by{static_cast<float>(num(a[1])), static_cast<float>(num(a[2]))};
             dragNode(engine_, *n, by, a.size() > 3 ? num(a[3]) : kDragSeconds, config_.frame, [this] { return frame(); });
         }},
        {"tapname",
         [&] {
             Node* n = engine_.scene().findActive(a[0].text);
             if (!n) return fail(cmd, "no active object of that name", out);
             engine_.input().click(*n);
         }},
        {"type",
         [&] {
             const Lookup l = resolve(a[0].text);
             InputField* field = l.node ? l.node->get<InputField>() : nullptr;
             if (!field) return fail(cmd, l.node ? "no input field on it" : l.why, out);
             engine_.input().endEdit(*field, a[1].text);
         }},
        {"focus", [&] { engine_.input().setAppFocus(a[0].text == "gained"); }},
        {"clock", [&] { engine_.wallClock().advance(std::strtod(a[0].text.c_str() + 1, nullptr)); }},
        {"teleport", [&] { placeAvatar(cmd, static_cast<float>(num(a[0])), static_cast<float>(num(a[1])), out); }},
        {"touch",
         [&] {
             const std::string& path = a[0].text;
             const bool byName = path.front() == '~';
             // A plain path is taken below the level, with the retries for a spent name. A ~ path
             // goes to resolve() alone, as that lookup already tries the name with an underscore.
             const Lookup l = byName ? resolve(path) : resolveSpent("level:" + path);
             Node* target = l.node;
             if (!target) return fail(cmd, byName ? l.why : "no such level object", out);
             const Vec3 p = target->position();
             placeAvatar(cmd, p.x, p.y, out);
         }},
        {"die",
         [&] {
             // The third word can only be laugh, so its presence is enough.
             const bool laugh = a.size() > 2;
             if (!game_.die(a[0].text, static_cast<float>(num(a[1])), laugh)) fail(cmd, "no game controller", out);
         }},
        {"screenshot",
         [&] {
             // Draw again so a debug-draw switch just before is in the picture.
             engine_.drawNow();
             // The error code keeps a folder that cannot be made from throwing here; it is not
             // read, because the write that follows reports its own failure.
             std::error_code ec;
             std::filesystem::create_directories(config_.screenshots, ec);
             // Queued in the same order as the writes, so that settleShots() can pair them. The
             // pointer leads into the Script, which therefore must stay alive and unchanged until
             // the screenshots are settled.
             shotLines_.push_back(&cmd);
             shots_.write(config_.screenshots / a[0].text,
                          engine_.capture(0, 0, ViewMapping::kWidth, ViewMapping::kHeight));
         }},
        {"debug-draw", [&] { engine_.renderer().setDebugOverlay(a[0].text == "on"); }},
    };
    actions.at(cmd.name)();
    // Collects what the worker has finished without waiting for the rest, so a failed save is
    // reported soon after it happens.
    settleShots(false);
    reportShots(out);
}

// Encoding a screenshot takes as long as several frames: the worker does it while
// the play goes on, and a write that failed fails its screenshot's line.
void Runner::settleShots(bool wait) {
    // Each finished write uses up the oldest queued line, so this depends on results arriving in
    // the order of the writes. Failures are only stored, as the file checks call this without a
    // stream to report to.
    for (auto& written : shots_.finished(wait)) {
        if (!written.error.empty()) unsaved_.push_back({shotLines_.front(), std::move(written.error)});
        shotLines_.pop_front();
    }
}

void Runner::reportShots(std::ostream& out) {
    for (const auto& [cmd, why] : unsaved_) fail(*cmd, "cannot save: " + why, out);
    // Emptied so that a failure is printed and counted once. Its FAIL line may come after those of
    // later commands, but it names the screenshot's own line.
    unsaved_.clear();
}

// Runs the leading set-up commands through the same exec(), so their failures are counted and
// appear in the totals of run().
void Runner::applyPrelude(const Script& script, std::ostream& out) {
    for (const auto& cmd : script.prelude) exec(cmd, out);
}

// Plays the commands in order and returns the exit status. A failed command does not end the play;
// only a stop signal does.
int Runner::run(const Script& script, std::ostream& out) {
    for (const auto& cmd : script.commands) {
        if (app::stopSignal()) break;
        exec(cmd, out);
    }
    // Waits for the last screenshots before the totals are printed, or a late write failure would
    // be missing from the count and the status.
    settleShots(true);
    reportShots(out);
    // How long the play took in game time: what a level designer times a run by.
    char played[64];
    std::snprintf(played, sizeof played, "played %.2f s\n", engine_.clock().time());
    out << played;
    // A stopped play gets the status for its signal even if nothing failed, because the remaining
    // commands did not run.
    if (const int signal = app::stopSignal()) {
        out << "stopped by signal " << signal << "\n";
        out << passed_ << " passed, " << failed_ << " failed\n";
        return app::stoppedStatus(signal);
    }
    out << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ == 0 ? 0 : 1;
}

}  // namespace tv::scenario
