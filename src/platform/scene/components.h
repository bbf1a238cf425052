#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/signal.h"

namespace tv {

// What fades and colour tweens act on: an Image or a Text.
class Graphic : public ComponentBase<Graphic> {
public:
    Color color;
};

// A coloured rectangle of `size` (local units), optionally showing a sprite.
class Image : public ComponentOf<Image, Graphic> {
public:
    static constexpr std::string_view kType = "Image";
    std::string sprite;  // a name from sprites.json; empty draws a plain rectangle
    Vec2 size{100, 100};
    void describe(FieldVisitor& v) override {
        v.field("enabled", enabled);
        v.field("color", color);
        v.field("sprite", sprite);
        v.field("size", size);
    }
};

enum class TextAlign { Left, Center, Right };
inline constexpr std::array<std::string_view, 3> kTextAlignNames{"left", "center", "right"};

// Plain text, or the phrase of a translation key in the current language.
class Text : public ComponentOf<Text, Graphic> {
public:
    static constexpr std::string_view kType = "Text";
    std::string text;
    std::string key;  // when set, `text` follows the language
    std::string after;  // shown after the key's phrase (a count that goes with it)
    float fontSize = 32;
    int align = static_cast<int>(TextAlign::Center);
    Vec2 size{0, 0};  // wrapping box in local units; width 0 means one line
    void describe(FieldVisitor& v) override {
        v.field("enabled", enabled);
        v.field("text", text);
        v.field("key", key);
        v.field("after", after);
        v.field("color", color);
        v.field("fontSize", fontSize);
        v.choice("align", align, kTextAlignNames);
        v.field("size", size);
    }
};

enum class PhysicsWorldKind { Flat, Plane };
inline constexpr std::array<std::string_view, 2> kWorldNames{"flat", "plane"};

class Collider : public ComponentBase<Collider> {
public:
    Vec2 offset;
    bool isTrigger = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
    int world = static_cast<int>(PhysicsWorldKind::Flat);
protected:
    void describeCommon(FieldVisitor& v) {
        v.field("enabled", enabled);
        v.field("offset", offset);
        v.field("isTrigger", isTrigger);
        v.field("friction", friction);
        v.field("bounciness", bounciness);
        v.choice("world", world, kWorldNames);
    }
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr std::string_view kType = "BoxCollider";
    Vec2 size{1, 1};
    void describe(FieldVisitor& v) override {
        describeCommon(v);
        v.field("size", size);
    }
};

class CircleCollider : public ComponentOf<CircleCollider, Collider> {
public:
    static constexpr std::string_view kType = "CircleCollider";
    float radius = 0.5f;
    void describe(FieldVisitor& v) override {
        describeCommon(v);
        v.field("radius", radius);
    }
};

enum class BodyType { Dynamic, Kinematic, Static };
inline constexpr std::array<std::string_view, 3> kBodyTypeNames{"dynamic", "kinematic", "static"};

// The state of a physics body between steps. The physics world copies it into
// its body before each step and back afterwards, so scripts read and write here.
class Rigidbody : public ComponentOf<Rigidbody> {
public:
    static constexpr std::string_view kType = "Rigidbody";
    int bodyType = static_cast<int>(BodyType::Dynamic);
    float gravityScale = 1;
    bool freezeRotation = false;
    bool simulated = true;
    float mass = 1;
    float linearDamping = 0;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
    int world = static_cast<int>(PhysicsWorldKind::Flat);

    struct Force {
        Vec2 force;
        Vec2 point;
        bool atPoint;
    };
    std::vector<Force> pendingForces;  // applied by the next step, then cleared
    void addForce(Vec2 f) { pendingForces.push_back({f, {}, false}); }
    void addForceAtPosition(Vec2 f, Vec2 worldPoint) { pendingForces.push_back({f, worldPoint, true}); }

    BodyType type() const { return static_cast<BodyType>(bodyType); }
    void setType(BodyType t) { bodyType = static_cast<int>(t); }

    void describe(FieldVisitor& v) override {
        v.choice("bodyType", bodyType, kBodyTypeNames);
        v.field("gravityScale", gravityScale);
        v.field("freezeRotation", freezeRotation);
        v.field("simulated", simulated);
        v.field("mass", mass);
        v.field("linearDamping", linearDamping);
        v.field("velocity", velocity);
        v.field("angularVelocity", angularVelocity);
        v.choice("world", world, kWorldNames);
    }
};

// Makes a node's graphic react to the pointer. The listeners are code, not content.
class Button : public ComponentOf<Button> {
public:
    static constexpr std::string_view kType = "Button";
    bool interactable = true;
    Signal<> onClick, onPress, onRelease, onEnter, onLeave;
    void describe(FieldVisitor& v) override {
        v.field("enabled", enabled);
        v.field("interactable", interactable);
    }
};

// An editable line of text; its child named "text" (a Text) shows the content.
class InputField : public ComponentOf<InputField> {
public:
    static constexpr std::string_view kType = "InputField";
    std::string text;
    int characterLimit = 0;  // 0: no limit
    bool focused = false;
    Signal<const std::string&> onValueChanged, onEndEdit;
    void describe(FieldVisitor& v) override {
        v.field("enabled", enabled);
        v.field("text", text);
        v.field("characterLimit", characterLimit);
    }
};

// Named states moved by named triggers; each state may show its own sprite on the
// node's Image.
class Animator : public ComponentOf<Animator> {
public:
    static constexpr std::string_view kType = "Animator";
    std::string state = "init";
    std::map<std::string, std::string> transitions;  // trigger -> state
    std::map<std::string, std::string> poses;        // state -> sprite
    float speed = 1;
    float stateTime = 0;  // seconds spent in the current state

    void setTrigger(const std::string& trigger) {
        auto it = transitions.find(trigger);
        play(it != transitions.end() ? it->second : trigger);
    }
    void play(const std::string& s) {
        state = s;
        stateTime = 0;
    }
    void describe(FieldVisitor& v) override {
        v.field("enabled", enabled);
        v.field("state", state);
        v.field("transitions", transitions);
        v.field("poses", poses);
        v.field("speed", speed);
    }
};

// An orthographic view of `halfHeight` world units above and below its centre.
class Camera : public ComponentOf<Camera> {
public:
    static constexpr std::string_view kType = "Camera";
    float halfHeight = 3.2f;
    Color background{0.1f, 0.1f, 0.12f, 1};
    void describe(FieldVisitor& v) override {
        v.field("halfHeight", halfHeight);
        v.field("background", background);
    }
};

// A canvas laid over the screen (an object at the top of the scene): it keeps the
// active camera's centre, so what it holds moves with the view, and a child parked
// past its edges stays out of sight wherever the camera goes.
class ScreenCanvas : public ComponentOf<ScreenCanvas> {
public:
    static constexpr std::string_view kType = "ScreenCanvas";
};

}  // namespace tv
