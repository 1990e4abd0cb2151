/*
 * Aborts with the entry point's name on standard error when called from a thread other than the
 * one MainQueue is bound to. In unchecked builds it returns at once.
 */
#include "platform/ui/MainThreadCheck.h"

#include "platform/ui/MainQueue.h"

#include <cstdio>
#include <cstdlib>

namespace ui {

void assertMainThread([[maybe_unused]] const char* entryPoint) {
#if !defined(NDEBUG) || defined(FERNTALLY_THREAD_CHECKS)
    if (MainQueue::isMainThread())
        return;
    std::fprintf(stderr, "ui::%s called off the main thread\n", entryPoint);
    std::abort();
#endif
}

} // namespace ui
