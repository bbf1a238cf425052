#pragma once
#include <functional>
#include <string>

#include "platform/scene/math.h"
#include "platform/scene/script.h"

namespace tv {

class Node;

// The toolbox every script uses: records and checkpoints, look-ups by name and
// path, creating and removing objects, moves, fades, the camera and delayed sounds.
// All operations are class-wide; the component only marks the scene's instance.
class Tool : public ComponentOf<Tool, Script> {
public:
    static constexpr std::string_view kType = "Tool";
    static Tool* instance;
    static std::string pre_name;

    void onStart() override { instance = this; }

    // records and checkpoints
    static void record(const std::string& key, int no);
    static void recordString(const std::string& key, const std::string& value);
    static int getRecord(const std::string& key, int def);
    static std::string getRecordString(const std::string& key, const std::string& def);
    static bool hasRecord(const std::string& key);
    static void removedRecord(const std::string& key);
    static void recordWithLevel(const std::string& key, int no, int level_nob);
    // The same writes, left for the returned job to sync (see Store::inOneTransactionSyncedLater).
    static std::function<std::string()> recordWithLevelSyncedLater(const std::string& key, int no, int level_nob);
    static void clearLevelRms(int level_no);
    static int newPlayerNo();
    static int getPlayerNo();

    // look-ups
    // The roots the paths start from: the active chapter object ("level") and the
    // canvas root; both fall back to the scene when no controller runs.
    static Node* levelRoot();
    static Node* canvasRoot();
    static Node* getLevel_tr(const std::string& name, bool only = false);
    static Node* getCavTr(const std::string& name);
    static Node* getFalseTr(const std::string& path);
    static Node* underParObj(Node* tr, const std::string& name);
    static Node* getFlash_tr();

    // creating, naming and removing
    static Node* loadTr(const std::string& name, char par, bool b);
    static void reName_removed(Node* obj, bool imm);
    static void removedObj(const std::string& name, char type);
    static void enableObj(const std::string& name, bool b);
    static void fadeDie(Node* obj, float t);
    // Destroys obj after `seconds` on a timer of its own, which the end of a life does
    // not cancel: an effect left on screen when a life ends still goes on time.
    static void removeAfter(Node* obj, float seconds);
    // Hides obj after `seconds` on a timer of its own: what a level showed on the
    // canvas still goes away on time when the level is left first.
    static void hideAfter(Node* obj, float seconds);
    static void child_fade(Node* par, float a, bool contain_par, bool removed);
    static void showParticles(Vec2 pt, int type);
    static void change_img(Node* tr, const std::string& path);
    // The spent mark: "_" appended to the name.
    static void spend(Node* obj);

    // positions and numbers
    static void setX(Node* tr, float x);
    static void setY(Node* tr, float y);
    static void setXY(Node* tr, Vec2 pt);
    static void samePt_xy(Node* source, Node* targer, char type);
    static bool nearPt(Vec2 pt, float x1, float y1, float x_inv, float y_inv);
    static float getFloat(float nob, int digit);
    static void setG(Node* obj, int type);

    // camera
    static Node* camera();
    static void camTo(Node* tr, int type);
    static float fixedCam(const std::string& pt_name, bool always, bool fixX);
    static void camMoveY(float y);
    static void toCam(Node* tr);
    static void toCam_x(Node* tr);
    static void camShake();
    static bool inScreen(Node* tr);

    // fades, flashes and small animations
    static void fadeUi(Node* par, float aph, float t, bool setFalse);
    static void setA(Node* tr, float a);
    static void fadeShow(Node* tr, float t);
    static void flashGraphic(Node* tr, float show_time);
    static void flashName(Node* tr, float de);
    static void bound_an(Node* tr);
    static void repeatMove(Node* tr, float dis, float t);
    static void setFrame(Node* tr, int index);
    static void runFrame(Node* tr, float t);
    static void showBc_line(const std::string& sign, float fade_time);
    static void hideBc_line(float fade_time);

    // speech
    static bool showSaid(const std::string& str, bool b);
    static bool playerSaid(Node* player, const std::string& str, bool b);
    static void said_do(Node* lau, std::function<void()> func, float t);
    static bool isSaid(int index);
    static float showMysaid(const std::string& str, const std::string& lau_name);

    // buttons and sound
    static void addBt_act(Node* tr);
    static void showBt(bool b);
    static void toFocus(Node* obj);
    static void sound_de(const std::string& name, float de);
};

}  // namespace tv
