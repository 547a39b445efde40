/*
 * Writes tiny images with Screenshot::WritePng into a temporary folder: one test decodes the PNG
 * again with stb_image and compares its bytes, the other checks that a failed write says what went
 * wrong.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>

#include "runtime/render/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace rt::testing {
namespace {

TEST(ScreenshotTest, PngRowsRunTopToBottomAndAlphaIsDropped) {
    // Two rows as GL reads them: the bottom row (red, green) first, then the top row (blue, white).
    const std::vector<std::uint8_t> bottomUp = {255, 0, 0, 7, 0, 255, 0, 7, 0, 0, 255, 7, 255, 255, 255, 7};
    const TempFolder folder("screenshot-test");
    const std::string path = (folder / "rows.png").string();
    ASSERT_TRUE(Screenshot::WritePng(path, 2, 2, bottomUp).ok());

    int width = 0, height = 0, channels = 0;
    // Asking for 0 channels keeps the count stored in the file, so the check for 3 below shows
    // that no alpha was written.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 0),
                                                     stbi_image_free);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(channels, 3);
    // 2 x 2 pixels of 3 bytes make the 12 bytes copied here.
    const std::vector<int> topToBottom(pixels.get(), pixels.get() + 12);
    EXPECT_EQ(topToBottom, (std::vector<int>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
}

TEST(ScreenshotTest, FailuresNameTheFile) {
    const std::vector<std::uint8_t> onePixel(4, 0);
    const TempFolder folder("screenshot-test");
    // The parent folders do not exist, so the write must fail and repeat this path in its message.
    const std::string missingFolder = (folder / "no/such/folder/shot.png").string();
    const Status unwritable = Screenshot::WritePng(missingFolder, 1, 1, onePixel);
    EXPECT_FALSE(unwritable.ok());
    EXPECT_NE(unwritable.error().find(missingFolder), std::string::npos) << unwritable.error();

    // One pixel has 4 bytes where 2x2 needs 16.
    const Status mismatched = Screenshot::WritePng((folder / "shot.png").string(), 2, 2, onePixel);
    EXPECT_FALSE(mismatched.ok());
    EXPECT_NE(mismatched.error().find("2x2"), std::string::npos) << mismatched.error();
}

}  // namespace
}  // namespace rt::testing
