/*
 * Checks text entry: how an InputField gains and loses the focus, what typing does to its text,
 * and when SDL's text input is on. A tap, a click or focus() starts an edit; after that
 * textInput() and keyDown() go to the field instead of the game. The return key, a press elsewhere
 * or endEdit() finishes it and fires onEndEdit, which the fixture records as "name:end:text". A
 * field that is hidden, switched off or destroyed loses the focus at the next beginFrame(),
 * without that event.
 */
#include <SDL.h>

#include "ui_fixture.h"

using namespace tv;
using tv::testing::Events;
using tv::testing::UiTest;

TEST(TextInputAtStart, IsSwitchedOffEvenWhenSdlStartsItLater) {
    // Switched on before Input is built, so the check below shows that the constructor turns it
    // off. That order is why this test does not use the fixture, which builds its Input earlier.
    SDL_StartTextInput();
    Input input;
    EXPECT_FALSE(SDL_IsTextInputActive());
    // The window may come up after the input does, and SDL turns it on again then.
    SDL_StartTextInput();
    input.beginFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

class TextField : public UiTest {
protected:
    TextField() { field = makeField("name", {0, 100}); }

    InputField* makeField(const std::string& name, Vec2 pos) {
        Node* n = canvas->addChild(Node::create(name));
        n->localPosition = {pos};
        // The image gives taps something to hit: at 300 by 50 around the node's position, a tap
        // 100 pixels to the side still lands on the field.
        n->add<Image>()->size = {300, 50};
        // The field shows its text in this child, which shown() looks up by name.
        n->addChild(Node::create("text"))->add<Text>();
        auto* f = n->add<InputField>();
        f->onEndEdit.add([this, name](const std::string& t) { events.push_back(name + ":end:" + t); });
        return f;
    }

    void tap(Vec2 p) {
        down(kFinger, p);
        up(kFinger, p);
    }
    static constexpr int kFinger = 1;
    std::string shown() const { return field->node()->find("text")->get<Text>()->text; }
    void sdlText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies at most what the event's fixed buffer holds, terminator included, so a longer
        // test string would be cut.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        input.handle(e, scene, view);
    }

    InputField* field;
};

TEST_F(TextField, TextInputIsOffUntilAFieldHasTheFocus) {
    EXPECT_FALSE(SDL_IsTextInputActive());  // SDL switched it on at start
    sdlText("ignored");
    EXPECT_EQ(field->text, "");

    tap(at(100, 100));
    EXPECT_TRUE(field->focused);
    EXPECT_EQ(input.focusedField(), field);
    EXPECT_TRUE(SDL_IsTextInputActive());

    sdlText("Li ");
    sdlText("雷");
    EXPECT_EQ(field->text, "Li 雷");
    EXPECT_EQ(shown(), "Li 雷");

    input.keyDown("return");
    EXPECT_EQ(take(), (Events{"name:end:Li 雷"}));
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(input.focusedField(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    // The return that ends the edit belongs to the field, so the game must not see it as held.
    EXPECT_FALSE(input.key("return"));
}

TEST_F(TextField, BackspaceRemovesOneCharacter) {
    input.focus(*field);
    // These characters take 1, 3 and 4 bytes in UTF-8, so removing a single byte would leave a
    // broken string. The fourth backspace meets an empty field and changes nothing.
    input.textInput("a中😀");
    const char* expected[] = {"a中", "a", "", ""};
    for (const char* want : expected) {
        input.keyDown("backspace");
        EXPECT_EQ(field->text, want);
        EXPECT_EQ(shown(), want);
    }
}

TEST_F(TextField, CharacterLimitCountsCharacters) {
    // The limit counts characters, not bytes: "ab" with limit 3 has room for one more, so only the
    // first of two typed characters stays. A text already at the limit takes nothing, and 0 means
    // no limit.
    const struct {
        int limit;
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {
        {3, "", "abcd", "abc"},       {3, "ab", "中文", "ab中"},   {3, "中文", "x", "中文x"},
        {3, "中文字", "x", "中文字"}, {0, "long", "er", "longer"}, {1, "", "😀😀", "😀"},
    };
    for (const auto& c : cases) {
        field->characterLimit = c.limit;
        field->text = c.before;
        input.focus(*field);
        input.textInput(c.typed);
        EXPECT_EQ(field->text, c.after) << c.limit << " " << c.before << "+" << c.typed;
    }
}

TEST_F(TextField, ValueChangesAreReported) {
    Events changes;
    field->onValueChanged.add([&](const std::string& t) { changes.push_back(t); });
    input.focus(*field);
    // Two characters arriving in one call make one report, not two.
    input.textInput("ab");
    input.keyDown("backspace");
    input.keyDown("backspace");
    input.keyDown("backspace");  // nothing left to remove
    EXPECT_EQ(changes, (Events{"ab", "a", ""}));
}

TEST_F(TextField, KeysTypedIntoAFieldDoNotReachTheGame) {
    input.keyDown("right");  // held before the edit began
    input.focus(*field);
    input.keyDown("left");
    input.keyDown("space");
    EXPECT_FALSE(input.key("left"));
    EXPECT_FALSE(input.keyPressed("space"));
    // The 1 comes from right, held since before the edit. Had left got through, the two would
    // cancel to 0.
    EXPECT_EQ(input.axis("Horizontal"), 1);
    input.keyUp("right");  // an up still counts, or the key would stick
    EXPECT_TRUE(input.keyReleased("right"));
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(TextField, PressElsewhereEndsTheEdit) {
    button("ok", {0, -100});
    const struct {
        const char* name;
        Vec2 where;
        Events want;
    } cases[] = {
        {"on a button", at(0, -100), {"name:end:x", "ok:press", "ok:release", "ok:click"}},
        {"on nothing", at(400, 250), {"name:end:x"}},
        {"on the field itself", at(0, 100), {}},
    };
    for (const auto& c : cases) {
        input.focus(*field);
        field->text = "x";
        take();
        tap(c.where);
        EXPECT_EQ(take(), c.want) << c.name;
        // A tap on the field itself leaves the edit running, so it is ended here and its event
        // dropped before the next row.
        input.endEdit(*field, "");
        take();
    }
}

TEST_F(TextField, FocusMovesBetweenFields) {
    InputField* other = makeField("other", {0, -100});
    tap(at(0, 100));
    input.textInput("one");
    tap(at(0, -100));
    // Only the field that was left reports an end; SDL's text input stays on for the new one.
    EXPECT_EQ(take(), (Events{"name:end:one"}));
    EXPECT_FALSE(field->focused);
    EXPECT_TRUE(other->focused);
    EXPECT_TRUE(SDL_IsTextInputActive());
    input.textInput("two");
    EXPECT_EQ(other->text, "two");
    EXPECT_EQ(field->text, "one");
}

TEST_F(TextField, EndEditSetsTheTextDirectly) {
    field->characterLimit = 2;
    // The given text replaces the old one and is cut to the limit of 2 characters. Listeners hear
    // the shortened text, even though no edit was running.
    input.endEdit(*field, "中文字");  // not focused: a scripted answer
    EXPECT_EQ(take(), (Events{"name:end:中文"}));
    EXPECT_EQ(shown(), "中文");

    input.click(*field->node());
    EXPECT_TRUE(SDL_IsTextInputActive());
    input.endEdit(*field, "42");
    EXPECT_EQ(take(), (Events{"name:end:42"}));
    EXPECT_FALSE(field->focused);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(TextField, ListenerMayDestroyTheFieldAtTheEnd) {
    // This listener was added after the fixture's, so the end is recorded before the field goes.
    // Nothing below reads through the field pointer again.
    field->onEndEdit.add([this](const std::string&) { scene.destroyNow(field->node()); });
    input.focus(*field);
    input.keyDown("return");
    EXPECT_EQ(take(), (Events{"name:end:"}));
    EXPECT_EQ(input.focusedField(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(TextField, LosesAFieldThatGoesAway) {
    const struct {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the scene is passed in
        // as an argument.
        void (*gone)(Scene&, InputField&);
        bool stays;  // whether the node is still in the tree to read its flag
    } cases[] = {
        {"hidden", [](Scene&, InputField& f) { f.node()->setActive(false); }, true},
        {"switched off", [](Scene&, InputField& f) { f.enabled = false; }, true},
        {"destroyed", [](Scene& s, InputField& f) { s.destroy(f.node()); }, false},
    };
    for (const auto& c : cases) {
        InputField* f = makeField(c.name, {0, 0});
        input.focus(*f);
        c.gone(scene, *f);
        input.beginFrame();
        EXPECT_EQ(input.focusedField(), nullptr) << c.name;
        if (c.stays) {
            EXPECT_FALSE(f->focused) << c.name;
        }
        EXPECT_FALSE(SDL_IsTextInputActive()) << c.name;
        input.keyDown("left");  // keys reach the game again
        EXPECT_TRUE(input.keyPressed("left")) << c.name;
        // Released so that the next row's keyDown is a fresh press and not a repeat.
        input.keyUp("left");
    }
    EXPECT_EQ(take(), Events{});  // going away is no end of an edit
    scene.flushDestroyed();
}
