/*
 * Opens a V4L2 capture device through libv4l2, picks a format whose first plane is luminance, maps
 * the driver's buffers and streams them to a handler on a thread of its own. open() runs
 * configure() and then mapBuffers(); only a camera that passes both is returned, and otherwise its
 * destructor unmaps and closes what it holds. start() queues every buffer, turns streaming on and
 * runs capture(), which dequeues a filled buffer, hands the handler a view of its luminance and
 * queues the buffer again. The atomic streaming_ flag is shared by both threads: stop() clears it,
 * and the poll timeout bounds the join.
 */
#include "platform/scanner/V4l2Camera.h"

#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>

namespace scanner {
namespace {

// A request only: VIDIOC_REQBUFS may grant another count, and mapBuffers maps as many as it
// grants.
constexpr int kBufferCount = 4;
constexpr int kPollMillis = 200; // how soon the capture thread notices stop()

// Formats whose first plane is the luminance, best first. libv4l2 offers YUV420 for MJPEG cameras.
constexpr std::uint32_t kFormats[] = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_GREY, V4L2_PIX_FMT_YUV420};

// Retries a call interrupted by a signal; any other failure is returned with errno left for why().
int xioctl(int fd, unsigned long request, void* arg) {
    int result;
    do {
        result = v4l2_ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

// Must run right after the failing call, before anything else can change errno.
std::string why(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

V4l2Camera::Opened V4l2Camera::open(const std::string& devicePath) {
    // Non-blocking, so capture() waits in poll() with a timeout rather than inside DQBUF, and can
    // therefore notice stop().
    const int fd = v4l2_open(devicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing node counts as no camera, which openFirst passes over without reporting.
        if (errno == ENOENT || errno == ENODEV)
            return {nullptr, kNoCamera};
        // libv4l2 asks the device what it is while opening it; a file that is no video device refuses.
        if (errno == ENOTTY || errno == EINVAL)
            return {nullptr, kNotACamera};
        return {nullptr, why("the camera could not be opened")};
    }
    // Owned from here on, so any early return below unmaps the buffers and closes the device
    // through the destructor.
    std::unique_ptr<V4l2Camera> camera(new V4l2Camera(fd));
    std::string problem = camera->configure();
    if (problem.empty())
        problem = camera->mapBuffers();
    if (!problem.empty())
        return {nullptr, problem};
    return {std::move(camera), {}};
}

V4l2Camera::Opened V4l2Camera::openFirst() {
    // Video nodes that are not cameras (metadata, output) are passed over; a camera that exists but
    // cannot be used is reported rather than hidden behind "no camera".
    std::string problem = kNoCamera;
    for (int i = 0; i < 64; ++i) {
        Opened opened = open("/dev/video" + std::to_string(i));
        if (opened.camera)
            return opened;
        // Only the first real failure is kept; e.g. a busy video0 followed by a missing video1
        // answers video0's "could not be opened" message.
        if (problem == kNoCamera && opened.problem != kNoCamera && opened.problem != kNotACamera)
            problem = opened.problem;
    }
    return {nullptr, problem};
}

V4l2Camera::~V4l2Camera() {
    // Joins the capture thread before the buffers it reads are unmapped.
    stop();
    for (const Buffer& buffer : buffers_)
        v4l2_munmap(buffer.start, buffer.length);
    if (fd_ >= 0)
        v4l2_close(fd_);
}

std::string V4l2Camera::configure() {
    v4l2_capability caps{};
    if (xioctl(fd_, VIDIOC_QUERYCAP, &caps) == -1)
        return kNotACamera;
    const std::uint32_t deviceCaps =
        (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    if (!(deviceCaps & V4L2_CAP_VIDEO_CAPTURE) || !(deviceCaps & V4L2_CAP_STREAMING))
        return kNotACamera;
    for (std::uint32_t wanted : kFormats) {
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = kWantedWidth;
        format.fmt.pix.height = kWantedHeight;
        format.fmt.pix.pixelformat = wanted;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        // The driver may substitute another format, which rejects this attempt; the size it
        // settles on is accepted as given.
        if (xioctl(fd_, VIDIOC_S_FMT, &format) == -1 || format.fmt.pix.pixelformat != wanted)
            continue;
        width_ = static_cast<int>(format.fmt.pix.width);
        height_ = static_cast<int>(format.fmt.pix.height);
        pixelFormat_ = wanted;
        // The narrowest row that holds the luminance: 1280-wide YUYV needs 2560 bytes, grey or
        // YUV420 1280; a smaller reported bytesperline is raised to this.
        const int minimum = width_ * (wanted == V4L2_PIX_FMT_YUYV ? 2 : 1);
        bytesPerLine_ = std::max(static_cast<int>(format.fmt.pix.bytesperline), minimum);
        return {};
    }
    return "the camera offers no picture format that can be read";
}

std::string V4l2Camera::mapBuffers() {
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (xioctl(fd_, VIDIOC_REQBUFS, &request) == -1 || request.count == 0)
        return why("the camera gave no frame buffers");
    for (std::uint32_t i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (xioctl(fd_, VIDIOC_QUERYBUF, &buffer) == -1)
            return why("the camera's frame buffers could not be read");
        // Mapped shared at the driver's offset, so frames are read straight from the driver's
        // memory.
        void* start =
            v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
        if (start == MAP_FAILED)
            return why("the camera's frame buffers could not be mapped");
        // Buffers mapped before a failure stay in buffers_ for the destructor to unmap.
        buffers_.push_back({start, buffer.length});
    }
    return {};
}

bool V4l2Camera::start(FrameHandler handler, std::string* problem) {
    if (streaming_)
        return true;
    // Every buffer is queued before STREAMON, so the driver has somewhere to write the first
    // frames.
    for (std::uint32_t i = 0; i < buffers_.size(); ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (xioctl(fd_, VIDIOC_QBUF, &buffer) == -1) {
            if (problem)
                *problem = why("the camera refused its frame buffers");
            return false;
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (xioctl(fd_, VIDIOC_STREAMON, &type) == -1) {
        if (problem)
            *problem = why("the camera did not start");
        return false;
    }
    // The handler and the flag are set before the thread starts, because capture() reads both on
    // its first pass.
    handler_ = std::move(handler);
    streaming_ = true;
    thread_ = std::thread([this] { capture(); });
    return true;
}

void V4l2Camera::stop() {
    // exchange lets only one call tear down, so the destructor's stop() after an explicit stop()
    // does nothing.
    if (!streaming_.exchange(false))
        return;
    thread_.join();
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // STREAMOFF comes after the join, so no dequeue runs while the stream is being turned off.
    xioctl(fd_, VIDIOC_STREAMOFF, &type);
}

Frame V4l2Camera::frameOf(const Buffer& buffer) const {
    const int pixelStride = pixelFormat_ == V4L2_PIX_FMT_YUYV ? 2 : 1;
    // A buffer shorter than every row at full stride yields an empty, invalid Frame, which
    // capture() skips.
    const auto needed = static_cast<std::size_t>(bytesPerLine_) * static_cast<std::size_t>(height_);
    if (buffer.length < needed)
        return {};
    return {static_cast<const std::uint8_t*>(buffer.start), width_, height_, bytesPerLine_, pixelStride};
}

void V4l2Camera::capture() {
    while (streaming_) {
        pollfd waitFor{fd_, POLLIN, 0};
        // 0 means timeout and -1 a failure such as EINTR; either way the loop checks streaming_
        // again.
        const int ready = ::poll(&waitFor, 1, kPollMillis);
        if (ready <= 0)
            continue;
        if (waitFor.revents & (POLLERR | POLLHUP | POLLNVAL))
            return; // the camera is gone; frames simply stop coming
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd_, VIDIOC_DQBUF, &buffer) == -1)
            continue;
        // A buffer with an unknown index or one the driver marked as bad is not handed on, but is
        // still requeued below.
        if (buffer.index < buffers_.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR)) {
            const Frame frame = frameOf(buffers_[buffer.index]);
            if (frame.isValid())
                handler_(frame);
        }
        // Requeued once the handler has returned, so the driver keeps every buffer to fill; this
        // is why a Frame is valid only during the call.
        xioctl(fd_, VIDIOC_QBUF, &buffer);
    }
}

} // namespace scanner
