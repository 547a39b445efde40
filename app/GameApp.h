#pragma once
// The store-game program: reads the command line, opens the settings store, starts the first scene and
// runs the front end, the script and the dump. Exit status: 0 done, 1 script or game error (a scene that
// cannot be built, first or later, is one), 2 bad command line.

namespace app {

inline constexpr int kExitDone = 0;
inline constexpr int kExitGameError = 1;
inline constexpr int kExitBadCommandLine = 2;

int RunGame(int argc, const char* const* argv);

}  // namespace app
