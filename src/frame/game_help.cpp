/*
 * Fills in the help panel and handles the reward for sharing and the mail link. The "shared"
 * record ties the parts together: setHelp hides the share button once it is "1", and waitForShare
 * polls it until isShared finds it set and pays the bonus. The panel is found through help_obj
 * each time, and missing children are skipped.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/system/url_opener.h"

namespace tv {

namespace {

constexpr int kTipScore = 100;
constexpr int kShareBonus = 300;
constexpr float kSharePoll = 1;

Node* helpChild(const NodeRef& help, const char* name) {
    Node* panel = help.get();
    return panel ? panel->findChild(name) : nullptr;
}

// A mail address and subject as one absolute mailto address, with what a URI
// may not carry percent-encoded.
std::string mailUri(const std::string& to, const std::string& subject) {
    static const char* kHex = "0123456789ABCDEF";
    std::string encoded;
    // The bytes are read as unsigned, since a negative char would index outside kHex. A space
    // becomes %20, and a two-byte UTF-8 letter such as C3 A9 becomes %C3%A9.
    for (const unsigned char c : subject) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return "mailto:" + to + "?subject=" + encoded;
}

}  // namespace

void Game::setHelp() {
    setMyScore(getMyscore());
    if (Node* come = helpChild(help_obj, "come")) come->setActive(isOverDay());
    if (Tool::getRecordString("shared", "0") == "1")
        if (Node* share = helpChild(help_obj, "share1")) share->setActive(false);
    setHelpTip();
}

void Game::setHelpTip() {
    Node* tip = helpChild(help_obj, "tip");
    // The tip is opaque from 100 points up and half transparent at 99 or fewer.
    if (auto* img = tip ? tip->get<Image>() : nullptr) img->color = {1, 1, 1, getMyscore() >= kTipScore ? 1.0f : 0.5f};
}

void Game::isShared() {
    if (Tool::getRecordString("shared", "0") == "0") return;
    setMyScore(getMyscore() + kShareBonus);
    if (Node* panel = help_obj.get()) panel->setActive(false);
    // Cancelling under the same name that waitForShare used stops the polling; otherwise the 300
    // points would be added again every second.
    engine().repeaters().cancel(node(), "isShared");
}

void Game::waitForShare() {
    engine().repeaters().repeat(node(), "isShared", kSharePoll, kSharePoll, [this] { isShared(); });
}

void Game::OpenMail() {
    openUrl(mailUri(mailAddress, engine().localization().text("help_mail_subject")), engine().headless());
}

}  // namespace tv
