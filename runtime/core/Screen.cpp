/*
 * Holds one screen size for the whole process, starting at 1280 x 720.
 */
#include "runtime/core/Screen.h"

#include <algorithm>

namespace rt {
namespace {

int width = 1280;
int height = 720;

}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}

void Screen::SetSize(int newWidth, int newHeight) {
    // Never below 1, so a ratio of the two cannot divide by zero.
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
}

}  // namespace rt
