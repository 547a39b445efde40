#pragma once
// The phone screens the layout tests lay the interface out on, in landscape: 20:9, 16:9 full HD, and a
// small 16:9 one.

#include <string>

namespace rt::testing {

struct Resolution {
    int width;
    int height;
};

inline constexpr Resolution kScreens[] = {{2400, 1080}, {1920, 1080}, {1280, 720}};

// "2400x1080", for test names and messages.
inline std::string ScreenName(const Resolution& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

}  // namespace rt::testing
