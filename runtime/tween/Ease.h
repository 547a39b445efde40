#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the change
// applied. Every curve gives exactly 0 at 0 and 1 at 1; back and elastic curves leave [0, 1] in between.

namespace rt {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share at progress `t`; t is clamped to [0, 1].
float ApplyEase(Ease ease, float t);

}  // namespace rt
