#include "packages/ads/BannerPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlacementCase {
    const char* name;
    ads::BannerInfo banner;
    engine::Vector2 screen;
    engine::UiRect expected;  // pixels from the bottom-left corner, y up
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class BannerPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BannerPlacement, LiesAlongItsEdgeInDpOfA720DpHighScreen) {
    const PlacementCase& c = GetParam();
    const engine::UiRect r = ads::BannerScreenRect(c.banner, c.screen);
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
}

const ads::AdSize kSmart = ads::AdSize::SmartBanner();

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerPlacement,
    ::testing::Values(
        // 50 dp high on a phone held sideways, a pixel a dp at 720 pixels.
        PlacementCase{
            "SmartAtTheBottom", {"b", kSmart, ads::AdPosition::Bottom}, {1280, 720}, {0, 0, 1280, 50}},
        PlacementCase{
            "SmartOnAFullHdScreen", {"b", kSmart, ads::AdPosition::Bottom}, {1920, 1080}, {0, 0, 1920, 75}},
        PlacementCase{"SmartAtTheTop",
                      {"b", kSmart, ads::AdPosition::Top},
                      {1024, 768},
                      {0, 768 - 160.0f / 3.0f, 1024, 160.0f / 3.0f}},
        // A fixed 320 x 50 dp banner, centred.
        PlacementCase{"FixedSizeCentred",
                      {"b", ads::AdSize{}, ads::AdPosition::Bottom},
                      {1920, 1080},
                      {720, 0, 480, 75}},
        // Never less than half a pixel a dp: a 300-pixel-high screen counts 600 dp.
        PlacementCase{
            "HalfAPixelADpAtTheLeast", {"b", kSmart, ads::AdPosition::Bottom}, {400, 300}, {0, 0, 400, 25}}));

}  // namespace
