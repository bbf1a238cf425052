#pragma once
#include <string>
#include <vector>

#include "platform/input/pointer_router.h"
#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class Node;

// A vertical list seen through a window of width x height (local units, centred
// on the node). The content node's children are the entries: the ones the game
// shows are listed, and of those only the ones inside the window stay visible.
// A finger or the held mouse drags the list; desktop mode also scrolls with the
// up and down keys, and the mouse wheel scrolls in every mode.
class ScrollView : public ComponentOf<ScrollView, Script> {
public:
    static constexpr std::string_view kType = "ScrollView";

    std::string content = "view/Content";  // child path below this node
    float width = 0;
    float height = 0;
    float entryHeight = 100;
    float speed = 500;  // local units per second a held key scrolls
    // Screen pixels a press inside the window moves before it drags the list;
    // a drag is no tap on the entry where it began.
    float dragThreshold = 10;

    void describe(FieldVisitor& v) override;
    void onStart() override;
    void onUpdate(float dt) override;

    // Moves the list up by dy (negative: down), kept between the first entry at
    // the top and the last listed entry at the bottom.
    void scrollBy(float dy);
    float offset() const { return offset_; }
    // Hides listed entries outside the window and shows the ones back inside.
    void clip();
    // The listed entry `step` places after (or before) the one holding `from`,
    // scrolled into the window; null past either end.
    Node* neighbour(const Node& from, int step);

private:
    void followDrag();
    bool startsHere(const HeldPointer& p) const;
    Vec2 screenToLocal(Vec2 screen) const;
    Node* contentNode() const;
    bool listed(const Node& entry) const;
    float maxOffset() const;
    float yInView(const Node* n) const;

    float baseY_ = 0;
    float offset_ = 0;
    std::vector<NodeRef> clipped_;  // listed, hidden only by the window
    int dragPointer_ = -1;           // the held pointer that began inside the window
    Vec2 dragStart_;                 // and where it began
    bool dragging_ = false;          // it went past the threshold
};

}  // namespace tv
