/*
 * Fills and shows the chapter board: each of chapters 0 to 6 gets its count of found deaths, its
 * best time from the social service and a strip of death pictures. Rows are looked up by the
 * chapter number as node name, so a chapter without a row is skipped. Texts and pictures are
 * written again on every show.
 */
#include <cstdio>
#include <string>

#include "frame/death_catalogue.h"
#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "services/game_center.h"

namespace tv {

namespace {

constexpr int kChapters = 7;
constexpr float kPictureStep = 56;

// Minutes are never carried into hours and seconds keep two digits: 75 gives "1:15", 3725 gives
// "62:05".
std::string clockText(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

void setText(Node* n, const std::string& text) {
    if (auto* t = n ? n->get<Text>() : nullptr) t->text = text;
}

// One small card per collectable death: its picture once found, else a silhouette.
void fillPictures(Node& holder, int chapter) {
    // The walk is over a copy of the child list, so destroying a card cannot upset the loop.
    // Without this clearing, each show would lay another strip over the last.
    for (const auto& old : std::vector<std::shared_ptr<Node>>(holder.children())) engine().scene().destroyNow(old.get());
    const auto tags = chapterDeathTags(chapter);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        Node* card = Tool::loadTr("lb_pic", 'c', true);
        if (!card) return;
        card->setParent(&holder, false);
        card->localPosition = {kPictureStep * static_cast<float>(i), 0, 0};
        card->setName(tags[i]);
        const std::string sprite = deathFound(tags[i]) ? pictureSprite(picturePath(tags[i])) : "";
        // With no sprite name the card keeps the image it was loaded with.
        if (auto* img = card->get<Image>(); img && !sprite.empty()) img->sprite = sprite;
    }
}

}  // namespace

void Gui::showLeaderboard() {
    Node* board = Tool::loadTr("leaderboard", 'c', false);
    if (!board) return;
    board->setActive(true);
    board->setAsLastSibling();
    Tool::toCam(board);
    Node* rows = board->findChild("rows");
    auto& loc = engine().localization();
    for (int c = 0; rows && c < kChapters; ++c) {
        Node* row = rows->findChild(std::to_string(c));
        if (!row) continue;
        setText(row->findChild("found"), loc.text("lb_found") + " " + foundDeathsText(c));
        const SocialService* social = GameCenter::own ? GameCenter::own->social() : nullptr;
        // A non-null `social` implies that GameCenter::own is set, so the prefix can be read here.
        // With the default prefix, chapter 3 asks for "chapter_time_3".
        const auto best = social ? social->best(GameCenter::own->leaderboardPrefix + std::to_string(c)) : std::nullopt;
        setText(row->findChild("time"), loc.text("lb_best") + " " + (best ? clockText(*best) : "-"));
        if (Node* pics = row->findChild("pics")) fillPictures(*pics, c);
    }
    logger().log("show leaderboard");
}

void Gui::hideLeaderboard() { Tool::enableObj("leaderboard", false); }

}  // namespace tv
