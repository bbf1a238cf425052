#pragma once

namespace tv {

// How a record write reaches the disk. Synced: each commit waits for the disk,
// so the player's records survive a power cut. Unsynced: the commit is handed to
// the system and not waited for; the records survive the game's crash or kill,
// but not the machine's.
enum class StoreSync { Synced, Unsynced };

}  // namespace tv
