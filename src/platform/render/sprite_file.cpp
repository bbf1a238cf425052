/*
 * Turns the text of a sprite file into SpriteDef values, or into one error with a JSON path and a
 * message. parseSpriteFile parses the text and hands each named sprite to readSprite, which hands
 * each shape to readShape, which picks a field reader from kShapeTypes. The helpers throw Fault at
 * the first bad value, and parseSpriteFile alone catches it. File, sprite and shape objects are
 * read through a ShapeReader that remembers the keys asked for, so rejectUnknown has to come after
 * the reads.
 */
#include "platform/render/sprite_file.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/json_document.h"

namespace tv {
namespace {

using nlohmann::json;

constexpr int kMaxCanvas = 2048;

// Thrown inside the reader only and turned into the returned error at the top.
struct Fault {
    std::string path;
    std::string message;
};

float number(const json& v, const std::string& path) {
    if (!v.is_number()) throw Fault{path, "expected a number"};
    return v.get<float>();
}

float nonNegative(const json& v, const std::string& path) {
    const float n = number(v, path);
    if (n < 0) throw Fault{path, "expected a number of 0 or more"};
    return n;
}

float positive(const json& v, const std::string& path) {
    const float n = number(v, path);
    if (n <= 0) throw Fault{path, "expected a number above 0"};
    return n;
}

Vec2 pair(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2) throw Fault{path, "expected [x, y]"};
    return {number(v[0], path + "/0"), number(v[1], path + "/1")};
}

// A wrong type is reported by pair at the element, such as /size/0, a value out of range at the
// pair itself. Zero is refused too, as ellipseDistance divides by both radii.
Vec2 positivePair(const json& v, const std::string& path) {
    const Vec2 p = pair(v, path);
    if (p.x <= 0 || p.y <= 0) throw Fault{path, "expected two numbers above 0"};
    return p;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color color(const json& v, const std::string& path) {
    const std::string expected = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if (!v.is_string()) throw Fault{path, expected};
    const auto& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw Fault{path, expected};
    // Alpha starts at 1, so the seven-character form is opaque. Each pass takes two digits:
    // "#ff8000" gives 1, 128 / 255 = 0.502 and 0. The length check above leaves an even number of
    // digits, so s[i + 1] stays inside the string.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) throw Fault{path, expected};
        ch[k] = (hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

std::vector<Vec2> points(const json& v, const std::string& path, std::size_t least) {
    if (!v.is_array() || v.size() < least)
        throw Fault{path, "expected a list of at least " + std::to_string(least) + " [x, y] points"};
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(pair(v[i], jsonPathChild(path, i)));
    return out;
}

// Reads the fields of one shape object; each asks for its own keys.
class ShapeReader {
public:
    ShapeReader(const json& obj, std::string path) : obj_(obj), path_(std::move(path)) {}
    const json& required(const char* key) {
        used_.insert(key);
        if (!obj_.contains(key)) throw Fault{path_, std::string("missing field \"") + key + "\""};
        return obj_[key];
    }
    // Null means the key is absent. A key set to JSON null comes back as a value and then fails
    // the caller's type check.
    const json* optional(const char* key) {
        used_.insert(key);
        return obj_.contains(key) ? &obj_[key] : nullptr;
    }
    std::string at(const char* key) const { return path_ + "/" + key; }
    // Compares with the keys asked for so far, so a call before the last read would refuse valid
    // fields. A rect with a "radius" fails here, since only the roundrect and circle readers ask
    // for that key.
    void rejectUnknown() const {
        for (const auto& [key, value] : obj_.items())
            if (!used_.count(key)) throw Fault{jsonPathChild(path_, key), "unknown field"};
    }

private:
    const json& obj_;
    std::string path_;
    std::set<std::string> used_;
};

void readBox(ShapeReader& r, SpriteShape& s) {
    s.at = pair(r.required("at"), r.at("at"));
    s.size = positivePair(r.required("size"), r.at("size"));
}

void readRect(ShapeReader& r, SpriteShape& s) { readBox(r, s); }

void readRoundRect(ShapeReader& r, SpriteShape& s) {
    readBox(r, s);
    s.radius = nonNegative(r.required("radius"), r.at("radius"));
}

void readCircle(ShapeReader& r, SpriteShape& s) {
    s.center = pair(r.required("center"), r.at("center"));
    const float radius = positive(r.required("radius"), r.at("radius"));
    s.radii = {radius, radius};
}

void readEllipse(ShapeReader& r, SpriteShape& s) {
    s.center = pair(r.required("center"), r.at("center"));
    s.radii = positivePair(r.required("radii"), r.at("radii"));
}

void readPolygon(ShapeReader& r, SpriteShape& s) { s.points = points(r.required("points"), r.at("points"), 3); }

void readLine(ShapeReader& r, SpriteShape& s) {
    s.points = points(r.required("points"), r.at("points"), 2);
    s.width = positive(r.required("width"), r.at("width"));
}

struct ShapeType {
    ShapeKind kind;
    void (*read)(ShapeReader&, SpriteShape&);
};

// A new kind also needs its place in kDistance, its name in readShape's message, and a case in
// SpriteShape::bounds unless the default for point lists fits it.
const std::map<std::string, ShapeType, std::less<>> kShapeTypes{
    {"rect", {ShapeKind::Rect, readRect}},          {"roundrect", {ShapeKind::RoundRect, readRoundRect}},
    {"circle", {ShapeKind::Circle, readCircle}},    {"ellipse", {ShapeKind::Ellipse, readEllipse}},
    {"polygon", {ShapeKind::Polygon, readPolygon}}, {"line", {ShapeKind::Line, readLine}},
};

SpriteShape readShape(const json& v, const std::string& path) {
    if (!v.is_object()) throw Fault{path, "expected a shape object"};
    ShapeReader r(v, path);
    const json& type = r.required("shape");
    // A type that is not a string ends like an unknown name. get_ref on it would throw a JSON
    // exception, which parseSpriteFile does not catch.
    const auto it = type.is_string() ? kShapeTypes.find(type.get_ref<const std::string&>()) : kShapeTypes.end();
    if (it == kShapeTypes.end())
        throw Fault{r.at("shape"), "expected one of rect, roundrect, circle, ellipse, polygon, line"};
    SpriteShape s;
    s.kind = it->second.kind;
    it->second.read(r, s);
    s.fill = color(r.required("fill"), r.at("fill"));
    if (const json* w = r.optional("outline")) s.outline = nonNegative(*w, r.at("outline"));
    if (const json* c = r.optional("outlineColor")) s.outlineColor = color(*c, r.at("outlineColor"));
    r.rejectUnknown();
    return s;
}

int canvasSide(const json& v, const std::string& path) {
    // 64.0 is a float to the parser and is refused. An unsigned value too large for long long
    // turns negative and fails the lower bound, so the conversion to int below sees 1 to 2048
    // only.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > kMaxCanvas)
        throw Fault{path, "expected a whole number of pixels from 1 to " + std::to_string(kMaxCanvas)};
    return v.get<int>();
}

SpriteDef readSprite(const std::string& name, const json& v, const std::string& path) {
    if (!v.is_object()) throw Fault{path, "expected a sprite object with \"size\" and \"shapes\""};
    ShapeReader r(v, path);
    const json& size = r.required("size");
    if (!size.is_array() || size.size() != 2) throw Fault{r.at("size"), "expected [width, height] in pixels"};
    SpriteDef def{name, canvasSide(size[0], r.at("size") + "/0"), canvasSide(size[1], r.at("size") + "/1"), {}};
    const json& shapes = r.required("shapes");
    if (!shapes.is_array()) throw Fault{r.at("shapes"), "expected a list of shapes"};
    for (std::size_t i = 0; i < shapes.size(); ++i)
        def.shapes.push_back(readShape(shapes[i], jsonPathChild(r.at("shapes"), i)));
    r.rejectUnknown();
    return def;
}

// Finds where the text stops being JSON, for an error that points at a line.
class SyntaxProbe : public JsonErrorSax {
public:
    std::size_t position = 0;
    std::string what;
    bool parse_error(std::size_t pos, const std::string& token, const nlohmann::detail::exception&) override {
        position = pos;
        what = token;
        return false;
    }
};

std::string syntaxError(std::string_view text) {
    SyntaxProbe probe;
    json::sax_parse(text, &probe, json::input_format_t::json, false);
    const std::size_t end = std::min(probe.position > 0 ? probe.position - 1 : 0, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + end, '\n');
    // The search starts at end - 1, so a newline that is itself the error still belongs to the
    // line it closes.
    const auto lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
    const auto column = end - (lineStart == std::string_view::npos || end == 0 ? 0 : lineStart + 1) + 1;
    return "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
           (probe.what.empty() ? "" : " near '" + probe.what + "'");
}

}  // namespace

std::optional<ContentError> parseSpriteFile(std::string_view text, const std::string& file,
                                            std::vector<SpriteDef>& out) {
    if (auto shape = checkJsonShape(text, file)) return shape;
    // With exceptions off, bad JSON comes back as a discarded value, and the text is parsed a
    // second time just to find the position.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return ContentError{file, "", syntaxError(text)};
    try {
        if (!doc.is_object()) throw Fault{"", "expected an object with \"sprites\""};
        ShapeReader top(doc, "");
        const json& sprites = top.required("sprites");
        if (!sprites.is_object()) throw Fault{"/sprites", "expected an object of named sprites"};
        // Runs before the sprites are read, so a stray top-level key is reported ahead of a
        // mistake inside a sprite.
        top.rejectUnknown();
        // Collected apart from `out` and appended behind its old contents once all sprites have
        // passed. The JSON library keeps object keys sorted, so sprites arrive in name order, not
        // file order.
        std::vector<SpriteDef> read;
        for (const auto& [name, value] : sprites.items())
            read.push_back(readSprite(name, value, jsonPathChild("/sprites", name)));
        out.insert(out.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    } catch (const Fault& f) {
        return ContentError{file, f.path, f.message};
    }
    return std::nullopt;
}

}  // namespace tv
