#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"
#include "services/ad.h"

namespace tv {

class Node;

// The one controller of the game: start-up, the state, chapter loading, timed
// callbacks, the control buttons and the camera follow.
class Game : public ComponentOf<Game, Script> {
public:
    static constexpr std::string_view kType = "Game";

    enum class States { start = 0, playing = 1, end = 2, reLife = 3, said_lau = 4 };

    // class-wide values
    static Game* game;
    static constexpr float playerGravity = 4.0f;
    static bool isPc;
    static States state;
    static int levelNo;
    static NodeRef delay_obj;
    static float gameInfo_time;
    // The launch mode: start-up sets isPc from it (desktop launch true, --phone false).
    static bool launchDesktop;

    static Game* instance() { return game; }

    // fields set in the scene
    std::vector<NodeRef> withCam_trs;
    int passNo = 0;
    int best = 0;
    NodeRef player;
    NodeRef playerBts;
    NodeRef cav;
    NodeRef level_obj;
    NodeRef level_par;
    NodeRef win_obj;
    bool test = false;
    bool clearRms = false;
    NodeRef act_bt;
    NodeRef act_obj;
    NodeRef cam_tar;
    bool cam_follow = true;
    float pre_x = 0;
    float cam_inv = 0.5f;
    NodeRef lbound, rbound;
    float bound_dis = 5;
    float dialogShowTime = 0.3f;
    float showText_time = 1.3f;
    int cap_width = 372;
    int cap_height = 370;
    NodeRef help_obj;
    NodeRef pic_url;

    void describe(FieldVisitor& v) override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onFocusChanged(bool focused) override;

    // start-up and chapters
    void loadLevel(int index);
    void loadLevel_(int level);
    void delectLevelObj();
    void game_start();
    void initData();
    void player_init();
    void resetPlayer_sta();
    void toNextLevel();
    void showWin();
    void end();
    // The chapter's own set-up; the common part runs first.
    void levelAn(Node& level);
    // The end of a life: state end at once, the end screen after `de` seconds.
    void playerDie(float de, const std::string& str, bool laugh);
    // The level is left (a chapter load, the start screen): a death's end screen
    // still to come and everything the level scheduled are dropped, so nothing of
    // it comes up over what the player went to.
    void leaveLevel();

    // speech bubbles, typed text, banners and dialogs
    bool showSaid(Node* obj, bool isSaid);
    float getSaidTime(Node* lau_par, int len);
    float getSaidTime_single(Node* tr);
    bool hasSaid(const std::string& key) const;
    void cleanLau();
    void showText(Node* tex_tr, bool sound, std::function<void()> func);
    void showGameInfo(const std::string& str_key, int text_col);
    // Once per run, the first frame the store is found not saving.
    void tellWhenNotSaving();
    bool notSavingTold = false;
    void showDialog(const std::string& str, int type, int col, bool b);
    void showTips();

    // lives and the daily number
    int getLifeNob() const;
    int setLife(int nob);
    void reduceLifeNo();
    void showLifeWait();
    void showLifeWait1();
    void hideLifeWait1();
    bool isOverDay() const;
    std::string getDate_str() const;
    float reLife(int level_no, int index) { return 0; }
    void setRestart(const std::string& str);
    std::string getRestartStr() const;

    // death pictures and the gallery
    std::string shot_path;
    int endPic_no = 0;
    void GetCapture();
    void ScreenShot();
    static std::vector<std::string> getFiles(const std::string& path);
    void loadEndPic();
    void showEndPic();
    void showPic(Node* pic);

    // reading times: characters of the shown text times the language's letter time
    static float getSingleLetterTime();
    static std::string getText_con(Node* tr);
    static float getText_time(Node* tr);

    // timing and screens
    static void delay_do(std::function<void()> func, float de_time);
    void changeScreen(std::function<void()> func);
    void showLevelName(bool b);
    void targetHide(bool showStr);
    void targetShow();

    // player and buttons
    void playerBtEnable(bool b, int no, bool contin);
    void sendBtsBack();
    void setAct_bt(const std::string& name, const std::string& showName);
    void setActBtName(const std::string& name);
    Node* getBt3() const;
    void setBt3(const std::string& index);
    void setBts_col(Color col);
    void showDirBt(bool b);
    void playerStop();
    void playerAni(const std::string& name);
    void r_init();

    // records of the controller
    int getMyscore() const;
    void setMyScore(int no);
    void addToMyscore(int no);
    void saveBest();
    void setPassNo(int no) { passNo = no; }

    // ads
    void initAd();
    void showAd();

    // the help panel, its share bonus and the mail link; the scene's buttons call them
    void setHelp();
    void setHelpTip();
    void isShared();
    void waitForShare();  // polls isShared by name until the share has happened
    void OpenMail();
    std::shared_ptr<Ad> ad;
    std::string adGameId;
    bool adFails = false;
    std::string mailAddress;

    // for the scene's own controls
    void setRateSign(bool b);
    void loadImgDataSet(const std::string& name);

    // each chapter's time to the leaderboard, and the deaths found to the achievement
    void startChapterClock();
    void reportChapterTime();
    int timedChapter_ = -2;
    double chapterStart_ = 0;

    // utilities
    static bool isChina();
    static void priErr(bool b, const std::string& str);
    static int getSecond();
    // the numbered rooms "level_" + number, built from their templates under the chapter
    Node* addLevel(int index);
    void intoLevel(int index, bool cam_move);
    void addLevel6();
    void clearLevel();

    // chapter 1
    void fire_l1();

    // chapter 2: the riddle of two fields and the insect swarm; inputNo counts
    // the right answers typed so far
    int inputNo = 0;
    void doInput_l2();
    void getInput0_l2(const std::string& str);
    void getInput1_l2(const std::string& str);
    void smoke_l2();
    void showBug_l2();
    void showBug2_l2();
    void meetBug_l2();
    void removeBian(Node* obj);

    Node* levelTr() const { return level_obj.get(); }
    Node* cavTr() const { return cav.get(); }

    // chapter 4: the kicker's count-down and the red curtain
    NodeRef time_l4;
    int t_l4 = 0;
    void timeCount_l4();
    void startTimeCount_l4(float first);
    void manKick_l4();
    void downRed_4(float t);

    // chapter 5: the pig that shoots, and the cover of faces; a_l5 is the
    // cover's final height in thousandths
    int a_l5 = 700;
    void snot_l5();
    void shoot_l5(float de_time);
    void shootBian_l5();
    void startSnot_l5(float every);
    void repeatInThisLevel_l5(const char* name, float every, void (Game::*step)());
    void showMy();
    void showMy_() {}

    // chapter 6: the mock log-in; its account name is the setting account_l6,
    // accepted all in lower or all in upper case
    std::string account_l6 = "ok";
    static bool isAccount_l6(const std::string& tex, const std::string& account);
    void setInputTrue_l6_1(bool b);
    void input_l6_1(const std::string& tex);
    void setInputTrue_l6(bool b);
    void input_l6(const std::string& tex);

    // effects any chapter may use
    void smile(float de_time);
    void smile(int index, int sound_type, float t);
    Node* showLightning(Node* tr, bool die);
    void showSmoke(Vec2 pt);
    void showAndDie(Node* obj);
    // What rides with the camera (the buttons, the top bar) goes to where it is now.
    void moveWithCam();

private:
    void followCamera();
    void chaseTarget();
    int playRun_ = 0;  // the play a pending death's end belongs to
};

}  // namespace tv
