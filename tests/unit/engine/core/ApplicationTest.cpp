// Application services: quitting ends the frame loop; only web addresses are opened.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "tests/support/SceneTestContext.h"

namespace {

struct UrlCase {
    const char* url;
    bool opens;
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrlTest, OnlyHttpAndHttpsAreOpened) {
    safar::testing::SceneTestContext ctx;
    std::string handed;
    // The opener stands in for the platform's and writes to a local of this test, so it must be
    // taken out again before the test returns.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        handed = url;
        return true;
    });
    EXPECT_EQ(engine::Application::OpenURL(GetParam().url), GetParam().opens);
    // A refused address must not reach the opener at all, so the text stays empty.
    EXPECT_EQ(handed, GetParam().opens ? GetParam().url : "");
    EXPECT_EQ(engine::Application::OpenedUrls().size(), GetParam().opens ? 1u : 0u);
    engine::Application::SetUrlOpener(nullptr);
}

// The scheme is matched in any letter case, a host must follow it, and a blank or line break
// refuses the whole address.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(UrlCase{"https://www.instagram.com/safar", true}, UrlCase{"HTTP://example.org", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://example.org/a b", false},
                      UrlCase{"https://example.org/\n--flag", false}, UrlCase{"", false}));

TEST(ApplicationTest, QuitEndsRunFramesAfterTheCurrentFrame) {
    safar::testing::SceneTestContext ctx;
    struct Quitter : engine::Behaviour {
        void OnUpdate() override { engine::Application::Quit(); }
    };
    ctx.Make().AddComponent<Quitter>();
    // Asks for ten frames, but the behaviour quits in its first update. That frame is still
    // finished and counted, so the result is 1, not 0.
    ctx.Engine().RunFrames(10);
    EXPECT_EQ(ctx.Engine().FramesRun(), 1u);
}

}  // namespace
