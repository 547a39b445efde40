#pragma once
// Starts SDL's video on a display the player can see. Left to itself SDL falls back to drivers that draw
// nowhere (offscreen, dummy) when no display opens, and a window there shows nothing. So unless the user
// names drivers in SDL_VIDEODRIVER, only the desktop drivers (x11, wayland) are tried, in SDL's order, and
// none of them opening is "no display".

#include "runtime/core/Result.h"

namespace rt {

// Starts the video subsystem; each success is ended by one SDL_QuitSubSystem(SDL_INIT_VIDEO). A failure
// names what was tried: "no display: cannot open x11 (DISPLAY=:77) or wayland (WAYLAND_DISPLAY not set)".
Status StartVideo();

}  // namespace rt
