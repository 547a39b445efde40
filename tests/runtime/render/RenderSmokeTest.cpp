// Opens a real window (run under Xvfb: xvfb-run -a -s "-screen 0 1280x720x24") on both GL flavours, draws a
// lit box on a floor, the game UI and the inspector, and checks screenshots and the GL error flag. Skipped
// without a display.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "runtime/core/Camera.h"
#include "runtime/core/Log.h"
#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"
#include "runtime/render/Sky.h"
#include "runtime/render/WindowedFrontEnd.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Pictures.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFolder.h"

// SDL 2.26 keeps a D-Bus connection open for the screen saver and input methods and never shuts D-Bus down.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its C name. A line of the form leak:pattern drops the leaks
    // whose allocation stack passes through a matching module, function or source file.
    return "leak:libdbus-1.so\n";
}

namespace rt::testing {
namespace {

struct Rgb {
    int r, g, b;
    // The sum of the three channel differences, from 0 for equal colours to 765 between black and
    // white. White and pure red are 510 apart.
    int DistanceTo(const Rgb& other) const {
        return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
    }
};

// A screenshot read back into memory, looked up by window pixel with y running downwards. Check
// loaded() before calling At, which reads the pixels without testing for null.
class Picture {
public:
    // The last argument makes stb_image deliver three bytes a pixel whatever the file holds;
    // channels_ receives the file's own count and is not used to find a pixel.
    explicit Picture(const std::string& path)
        : pixels_(stbi_load(path.c_str(), &width_, &height_, &channels_, 3), stbi_image_free) {}
    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(const Vec3& screenPoint) const {
        // The fraction is cut off and points outside the picture are moved to its edge, so a
        // projected point beyond the window reads the nearest border pixel.
        const int x = std::clamp(static_cast<int>(screenPoint.x), 0, width_ - 1);
        const int y = std::clamp(static_cast<int>(screenPoint.y), 0, height_ - 1);
        // Rows are stored one after another from the top: in a picture 1280 wide, pixel (10, 2)
        // starts at byte (2 * 1280 + 10) * 3 = 7710.
        const stbi_uc* pixel = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {pixel[0], pixel[1], pixel[2]};
    }

private:
    // These must stay declared before pixels_. Members are initialised in the order of
    // declaration, so in the other order the zeros would overwrite the size that stbi_load has
    // just written.
    int width_ = 0, height_ = 0, channels_ = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels_;
};

// Mesa's DRI driver keeps its caches in globals that are lost when the driver is unloaded as the window
// closes, which the leak checker would report as leaks. Keeping the driver loaded leaves them reachable.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new; it returns a handle to a library already in the
            // process and raises its reference count. The handle is not closed, so the driver
            // stays when the window lets go of it.
            if (name.ends_with("_dri.so")) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
            // Zero lets the walk over the loaded libraries go on.
            return 0;
        },
        nullptr);
}

// Adding 0.5 rounds to the nearest step instead of cutting off: 0.85 gives 216.75 and becomes 217,
// not 216.
Rgb ToRgb(const Vec3& color) {
    return {static_cast<int>(color.r * 255.0f + 0.5f), static_cast<int>(color.g * 255.0f + 0.5f),
            static_cast<int>(color.b * 255.0f + 0.5f)};
}

// A GL flavour (OpenGL ES or not) and a quality level.
using RenderCase = std::tuple<bool, RenderQuality>;

// Each test runs once for each GL flavour and quality level, on a fresh scene of a floor, a red
// box, a sun and a camera. SetUp builds the scene and then opens the window, Shoot draws and reads
// the result back, and ExpectCleanFrames closes the test. Sample points are mostly projected
// through the same camera that draws the scene, so they follow it if it is moved.
class RenderSmokeTest : public RuntimeFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
    void SetUp() override {
        if (const Status display = WindowedFrontEnd::FindDisplay(); !display) {
            // Skipping in SetUp keeps the test body from running, so the pointers below are not
            // used while null.
            GTEST_SKIP() << display.error() << ": run under xvfb-run";
        }
        SceneObject& floor = runtime.CreateObject("Floor");
        floor.SetLocalScale({20, 1, 20});
        auto& floorLook = floor.Add<MeshRenderer>();
        floorLook.mesh = Primitives::Shared(PrimitiveShape::Plane);
        floorLook.material().color = {0.45f, 0.55f, 0.4f};

        box = &runtime.CreateObject("Box");
        // Half the box's height of 1, so it stands on the floor at y = 0.
        box->SetPosition({0, 0.5f, 0});
        box->SetEulerAngles({0, 30, 0});
        boxLook = &box->Add<MeshRenderer>();
        boxLook->mesh = Primitives::Shared(PrimitiveShape::Box);
        boxLook->material().color = {0.85f, 0.2f, 0.15f};
        boxLook->castsShadow = true;

        runtime.CreateObject("Sun").SetEulerAngles({-50, -30, 0});
        runtime.FindPath("Sun")->Add<Light>();

        SceneObject& eye = runtime.CreateObject("Camera");
        eye.SetPosition({0, 2.5f, 5});
        // The camera aims at the box's centre, which therefore projects to the middle of the
        // window.
        eye.LookAt({0, 0.5f, 0});
        camera = &eye.Add<Camera>();

        WindowOptions options;
        options.gles = std::get<0>(GetParam());
        options.vsync = false;
        const Status opened = frontEnd.Open(options);
        // A fatal failure in SetUp also keeps the test body from running, which would otherwise
        // draw without a window.
        ASSERT_TRUE(opened.ok()) << opened.error();
        // Set before the first frame, so no frame is drawn at another level.
        frontEnd.renderer().settings().quality = std::get<1>(GetParam());
        // Has to come after Open: before that the driver is not in the process, and nothing would
        // be found to keep.
        KeepGlDriverLoaded();
    }

    // Draws two frames, the second into a screenshot, and loads it.
    Picture Shoot(const std::string& name) {
        const TempFolder folder("render-smoke");
        const std::string path = (folder / (name + ".png")).string();
        frontEnd.RunFrame();
        bool saved = false;
        // The callback writes to a local variable, so it has to run before Shoot returns. The
        // check after the next frame confirms that it did.
        frontEnd.renderer().RequestScreenshot(path, [&saved](const std::string&, const Status& status) {
            EXPECT_TRUE(status.ok()) << status.error();
            saved = status.ok();
        });
        frontEnd.RunFrame();
        EXPECT_TRUE(saved);
        // The file is read while the folder object still exists; the returned picture holds its
        // own pixels and no longer needs the file.
        return Picture(path);
    }

    // Both checks are needed to cover errors that GL flagged and errors that were logged without a
    // GL flag.
    void ExpectCleanFrames() {
        EXPECT_EQ(frontEnd.renderer().glErrorCount(), 0);
        for (const LogLine& line : Log::Captured()) {
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
    }

    // Refers to the runtime of the base fixture. As a member of the derived class it is destroyed
    // before the base's members, so the runtime outlives it.
    WindowedFrontEnd frontEnd{runtime};
    // The scene's objects belong to the runtime; these pointers are shortcuts filled in by SetUp.
    SceneObject* box = nullptr;
    MeshRenderer* boxLook = nullptr;
    Camera* camera = nullptr;
};

TEST_P(RenderSmokeTest, DrawsTheLitSceneOverTheSkyWithoutGlErrors) {
    const Picture picture = Shoot("render_smoke");
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), 1280);
    EXPECT_EQ(picture.height(), 720);
    const Rgb sky = picture.At({640, 2, 0});
    // A floor point to the right of the box and nearer to the camera, so the box does not hide it.
    const Rgb floor = picture.At(camera->WorldToScreenPoint({2.5f, 0, 2}));
    const Rgb boxFront = picture.At(camera->WorldToScreenPoint({0, 0.5f, 0}));
    EXPECT_GT(sky.r + sky.g + sky.b, 540) << "the top edge shows the bright sky";
    // The floor's material has more green than blue while the sky has more blue than green, so the
    // two comparisons tell floor and sky apart without exact lit colours.
    EXPECT_GT(floor.g, floor.b + 8) << "the green floor is drawn";
    EXPECT_GT(sky.b, sky.g) << "under the blue sky";
    EXPECT_GT(boxFront.DistanceTo(floor), 60) << "the box is drawn over the floor";
    EXPECT_GT(boxFront.r, boxFront.g + 40) << "the box keeps its red";
    // The floor and the box; the sky does not count as a mesh.
    EXPECT_EQ(frontEnd.renderer().drawnMeshes(), 2);
    ExpectCleanFrames();
}

TEST_P(RenderSmokeTest, AtHalfTheRenderScaleTheSceneStillFillsTheWindow) {
    // The scene is now drawn at 640 x 360. If it were not stretched over the window, the box would
    // not be at the window's middle, where the full-scale projection looks for it.
    frontEnd.renderer().settings().renderScale = 0.5f;
    const Picture picture = Shoot("render_smoke_half_scale");
    ASSERT_TRUE(picture.loaded());
    const Rgb floor = picture.At(camera->WorldToScreenPoint({2.5f, 0, 2}));
    const Rgb boxFront = picture.At(camera->WorldToScreenPoint({0, 0.5f, 0}));
    EXPECT_GT(boxFront.r, boxFront.g + 40) << "the box shows where it stands at full scale";
    EXPECT_GT(boxFront.DistanceTo(floor), 60);
    ExpectCleanFrames();
}

// The box's shadow falls on the floor away from the sun: a floor point the sun's ray from the box's top
// reaches through the box is darker than the same distance on the sunny side, unless the quality level
// draws no shadow map.
TEST_P(RenderSmokeTest, TheShadowOfABoxFallsWhereTheSunPutsIt) {
    // From the side, so that both floor points show beside the box.
    runtime.FindPath("Sun")->SetEulerAngles({-45, 90, 0});
    const Vec3 alongLight = runtime.FindPath("Sun")->forward();
    // The light's direction laid flat on the floor, at length 1, so that the distances below are
    // in metres along the floor.
    const Vec3 away = glm::normalize(Vec3(alongLight.x, 0.0f, alongLight.z));
    // The sun stands at 45 degrees, so the box of height 1 throws a shadow 1 long. Turned by 30
    // degrees, the box ends 0.5 / cos(30°) = 0.58 from its centre on this line, so the shadow
    // covers 0.58 to 1.58 and 1.1 lies near its middle.
    const Vec3 shaded = away * 1.1f;
    const Vec3 sunny = -away * 1.1f;
    const Picture picture = Shoot("render_smoke_shadow");
    ASSERT_TRUE(picture.loaded());
    const Rgb inShade = picture.At(camera->WorldToScreenPoint(shaded));
    const Rgb inSun = picture.At(camera->WorldToScreenPoint(sunny));
    // Positive when the shaded side is the darker one.
    const int darker = (inSun.r + inSun.g + inSun.b) - (inShade.r + inShade.g + inShade.b);
    if (std::get<1>(GetParam()) == RenderQuality::Low) {
        EXPECT_LT(std::abs(darker), 30) << "no shadow map: both sides of the box are lit alike";
    } else {
        EXPECT_GT(darker, 60) << "the floor behind the box, seen from the sun, is in its shadow";
        // Shoot draws two frames, so a count of 1 shows that the second reused the map of the
        // first.
        EXPECT_EQ(frontEnd.renderer().shadowRedraws(), 1) << "a still scene draws its shadow map once";
    }
    ExpectCleanFrames();
}

TEST_P(RenderSmokeTest, TheInspectorAndHiddenRenderersDrawCleanly) {
    frontEnd.renderer().inspector().SetVisible(true);
    // With an object selected the inspector has its details to draw as well, not just an empty
    // panel.
    frontEnd.renderer().inspector().Select(box);
    ASSERT_TRUE(Shoot("render_smoke_inspector").loaded());
    ExpectCleanFrames();

    frontEnd.renderer().inspector().SetVisible(false);
    // Disables the renderer alone; the object stays active in the scene.
    boxLook->SetEnabled(false);
    const Picture picture = Shoot("render_smoke_hidden");
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(frontEnd.renderer().drawnMeshes(), 1);
    const Rgb floor = picture.At(camera->WorldToScreenPoint({2.5f, 0, 2}));
    // The line of sight through the box's old centre goes on to the floor behind it, at about z =
    // -1.25. The tolerance leaves room for lighting that differs between the two floor points.
    EXPECT_LE(picture.At(camera->WorldToScreenPoint({0, 0.5f, 0})).DistanceTo(floor), 30)
        << "the hidden box leaves the floor showing";
    ExpectCleanFrames();
}

TEST_P(RenderSmokeTest, DrawsCanvasImagesAndCentredTextOverTheScene) {
    // The default 1920 x 1080 reference canvas shows at scale 2/3 on the 1280 x 720 window, so the panel
    // covers pixels (40, 40) to (440, 240).
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.Add<Canvas>();
    SceneObject& panel = runtime.CreateObject("Panel", &canvas);
    UiRect& panelRect = panel.Add<UiRect>();
    // With anchors and pivot at zero the position counts from the canvas's top left corner to the
    // panel's: 60 * 2/3 = 40 pixels, and the width of 600 becomes 400.
    panelRect.anchorMin = panelRect.anchorMax = panelRect.pivot = Vec2(0.0f);
    panelRect.anchoredPosition = {60, 60};
    panelRect.size = {600, 300};
    panel.Add<Image>().color = {0.95f, 0.9f, 0.3f, 1.0f};
    SceneObject& label = runtime.CreateObject("Label", &panel);
    // The label fills the panel, so the text's alignment is relative to the panel's edges.
    label.Add<UiRect>().Stretch();
    Text& text = label.Add<Text>();
    text.text = "Price 12.50 \u20AC";
    text.fontSize = 60;
    text.align = HorizontalAlign::Center;
    text.verticalAlign = VerticalAlign::Middle;

    const Picture picture = Shoot("render_smoke_ui");
    ASSERT_TRUE(picture.loaded());
    const Rgb panelColor = ToRgb({0.95f, 0.9f, 0.3f});
    EXPECT_LE(picture.At({45, 45, 0}).DistanceTo(panelColor), 3) << "the panel covers the scene";
    // Counts the text's pixels in a band of columns over the panel's full height. The panel's own
    // red is about 242, far above the limit of 100, so its ground is not counted.
    auto darkPixels = [&picture](int fromX, int toX) {
        int count = 0;
        for (int y = 40; y < 240; ++y) {
            for (int x = fromX; x < toX; ++x) count += picture.At({x, y, 0}).r < 100;
        }
        return count;
    };
    // The panel's middle column is 240, so this band takes 50 pixels to each side of it.
    EXPECT_GT(darkPixels(190, 290), 100) << "the text shows in the middle of the panel";
    EXPECT_EQ(darkPixels(40, 80), 0) << "centred text leaves the left edge clear";
    EXPECT_EQ(darkPixels(400, 440), 0) << "centred text leaves the right edge clear";
    ExpectCleanFrames();
}

TEST_P(RenderSmokeTest, DrawsADefinedPictureFittedAndTintedInItsImage) {
    // A red square on blue, in the right half of the unit square; the image covers (40, 40) to (240, 240).
    Pictures::Define("smoke_flag", {{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
                                    {{0.5f, 0.25f}, {1.0f, 0.75f}, {1.0f, 0.0f, 0.0f, 1.0f}}});
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.Add<Canvas>();
    SceneObject& flag = runtime.CreateObject("Flag", &canvas);
    UiRect& rect = flag.Add<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
    rect.anchoredPosition = {60, 60};
    rect.size = {300, 300};
    Image& image = flag.Add<Image>();
    image.picture = "smoke_flag";
    // White as the tint leaves the picture's own colours unchanged, so they can be compared
    // directly.
    image.color = {1.0f, 1.0f, 1.0f, 1.0f};

    const Picture picture = Shoot("render_smoke_picture");
    ASSERT_TRUE(picture.loaded());
    // Pixel (60, 140) is the point (0.1, 0.5) of the unit square, left of the red square that
    // starts at 0.5.
    EXPECT_LE(picture.At({60, 140, 0}).DistanceTo(ToRgb({0.0f, 0.0f, 1.0f})), 3)
        << "the ground of the picture";
    EXPECT_LE(picture.At({200, 140, 0}).DistanceTo(ToRgb({1.0f, 0.0f, 0.0f})), 3) << "its square, fitted";
    // This is the point (0.8, 0.1): in the square's columns but above its top at 0.25, so a
    // picture drawn upside down or stretched would be noticed.
    EXPECT_LE(picture.At({200, 60, 0}).DistanceTo(ToRgb({0.0f, 0.0f, 1.0f})), 3) << "above the square";
    ExpectCleanFrames();
}

// An image on the 1920 x 1080 reference canvas, from `corner` (reference pixels) and `size` across; the
// window shows it at 2/3.
Image& MakeSmokeImage(Runtime& runtime, SceneObject& canvas, const std::string& name, Vec2 corner,
                      Vec2 size) {
    // The widget is a child of the canvas, and its rectangle is placed relative to the canvas's
    // top left corner. The image is returned for the caller to give it a picture or a colour.
    SceneObject& widget = runtime.CreateObject(name, &canvas);
    UiRect& rect = widget.Add<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
    rect.anchoredPosition = corner;
    rect.size = size;
    return widget.Add<Image>();
}

constexpr Vec4 kSmokeWhite{1, 1, 1, 1};
// The same white in screenshot bytes, for comparing with pixels.
const Rgb kWhitePixel{255, 255, 255};

TEST_P(RenderSmokeTest, DrawsEveryKindOfShapeOfAPicture) {
    // On white in the unit square: a red disc, a blue ring, a green triangle and a black line. The image
    // covers pixels (40, 40) to (240, 240), so a point u of the square lands at 40 + 200 u.
    Pictures::Define("smoke_shapes",
                     {PictureShape::Rect({0, 0}, {1, 1}, kSmokeWhite),
                      PictureShape::Circle({0.25f, 0.25f}, 0.2f, {1, 0, 0, 1}),
                      PictureShape::Ring({0.75f, 0.25f}, 0.2f, 0.05f, {0, 0, 1, 1}),
                      PictureShape::Polygon({{0.1f, 0.9f}, {0.25f, 0.6f}, {0.4f, 0.9f}}, {0, 1, 0, 1}),
                      PictureShape::Line({{0.6f, 0.75f}, {0.9f, 0.75f}}, 0.06f, {0, 0, 0, 1})});
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.Add<Canvas>();
    MakeSmokeImage(runtime, canvas, "Shapes", {60, 60}, {300, 300}).picture = "smoke_shapes";

    const Picture picture = Shoot("render_smoke_shapes");
    ASSERT_TRUE(picture.loaded());
    // Points are chosen well inside or outside each shape. The ring's stroke is sampled 0.175 from
    // its centre, half a stroke inside the radius of 0.2, and the point beside the line is 12
    // pixels from its path, twice the half width of 6.
    const struct {
        const char* label;
        Vec2 unit;
        Rgb expected;
    } cases[] = {
        {"the disc", {0.25f, 0.25f}, {255, 0, 0}},
        {"the ring's stroke", {0.925f, 0.25f}, {0, 0, 255}},
        {"inside the ring", {0.75f, 0.25f}, kWhitePixel},
        {"the triangle", {0.25f, 0.8f}, {0, 255, 0}},
        {"above the triangle's tip", {0.25f, 0.55f}, kWhitePixel},
        {"on the line", {0.75f, 0.75f}, {0, 0, 0}},
        {"beside the line", {0.75f, 0.81f}, kWhitePixel},
    };
    for (const auto& c : cases) {
        // For example, the triangle's point (0.25, 0.8) lands on pixel (90, 200).
        const Vec2 pixel = Vec2(40.0f) + 200.0f * c.unit;
        EXPECT_LE(picture.At({pixel, 0}).DistanceTo(c.expected), 12) << c.label;
    }
    ExpectCleanFrames();
}

TEST_P(RenderSmokeTest, TurnsAPictureAndShowsAWindowOfIt) {
    // An arrow pointing up, turned a quarter clockwise, at pixels (40, 40) to (240, 240); the flag (a red
    // square in the right half, on blue) seen through the window of its left half's top, at pixels (440,
    // 40) to (640, 240).
    Pictures::Define("smoke_arrow",
                     {PictureShape::Polygon({{0.5f, 0.1f}, {0.8f, 0.9f}, {0.2f, 0.9f}}, {1, 0, 0, 1})});
    Pictures::Define("smoke_window_flag", {PictureShape::Rect({0, 0}, {1, 1}, {0, 0, 1, 1}),
                                           PictureShape::Rect({0.5f, 0.25f}, {1, 0.75f}, {1, 0, 0, 1})});
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.Add<Canvas>();
    Image& arrow = MakeSmokeImage(runtime, canvas, "Arrow", {60, 60}, {300, 300});
    arrow.picture = "smoke_arrow";
    // A quarter turn in radians. It takes the tip from (0.5, 0.1) to (0.9, 0.5) in the unit
    // square, which is pixel (220, 140).
    arrow.rotation = 1.5707963f;
    Image& window = MakeSmokeImage(runtime, canvas, "Window", {660, 60}, {300, 300});
    window.picture = "smoke_window_flag";
    // The part of the picture between these corners is stretched over the whole image, so the
    // picture appears at twice its size.
    window.viewMin = {0.25f, 0.0f};
    window.viewMax = {0.75f, 0.5f};

    const Picture picture = Shoot("render_smoke_turned");
    ASSERT_TRUE(picture.loaded());
    const Rgb red{255, 0, 0};
    const Rgb blue{0, 0, 255};
    EXPECT_LE(picture.At({200, 140, 0}).DistanceTo(red), 12) << "the tip points right";
    // An arrow that had not been turned would cover this pixel just below its tip.
    EXPECT_GT(picture.At({140, 70, 0}).DistanceTo(red), 100) << "no tip at the top";
    // Pixel (590, 190) is 0.75 across and down the image, which the view maps to 0.25 + 0.75 * 0.5
    // = 0.625 and 0.375 in the picture, inside the red square.
    EXPECT_LE(picture.At({590, 190, 0}).DistanceTo(red), 12) << "the square in the window's lower right";
    EXPECT_LE(picture.At({490, 190, 0}).DistanceTo(blue), 12) << "the ground left of it";
    // The same column, but at 0.25 * 0.5 = 0.125 down the picture, above the square's top at 0.25.
    EXPECT_LE(picture.At({590, 90, 0}).DistanceTo(blue), 12) << "the ground above it";
    ExpectCleanFrames();
}

TEST_P(RenderSmokeTest, APlainPanelHasRoundedCornersAShadowAndAHighlight) {
    // On a white screen, a green panel at pixels (200, 200) to (600, 400), its corners rounded 40 pixels.
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.Add<Canvas>();
    // Created before the panel and as large as the canvas, so the scene is hidden and the panel's
    // shadow falls on plain white.
    MakeSmokeImage(runtime, canvas, "White", {0, 0}, {1920, 1080}).color = kSmokeWhite;
    Image& panel = MakeSmokeImage(runtime, canvas, "Panel", {300, 300}, {600, 300});
    panel.color = {0.2f, 0.6f, 0.3f, 1.0f};
    // Given in reference pixels like the sizes: 60 * 2/3 = 40 on the window, and the shadow's 30
    // becomes 20.
    panel.cornerRadius = 60.0f;
    panel.shadow = 30.0f;
    panel.highlight = true;

    const Picture picture = Shoot("render_smoke_panel");
    ASSERT_TRUE(picture.loaded());
    const Rgb green = ToRgb({0.2f, 0.6f, 0.3f});
    EXPECT_LE(picture.At({400, 370, 0}).DistanceTo(green), 6) << "the panel's lower part keeps its colour";
    EXPECT_GT(picture.At({400, 215, 0}).g, picture.At({400, 370, 0}).g + 5) << "its top is lighter";
    // The corner's arc has its centre at (240, 240). This pixel is about 52 from it, beyond the
    // radius of 40, so the panel does not cover it.
    EXPECT_GT(picture.At({203, 203, 0}).DistanceTo(green), 100) << "its corner is rounded off";
    // The panel ends at y = 400, so this looks 8 pixels below it, and the next comparison 24
    // pixels below.
    const int nearShadow = picture.At({400, 408, 0}).DistanceTo(kWhitePixel);
    EXPECT_GT(nearShadow, 20) << "the shadow shows under it";
    EXPECT_GT(nearShadow, picture.At({400, 424, 0}).DistanceTo(kWhitePixel) + 20) << "and fades out";
    EXPECT_LE(picture.At({400, 600, 0}).DistanceTo(kWhitePixel), 3) << "the screen far from it";
    ExpectCleanFrames();
}

// Two flavours and three quality levels give six runs of each test.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderSmokeTest,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::Values(RenderQuality::Low, RenderQuality::Medium,
                                                              RenderQuality::High)),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                             // Test names may hold letters, digits and underscores, so the parts
                             // are joined with an underscore; a name starts with Gles3_ or Core33_
                             // and ends with the quality level.
                             return std::string(std::get<0>(info.param) ? "Gles3" : "Core33") + "_" +
                                    std::string(RenderQualityName(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace rt::testing
