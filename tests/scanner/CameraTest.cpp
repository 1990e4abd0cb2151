#include "platform/scanner/V4l2Camera.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

bool anyVideoDevice() {
    for (const auto& entry : std::filesystem::directory_iterator("/dev"))
        if (entry.path().filename().string().rfind("video", 0) == 0)
            return true;
    return false;
}

TEST(V4l2Camera, a_missing_device_is_no_camera) {
    const auto opened = scanner::V4l2Camera::open("/dev/video-none-such");
    EXPECT_EQ(opened.camera, nullptr);
    EXPECT_EQ(opened.problem, scanner::V4l2Camera::kNoCamera);
}

TEST(V4l2Camera, a_device_that_is_not_a_camera_is_refused_in_plain_words) {
    const auto opened = scanner::V4l2Camera::open("/dev/null");
    EXPECT_EQ(opened.camera, nullptr);
    EXPECT_EQ(opened.problem, scanner::V4l2Camera::kNotACamera);
}

TEST(V4l2Camera, the_first_camera_is_no_camera_on_a_machine_without_video_devices) {
    if (anyVideoDevice())
        GTEST_SKIP() << "this machine has video devices";
    const auto opened = scanner::V4l2Camera::openFirst();
    EXPECT_EQ(opened.camera, nullptr);
    EXPECT_EQ(opened.problem, scanner::V4l2Camera::kNoCamera);
}

} // namespace
