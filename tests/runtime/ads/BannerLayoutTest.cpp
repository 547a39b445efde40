#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/Screen.h"
#include "tests/runtime/ads/AdsFixture.h"

namespace rt::testing {
namespace {

// Which edges of the screen a banner at a position keeps to; none on an axis: centred on it.
struct PositionCase {
    AdPosition position;
    const char* name;
    int horizontal;  // -1 left edge, 0 centred, 1 right edge
    int vertical;    // -1 top edge, 0 centred, 1 bottom edge
};

const PositionCase kPositions[] = {
    {AdPosition::Top, "Top", 0, -1},
    {AdPosition::Bottom, "Bottom", 0, 1},
    {AdPosition::TopLeft, "TopLeft", -1, -1},
    {AdPosition::TopRight, "TopRight", 1, -1},
    {AdPosition::BottomLeft, "BottomLeft", -1, 1},
    {AdPosition::BottomRight, "BottomRight", 1, 1},
    {AdPosition::Center, "Center", 0, 0},
};

struct SizeCase {
    BannerSize size;
    const char* name;
    // The largest share of the screen's height and width it may take (the smart banner spans the width).
    float maxHeightShare;
    float maxWidthShare;
};

const SizeCase kSizes[] = {
    {BannerSize::Banner, "Banner", 0.08f, 0.3f},
    {BannerSize::SmartBanner, "SmartBanner", 0.08f, 1.0f},
    {BannerSize::MediumRectangle, "MediumRectangle", 0.36f, 0.25f},
};

void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

// The edge or centre of `low`..`low + length` on a screen of `extent` that `side` names.
float Expected(int side, float length, float extent) {
    return side < 0 ? 0.0f : side > 0 ? extent - length : (extent - length) * 0.5f;
}

class BannerLayout : public AdsFixture,
                     public ::testing::WithParamInterface<std::tuple<PositionCase, SizeCase, int>> {};

TEST_P(BannerLayout, KeepsToItsPlaceAndStaysSmall) {
    const auto& [place, size, screenWidth] = GetParam();
    Screen::SetSize(screenWidth, 1080);
    const auto width = static_cast<float>(screenWidth);
    std::unique_ptr<BannerView> banner = Ads().primary().CreateBanner("unit", size.size, place.position);
    EXPECT_EQ(banner->ScreenArea(), ScreenRect{}) << "nothing before it loaded";
    banner->Load({});
    RunFor(QuickAds().loadSeconds + kFrame);

    const ScreenRect area = banner->ScreenArea();
    EXPECT_NEAR(area.x, Expected(place.horizontal, area.width, width), 0.5f);
    EXPECT_NEAR(area.y, Expected(place.vertical, area.height, 1080.0f), 0.5f);
    EXPECT_GT(area.height, 40.0f) << "readable";
    EXPECT_LE(area.height, 1080.0f * size.maxHeightShare);
    EXPECT_LE(area.width, width * size.maxWidthShare + 0.5f);
    ui.Layout();
    EXPECT_EQ(Widget("HouseBanner/Banner")->Get<UiRect>()->screenRect(), area) << "drawn where it says";

    banner->Hide();
    EXPECT_EQ(banner->ScreenArea(), ScreenRect{});
    EXPECT_FALSE(Shown("HouseBanner"));
    banner->Show();
    EXPECT_EQ(banner->ScreenArea(), area);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, BannerLayout,
                         ::testing::Combine(::testing::ValuesIn(kPositions), ::testing::ValuesIn(kSizes),
                                            ::testing::Values(1920, 2400)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name + "_" +
                                    std::to_string(std::get<2>(info.param));
                         });

}  // namespace
}  // namespace rt::testing
