#pragma once
#include <vector>

#include "platform/physics/contact_recorder.h"

namespace tv {

// Tells the scripts of both nodes of each contact, first fixture's node first.
// A node destroyed or made inactive meanwhile, on either side, ends the telling.
void deliverContacts(const std::vector<BegunContact>& contacts);

}  // namespace tv
