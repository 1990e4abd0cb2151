/*
 * Checks that V4l2Camera::open and openFirst report failure as a null camera plus a problem
 * constant. A path that does not exist is told apart from a device that exists but is not a
 * camera. The openFirst case runs only on machines with no /dev/video nodes.
 */
#include "platform/scanner/V4l2Camera.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

bool anyVideoDevice() {
    // rfind at position 0 is a prefix test, so video0, video1 and the like all count.
    for (const auto& entry : std::filesystem::directory_iterator("/dev"))
        if (entry.path().filename().string().rfind("video", 0) == 0)
            return true;
    return false;
}

TEST(V4l2Camera, AMissingDeviceIsNoCamera) {
    const auto opened = scanner::V4l2Camera::open("/dev/video-none-such");
    EXPECT_EQ(opened.camera, nullptr);
    EXPECT_EQ(opened.problem, scanner::V4l2Camera::kNoCamera);
}

TEST(V4l2Camera, ADeviceThatIsNotACameraIsRefusedInPlainWords) {
    // /dev/null exists and opens, so the failure must come from it not being a video device.
    const auto opened = scanner::V4l2Camera::open("/dev/null");
    EXPECT_EQ(opened.camera, nullptr);
    EXPECT_EQ(opened.problem, scanner::V4l2Camera::kNotACamera);
}

TEST(V4l2Camera, TheFirstCameraIsNoCameraOnAMachineWithoutVideoDevices) {
    if (anyVideoDevice())
        GTEST_SKIP() << "this machine has video devices";
    const auto opened = scanner::V4l2Camera::openFirst();
    EXPECT_EQ(opened.camera, nullptr);
    EXPECT_EQ(opened.problem, scanner::V4l2Camera::kNoCamera);
}

} // namespace
