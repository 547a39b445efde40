/*
 * Checks the easing curves, which map progress from 0 to 1 onto an eased value, in three ways:
 * exact end points, known values between them, and whether a curve may leave the range from 0 to
 * 1.
 */
#include <gtest/gtest.h>

#include "runtime/tween/Ease.h"

namespace rt::testing {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on InOutBounce being the last enumerator and on values running from 0 without gaps; a
    // curve added after it would be skipped.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << "curve " << i;
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << "curve " << i;
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << "curve " << i << ": progress is clamped";
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << "curve " << i << ": progress is clamped";
    }
}

TEST(EaseTest, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        // The tolerance covers rounded table entries such as 0.7071068. As an example, InQuad at
        // 0.5 is 0.5 * 0.5 = 0.25, and OutQuad mirrors it as 1 - 0.25 = 0.75.
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << "curve " << static_cast<int>(c.ease);
    }
}

TEST(EaseTest, BackAndElasticOvershootWhileOthersStayInRange) {
    float lowest = 0.0f;
    float highest = 1.0f;
    for (int step = 1; step < 100; ++step) {
        const float t = step / 100.0f;
        for (Ease ease : {Ease::OutQuad, Ease::InOutCubic, Ease::OutSine, Ease::OutBounce}) {
            EXPECT_GE(ApplyEase(ease, t), 0.0f);
            EXPECT_LE(ApplyEase(ease, t), 1.0f);
        }
        // Starting from 0 and 1, the two extremes move only when a curve really leaves the range.
        // OutElastic's 1.015625 at 0.5 would not pass the 1.05 limit, so the scan has to find a
        // higher peak.
        lowest = std::min(lowest, ApplyEase(Ease::InBack, t));
        highest = std::max(highest, ApplyEase(Ease::OutElastic, t));
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
}

}  // namespace
}  // namespace rt::testing
