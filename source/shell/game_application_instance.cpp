#include "shell/game_application.h"

namespace {

// Constructed before the entry point runs; it registers itself as the application instance.
GameApplication game;

}  // namespace
