/*
 * Keeps the latest SIGINT or SIGTERM in a flag to be polled, so neither signal ends the process by
 * itself.
 */
#include "app/stop_signal.h"

#include <csignal>

namespace tv::app {
namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void onStopSignal(int signal) { caught = signal; }

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return caught; }

}  // namespace tv::app
