#pragma once
// The check at the top of every main-thread-only entry point of the ui layer (alerts, dialogs,
// pushes, label and picker changes). Called from any other thread than the one MainQueue is bound
// to, it names the entry point on standard error and aborts there, so a step that reaches the ui
// from a worker fails where it happened instead of racing the main thread. Checked in debug builds
// and in builds with FERNTALLY_THREAD_CHECKS (on wherever the tests are built); elsewhere it returns.

namespace ui {

// Any thread. `entryPoint` names the function for the message, e.g. "Label::setText".
void assertMainThread(const char* entryPoint);

} // namespace ui
