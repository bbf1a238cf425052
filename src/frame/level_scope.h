#pragma once

namespace tv {

class Node;

// What a level schedules for later (delayed calls, sequences, routines, repeats)
// hangs on one node that lives exactly as long as the level is up. Leaving the level destroys it
// and every timer on it goes too, so none of them can start a death, a speech or a
// sound in what the player went to. A reloaded scene takes it with its other nodes.
namespace levelScope {

// A fresh scope for the level coming up; the last one is closed first.
void open();
// The level is left: a restart, another chapter or the start screen. The figure
// stays for the next level, so what the old one set going on it stops here too.
void close();
// The open scope; null while no level is up.
Node* node();
// The owner of a level's routines and repeats: the open scope, opened when a
// level was set up without one.
Node* owner();

}  // namespace levelScope
}  // namespace tv
