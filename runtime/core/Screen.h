#pragma once
// The size of the screen in pixels: the window's drawable size, or a fixed size when headless.

namespace rt {

class Screen {
public:
    static int Width();
    static int Height();
    // The front end sets it when the window opens or changes size; headless runs keep 1280 x 720.
    static void SetSize(int width, int height);
};

}  // namespace rt
