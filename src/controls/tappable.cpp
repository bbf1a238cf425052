/*
 * Passes its own node to Tool once, when the script starts.
 */
#include "controls/tappable.h"

#include "frame/tool.h"

namespace tv {

void Tappable::onStart() { Tool::addBt_act(node()); }

}  // namespace tv
