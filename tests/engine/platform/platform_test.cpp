/*
 * Checks the process-wide state behind Platform: the back key, the device values and the hook that
 * sends the app to the background. A back key press lasts from NotifyBackKey until EndFrame, and
 * reading it does not use it up. SetValues replaces the device values and returns those it
 * replaced. Since this state outlives a single test, the fixtures reset it before or after each
 * one.
 */
#include "engine/platform/platform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class BackKeyTest : public ::testing::Test {
  protected:
    // Ends whatever frame an earlier test left open, so that its key press is not seen here.
    void SetUp() override { Platform::EndFrame(); }
    // Runs one frame's updates and tells whether they saw the back key.
    static bool Frame() {
        // Read before EndFrame, which clears the press.
        const bool seen = Platform::IsBackButton();
        Platform::EndFrame();
        return seen;
    }
};

TEST_F(BackKeyTest, IsSeenInTheFrameItWentDownAndInNoLaterOne) {
    Platform::NotifyBackKey();
    Platform::NotifyBackKey();  // a second key-down in the same frame is the same press
    EXPECT_TRUE(Platform::IsBackButton());
    EXPECT_TRUE(Platform::IsBackButton());  // every screen of the frame may ask
    Platform::EndFrame();
    EXPECT_FALSE(Platform::IsBackButton());
    EXPECT_FALSE(Frame());
}

TEST_F(BackKeyTest, PressesInTwoFramesAreSeenInBoth) {
    Platform::NotifyBackKey();
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    Platform::NotifyBackKey();
    EXPECT_TRUE(Frame());
}

TEST_F(BackKeyTest, NoKeyNoFrameSeesIt) {
    EXPECT_FALSE(Frame());
}

class PlatformValuesTest : public ::testing::Test {
  protected:
    // Goes back to the system's values whatever the test has set, even if it stopped halfway.
    void TearDown() override { Platform::SetValues(Platform::SystemValues()); }
};

TEST_F(PlatformValuesTest, TheDesktopIsNeitherAndroidNorTheEditorAndNamesItself) {
    EXPECT_FALSE(Platform::IsAndroid());
    EXPECT_FALSE(Platform::IsEditor());
    EXPECT_FALSE(Platform::DeviceName().empty());
    EXPECT_FALSE(Platform::DeviceModel().empty());
    EXPECT_FALSE(Platform::AppVersion().empty());
}

TEST_F(PlatformValuesTest, ReplacedValuesAreReportedAndCanBePutBack) {
    PlatformValues phone{.deviceName = "Pixel",
                         .deviceModel = "G-7",
                         .reachability = NetworkReachability::viaCarrierData,
                         .appVersion = "1.4.2",
                         .isAndroid = true,
                         .isEditor = false};
    const PlatformValues before = Platform::SetValues(phone);
    EXPECT_EQ(Platform::DeviceName(), "Pixel");
    EXPECT_EQ(Platform::DeviceModel(), "G-7");
    EXPECT_EQ(Platform::Reachability(), NetworkReachability::viaCarrierData);
    EXPECT_EQ(Platform::AppVersion(), "1.4.2");
    EXPECT_TRUE(Platform::IsAndroid());
    // SetValues hands back what was in force, here the phone's values with each field unchanged,
    // while the same call restores the earlier ones.
    EXPECT_EQ(Platform::SetValues(before), phone);
    EXPECT_EQ(Platform::Values(), Platform::SystemValues());
}

TEST_F(PlatformValuesTest, ReachabilityCanBeForcedOff) {
    // Starts from the system's values so that reachability is the one field that differs.
    PlatformValues offline = Platform::SystemValues();
    offline.reachability = NetworkReachability::notReachable;
    Platform::SetValues(offline);
    EXPECT_EQ(Platform::Reachability(), NetworkReachability::notReachable);
}

TEST(SendToBackgroundTest, RunsTheInstalledHookAndOnlyLogsWithoutOne) {
    int sent = 0;
    Platform::SetSendToBackgroundHook([&] { ++sent; });
    Platform::SendAppToBackground();
    EXPECT_EQ(sent, 1);

    // Created after the first call, so the single line expected below can come only from the call
    // without a hook.
    LogCapture log;
    // An empty function removes the hook. This also drops the lambda, which refers to the local
    // variable sent and must not be called after the test ends.
    Platform::SetSendToBackgroundHook({});
    Platform::SendAppToBackground();
    EXPECT_EQ(sent, 1);
    EXPECT_THAT(log.Lines(LogLevel::info), ElementsAre(HasSubstr("background")));
}

}  // namespace
}  // namespace engine
