#pragma once

namespace tv::app {

// SIGINT and SIGTERM ask a headless run to stop at the next frame, so the store
// and the pictures under way are closed properly and the exit status says why.
void catchStopSignals();

// The signal that asked to stop, 0 while none did.
int stopSignal();

// The shell's status for a run ended by `signal`: 130 for SIGINT, 143 for SIGTERM.
inline int stoppedStatus(int signal) { return 128 + signal; }

}  // namespace tv::app
