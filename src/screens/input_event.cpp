/*
 * Holds the shared InputEvent pointer, null until onStart sets it.
 */
#include "screens/input_event.h"

namespace tv {

InputEvent* InputEvent::instance = nullptr;

}  // namespace tv
