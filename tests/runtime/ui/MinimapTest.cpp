/*
 * Sets up a minimap with a player as its target and one marked item, changes the world or the
 * map's settings, and checks which widgets result and where they are drawn. The map picks up
 * changes when a frame runs, so each test calls Frames(1) between a change and its check.
 * Positions are read from the UI's draw list as fractions of the map, with (0.5, 0.5) as its
 * centre and y growing downwards. Counting the map's children shows whether a widget was removed
 * or just hidden.
 */
#include <gtest/gtest.h>

#include <optional>

#include "runtime/ui/Minimap.h"
#include "runtime/ui/MinimapMarker.h"
#include "tests/runtime/ui/UiFixture.h"

namespace rt::testing {
namespace {

// A 400 x 400 north-up map in the top right corner, 10 m from its centre to its edges, centred on a
// player; one item carries a marker.
class MinimapTest : public UiFixture {
protected:
    // Members are initialised in the order of their declaration, so the map has to be declared
    // before the minimap that is added to it. The frame at the end lets the map make its widgets
    // before a test starts.
    MinimapTest()
        : map(MakeWidget("Map", MakeCanvas("Hud"), kCorner, {400, 400})),
          minimap(map.Add<Minimap>()),
          player(runtime.CreateObject("Player")),
          item(runtime.CreateObject("Item")) {
        minimap.worldRadius = 10.0f;
        minimap.target = player;
        Minimap::AddMarker(item, kRed);
        Frames(1);
    }

    // Where a widget is drawn, as fractions of the map (null when not drawn).
    std::optional<Vec2> DrawnAt(const SceneObject* widget) {
        // Finds the widget's entry by its image. A rectangle centred on (1800, 120) gives (300,
        // 100) / 400 = (0.75, 0.25). A null widget matches no entry and so counts as not drawn,
        // which lets MarkerAt pass on the result of MarkerWidget unchecked.
        for (const UiDrawItem& drawn : ui.BuildDrawList()) {
            if (widget && drawn.image == widget->Get<Image>())
                return (drawn.rect.centre() - kCorner) / 400.0f;
        }
        return std::nullopt;
    }
    std::optional<Vec2> MarkerAt(const SceneObject& marked) { return DrawnAt(minimap.MarkerWidget(marked)); }

    static constexpr Vec2 kCorner{1500, 20};
    static constexpr Vec4 kRed{1, 0, 0, 1};
    SceneObject& map;
    Minimap& minimap;
    SceneObject& player;
    SceneObject& item;
};

void ExpectNear(std::optional<Vec2> actual, Vec2 expected, const char* label) {
    // A failed ASSERT leaves just this helper, before the empty optional is read; the calling test
    // goes on with its next case.
    ASSERT_TRUE(actual.has_value()) << label << ": not drawn";
    EXPECT_NEAR(actual->x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(actual->y, expected.y, 1e-4f) << label;
}

TEST_F(MinimapTest, MarkersSitAtTheirPlaceAroundTheTargetWithNorthUp) {
    // Half the map's width times the cosine of 45 degrees, about 0.354: a far marker to the
    // north-east sits on the circle at (0.854, 0.146), not in the corner of the square.
    const float rim = 0.5f * 0.70710678f;
    // The map spans 20 m, so a place on it is 0.5 + offset / 20: 5 m east is 0.5 + 0.25 = 0.75.
    // North is negative z and lies at the top. Anything further than 10 m away is pulled back to
    // the rim in its own direction.
    const struct {
        const char* label;
        Vec3 playerAt;
        float playerHeading;
        Vec3 itemAt;
        Vec2 onMap;
    } cases[] = {
        {"5 m east", {0, 0, 0}, 0, {5, 0, 0}, {0.75f, 0.5f}},
        {"5 m north", {0, 0, 0}, 0, {0, 0, -5}, {0.5f, 0.25f}},
        {"south-west", {0, 0, 0}, 0, {-5, 0, 5}, {0.25f, 0.75f}},
        {"height does not count", {0, 0, 0}, 0, {0, 8, 0}, {0.5f, 0.5f}},
        {"at the edge", {0, 0, 0}, 0, {-10, 0, 0}, {0.0f, 0.5f}},
        {"far east, on the rim", {0, 0, 0}, 0, {300, 0, 0}, {1.0f, 0.5f}},
        {"far north-east, on the rim", {0, 0, 0}, 0, {30, 0, -30}, {0.5f + rim, 0.5f - rim}},
        {"relative to a target away from the origin", {100, 0, 100}, 0, {105, 0, 100}, {0.75f, 0.5f}},
        {"the target's heading does not turn the map", {100, 0, 100}, 90, {105, 0, 100}, {0.75f, 0.5f}},
    };
    for (const auto& c : cases) {
        player.SetPosition(c.playerAt);
        player.SetEulerAngles({0, c.playerHeading, 0});
        item.SetPosition(c.itemAt);
        Frames(1);
        ExpectNear(MarkerAt(item), c.onMap, c.label);
        ExpectNear(DrawnAt(minimap.TargetWidget()), {0.5f, 0.5f}, c.label);
    }
}

TEST_F(MinimapTest, TheTargetsMarkerTurnsWithItsHeading) {
    constexpr float kQuarter = 1.57079633f;
    // Yaw grows anticlockwise seen from above and the image's rotation grows clockwise, so the
    // turn is the heading with its sign changed: -135 degrees become 1.5 quarter turns.
    const struct {
        const char* label;
        float heading;
        float turn;
    } cases[] = {
        {"facing north points up", 0, 0},
        {"facing west turns it anticlockwise", 90, -kQuarter},
        {"facing east turns it clockwise", -90, kQuarter},
        {"facing south-east", -135, 1.5f * kQuarter},
    };
    for (const auto& c : cases) {
        player.SetEulerAngles({0, c.heading, 0});
        Frames(1);
        EXPECT_NEAR(minimap.TargetWidget()->Get<Image>()->rotation, c.turn, 1e-4f) << c.label;
    }
}

TEST_F(MinimapTest, ThePlanScrollsSoThatTheTargetIsInTheMiddle) {
    // A plan of 100 x 50 m from (-50, -10); the map shows 20 m of it across.
    Image& plan = *map.Get<Image>();
    minimap.planMin = {-50, -10};
    minimap.planMax = {50, 40};
    // The view is the player's position plus and minus 10 m, taken relative to planMin and divided
    // by the plan's size. For z = 15 that is (5 + 10) / 50 = 0.3 to (25 + 10) / 50 = 0.7. Near a
    // corner it runs below 0 and is not clamped, so the player stays in the middle.
    const struct {
        const char* label;
        Vec3 playerAt;
        Vec2 viewMin;
        Vec2 viewMax;
    } cases[] = {
        {"at the plan's middle", {0, 0, 15}, {0.4f, 0.3f}, {0.6f, 0.7f}},
        {"near its north-west corner", {-45, 3, -5}, {-0.05f, -0.1f}, {0.15f, 0.3f}},
    };
    for (const auto& c : cases) {
        player.SetPosition(c.playerAt);
        Frames(1);
        EXPECT_NEAR(plan.viewMin.x, c.viewMin.x, 1e-4f) << c.label;
        EXPECT_NEAR(plan.viewMin.y, c.viewMin.y, 1e-4f) << c.label;
        EXPECT_NEAR(plan.viewMax.x, c.viewMax.x, 1e-4f) << c.label;
        EXPECT_NEAR(plan.viewMax.y, c.viewMax.y, 1e-4f) << c.label;
    }
    // Fractions of a plan without size would mean dividing by zero. The view is set to the whole
    // picture by hand, and the map must leave it like that.
    minimap.planMax = minimap.planMin;
    plan.viewMin = Vec2(0.0f);
    plan.viewMax = Vec2(1.0f);
    Frames(1);
    EXPECT_EQ(plan.viewMax, Vec2(1.0f)) << "a plan of no size stays whole";
}

TEST_F(MinimapTest, MarkersTakeTheirLookAndNeverThePresses) {
    MinimapMarker& marker = *item.Get<MinimapMarker>();
    marker.size = 32.0f;
    item.SetPosition({5, 0, 0});
    Frames(1);
    const UiDrawItem* drawn = nullptr;
    for (const UiDrawItem& entry : ui.BuildDrawList()) {
        if (entry.image == minimap.MarkerWidget(item)->Get<Image>()) drawn = &entry;
    }
    // Stops the test here if the marker has no entry, since the lines below read through the
    // pointer.
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->color, kRed);
    EXPECT_EQ(drawn->rect.size(), Vec2(32.0f));
    EXPECT_EQ(ui.HitTest(drawn->rect.centre()), &map) << "a press on a marker goes to the map below it";
    EXPECT_EQ(drawn->image->picture, "");
    minimap.markerPicture = "dot";
    Frames(1);
    EXPECT_EQ(minimap.MarkerWidget(item)->Get<Image>()->picture, "dot") << "the map's own marker picture";
    // The map's picture is still set at this point, so the check shows that the marker's own one
    // takes precedence.
    marker.picture = "star";
    Frames(1);
    EXPECT_EQ(minimap.MarkerWidget(item)->Get<Image>()->picture, "star") << "the marker's own picture";

    marker.shown = false;
    Frames(1);
    EXPECT_FALSE(MarkerAt(item)) << "hidden";
    marker.shown = true;
    Frames(1);
    EXPECT_TRUE(MarkerAt(item));
}

TEST_F(MinimapTest, RemovingAMarkerTakesItsWidgetAway) {
    SceneObject& other = runtime.CreateObject("Other");
    Minimap::AddMarker(other, kRed);
    Frames(1);
    // The map has other children besides the markers, such as the target's widget, so counts are
    // compared with each other and not with a fixed number.
    const std::size_t withBoth = map.ChildCount();
    Minimap::RemoveMarker(item);
    Frames(1);
    EXPECT_EQ(minimap.MarkerWidget(item), nullptr);
    EXPECT_EQ(item.Get<MinimapMarker>(), nullptr);
    EXPECT_EQ(map.ChildCount(), withBoth - 1);
    EXPECT_TRUE(MarkerAt(other)) << "the other marker stays";
    // A second removal must do nothing; the count below would drop further if it took the other
    // marker's widget.
    Minimap::RemoveMarker(item);  // nothing left to remove
    Frames(1);
    EXPECT_EQ(map.ChildCount(), withBoth - 1);
}

TEST_F(MinimapTest, TheCurrentItemsMarkerGoesWithRemoveItem) {
    SceneObject& next = runtime.CreateObject("Next");
    // The item already has its marker from the fixture. Being the current item and then being
    // replaced takes that marker away as well.
    minimap.SetItem(item, kRed);
    minimap.SetItem(next, kRed);
    Frames(1);
    EXPECT_FALSE(MarkerAt(item)) << "a new current item takes the previous one's marker away";
    EXPECT_TRUE(MarkerAt(next));
    minimap.RemoveItem();
    Frames(1);
    EXPECT_FALSE(MarkerAt(next));
    EXPECT_FALSE(minimap.currentItem);
    minimap.RemoveItem();  // no current item
}

TEST_F(MinimapTest, InactiveAndDestroyedObjectsLeaveNoWidget) {
    // Includes the item's widget, so one child fewer is expected while the item is inactive and
    // again once it is destroyed.
    const std::size_t children = map.ChildCount();
    item.SetActive(false);
    Frames(1);
    // The widget is gone, not just undrawn. The marker component stays on the item, and the map
    // makes a new widget from it when the item is active again.
    EXPECT_EQ(minimap.MarkerWidget(item), nullptr);
    EXPECT_EQ(map.ChildCount(), children - 1);
    item.SetActive(true);
    Frames(1);
    EXPECT_TRUE(MarkerAt(item)) << "back with its object";

    runtime.Destroy(item);
    Frames(1);
    EXPECT_EQ(map.ChildCount(), children - 1);
    ui.BuildDrawList();  // nothing left that points at the item
    // The map still has the player as its target here, and has to treat a destroyed target as
    // none.
    runtime.Destroy(player);
    Frames(1);
    EXPECT_FALSE(DrawnAt(minimap.TargetWidget())) << "no target, no centre marker";
}

TEST_F(MinimapTest, WithoutATargetOnlyTheMapShows) {
    minimap.target.Reset();
    Frames(1);
    EXPECT_FALSE(MarkerAt(item));
    EXPECT_FALSE(DrawnAt(minimap.TargetWidget()));
    player.SetActive(false);
    minimap.target = player;
    Frames(1);
    EXPECT_FALSE(MarkerAt(item)) << "an inactive target counts as none";
    // The target is not assigned again: the map keeps it while it is inactive and takes it up once
    // it is back.
    player.SetActive(true);
    Frames(1);
    EXPECT_TRUE(MarkerAt(item));
}

TEST_F(MinimapTest, TheTargetsOwnMarkerIsNotDrawnOverTheCentre) {
    // A vehicle with its own marker becomes the target while it is driven.
    item.SetPosition({5, 0, 0});
    // The target already has the centre widget, so its own marker is left out for as long as it is
    // the target.
    minimap.target = item;
    Frames(1);
    EXPECT_FALSE(MarkerAt(item));
    minimap.target = player;
    Frames(1);
    ExpectNear(MarkerAt(item), {0.75f, 0.5f}, "on foot again");
}

TEST_F(MinimapTest, AMapSwitchedOffDropsItsWidgetsAndMakesThemAgain) {
    minimap.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(map.ChildCount(), 0u);
    minimap.SetEnabled(true);
    // 5 m to the south is 0.5 + 5 / 20 = 0.75 down the map. The marker lives on the item, so it
    // outlasts the map's widgets.
    item.SetPosition({0, 0, 5});
    Frames(1);
    ExpectNear(MarkerAt(item), {0.5f, 0.75f}, "after switching on");
}

TEST_F(MinimapTest, MarkersAddedBeforeTheMapGoesLiveAreShown) {
    SceneObject& hud = MakeCanvas("Second Hud");
    // Switched off before the map is built under it, so the second minimap goes live when the
    // canvas is activated, long after the item got its marker.
    hud.SetActive(false);
    SceneObject& second = MakeWidget("Second Map", hud, kCorner, {400, 400});
    Minimap& late = second.Add<Minimap>();
    late.worldRadius = 10.0f;
    late.target = player;
    item.SetPosition({5, 0, 0});
    hud.SetActive(true);
    Frames(1);
    // One marker has a widget on each map. The second map has the same corner and size as the
    // first, so DrawnAt's fractions hold for both.
    ExpectNear(DrawnAt(late.MarkerWidget(item)), {0.75f, 0.5f}, "second map");
    ExpectNear(MarkerAt(item), {0.75f, 0.5f}, "first map");
}

}  // namespace
}  // namespace rt::testing
