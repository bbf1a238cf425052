/*
 * Covers the player's sound levels and language: how a level is rounded and handed to the mixer,
 * how the settings outlive an emptied store and a reloaded scene, and how the language is picked
 * at launch. The settings live in their own file beside the store, which is why erasing the store
 * leaves them alone.
 */
#include "services/player_settings.h"

#include "frame/scene_reset.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

class PlayerSettingsTest : public GameFixture {
protected:
    PlayerSettingsTest() : GameFixture("settings") {}
};

TEST_F(PlayerSettingsTest, LevelsKeepToTensAndReachTheMixer) {
    // A level drops to the ten below it and is held between 0 and 100: 35 becomes 30, 120 becomes
    // 100 and -10 becomes 0. The mixer gets it as a fraction, so 30 arrives as 0.3.
    const struct {
        int asked, kept;
    } cases[] = {{35, 30}, {120, 100}, {-10, 0}, {70, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        PlayerSettings::setMusic(c.asked);
        PlayerSettings::setEffects(c.asked);
        EXPECT_EQ(PlayerSettings::music(), c.kept);
        EXPECT_EQ(PlayerSettings::effects(), c.kept);
        EXPECT_FLOAT_EQ(eng().mixer().musicLevel(), c.kept / 100.0f);
        EXPECT_FLOAT_EQ(eng().mixer().effectsLevel(), c.kept / 100.0f);
    }
}

// A new game empties the store and loads the scene anew: the levels and the
// language stay, and the new scene hands the levels to the mixer again.
TEST_F(PlayerSettingsTest, LevelsAndLanguageOutliveANewGameAndAClearedChapter) {
    PlayerSettings::setMusic(30);
    PlayerSettings::setEffects(60);
    eng().localization().setLanguage("English");
    step();  // the desktop keys see the player's language and keep it
    Tool::record("levelNo", 2);
    Tool::clearLevelRms(0);
    // Puts the mixer at full level, so the 0.3 and 0.6 expected later can come only from the
    // reloaded scene.
    eng().mixer().setLevels(1, 1);
    eng().reloadScene([] {
        engine().store().eraseAll();
        resetSceneStatics();
    });
    run(0.1f);
    EXPECT_FALSE(Tool::hasRecord("levelNo"));
    EXPECT_EQ(PlayerSettings::music(), 30);
    EXPECT_EQ(PlayerSettings::effects(), 60);
    EXPECT_FLOAT_EQ(eng().mixer().musicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(eng().mixer().effectsLevel(), 0.6f);
    EXPECT_EQ(PlayerSettings::savedLanguage(), "English");
    // Reads the file afresh; the fallback of 100 differs from 30, so a missing entry would show.
    SettingsFile reread(eng().dataDir() / "settings.txt");
    EXPECT_EQ(reread.getInt("music", 100), 30) << "and on disk for the next launch";
}

TEST(LaunchLanguage, SavedChoiceFirstThenTheLocale) {
    using S = std::optional<std::string>;
    // An unknown saved name such as "Klingon" is passed over. Then the first variable that is set
    // and not empty decides, in the order of the fields: "C" hides a Chinese lang, while "" lets
    // the next one speak. A locale that is not Chinese, or none, gives English.
    const struct {
        S saved;
        const char *lcAll, *lcMessages, *lang;
        const char* want;
    } cases[] = {
        {S("English"), nullptr, nullptr, "zh_CN.UTF-8", "English"},
        {S("Chinese"), nullptr, nullptr, "en_GB.UTF-8", "Chinese"},
        {S("Klingon"), nullptr, nullptr, "zh_TW.UTF-8", "Chinese"},
        {S(), "zh_CN.UTF-8", nullptr, "en_US.UTF-8", "Chinese"},
        {S(), "C", nullptr, "zh_CN.UTF-8", "English"},
        {S(), "", "zh_HK.UTF-8", "en_US.UTF-8", "Chinese"},
        {S(), "", "", "de_DE.UTF-8", "English"},
        {S(), nullptr, nullptr, nullptr, "English"},
    };
    for (const auto& c : cases) {
        // Null pointers are replaced by "-", because appending a null char pointer to a
        // std::string is undefined.
        SCOPED_TRACE(std::string(c.want) + " from " + c.saved.value_or("-") + "/" + (c.lcAll ? c.lcAll : "-") + "/" +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(PlayerSettings::launchLanguage(c.saved, c.lcAll, c.lcMessages, c.lang), c.want);
    }
}

}  // namespace
}  // namespace tv
