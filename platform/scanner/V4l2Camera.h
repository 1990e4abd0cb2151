#pragma once
// A camera as a source of luminance frames, through V4L2 (by way of libv4l2, which turns the frames
// of a camera that offers only MJPEG into a format whose luminance can be read). It asks for 1280x720
// where the camera offers it, since 1D codes need the pixels, and for YUYV or grey frames; the frame
// handed on is the luminance plane, read in place (YUYV with a pixel stride of 2).
//
// open() never throws: a missing or unusable device is reported as a problem in plain words.
// Frames are handed over on the camera's own capture thread; stop() and the destructor join it.

#include "platform/scanner/Frame.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace scanner {

class V4l2Camera {
public:
    // Capture thread. The frame is valid only during the call.
    using FrameHandler = std::function<void(const Frame& frame)>;

    struct Opened {
        std::unique_ptr<V4l2Camera> camera; // null when it could not be opened
        std::string problem;                // why not, in plain words
    };

    static constexpr int kWantedWidth = 1280;
    static constexpr int kWantedHeight = 720;
    static constexpr const char* kNoCamera = "no camera";
    static constexpr const char* kNotACamera = "not a camera";

    // Any thread. Opens and configures one device, e.g. "/dev/video0".
    static Opened open(const std::string& devicePath);
    // Any thread. The first of /dev/video0 to /dev/video63 that captures video; "no camera" if none.
    static Opened openFirst();

    ~V4l2Camera();
    V4l2Camera(const V4l2Camera&) = delete;
    V4l2Camera& operator=(const V4l2Camera&) = delete;

    // Starts streaming; frames reach the handler until stop(). Answers false, with the problem, when
    // the camera refuses to stream.
    bool start(FrameHandler handler, std::string* problem = nullptr);
    void stop();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Buffer {
        void* start = nullptr;
        std::size_t length = 0;
    };

    explicit V4l2Camera(int fd) : fd_(fd) {}
    std::string configure();
    std::string mapBuffers();
    void capture(); // the capture thread
    Frame frameOf(const Buffer& buffer) const;

    int fd_ = -1;
    int width_ = 0;
    int height_ = 0;
    int bytesPerLine_ = 0;
    std::uint32_t pixelFormat_ = 0;
    std::vector<Buffer> buffers_;
    FrameHandler handler_;
    std::atomic<bool> streaming_{false};
    std::thread thread_;
};

} // namespace scanner
