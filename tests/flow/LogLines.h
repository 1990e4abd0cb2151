/*
 * Builds the exact event-log entries the flow tests compare against, spelling each one from the
 * same texts the screens use. An alert entry joins its title, message and button titles with " |
 * ".
 */
#pragma once
// The event log's lines for what the screens show, built from the app's own texts.

#include "platform/ui/Dialogs.h"
#include "resources/Texts.h"

#include <string>
#include <string_view>

namespace flow {

// Copies a view into an owned string, because std::string_view cannot be joined with operator+.
inline std::string s(std::string_view text) {
    return std::string(text);
}

inline std::string alertShown(std::string_view title, std::string_view message,
                              std::string_view buttons = texts::kOk) {
    return "alert shown: " + s(title) + " | " + s(message) + " | " + s(buttons);
}
inline std::string errorAlert(std::string_view message) {
    return alertShown(texts::kErrorTitle, message);
}
inline std::string loadingShown(std::string_view text) {
    return "loading shown: " + s(text);
}
inline const std::string kLoadingHidden = "loading hidden";
inline std::string pushed(std::string_view screen) {
    return "screen pushed: " + s(screen) + " | animated";
}
inline const std::string kBarHidden = "navigation bar hidden: animated";
inline const std::string kScannerShown =
    "scanner shown: " + s(texts::kScannerTopText) + " | " + s(texts::kScannerBottomText);
inline const std::string kScannerClosedWithResult = "scanner closed: result";
inline const std::string kScannerClosedWithNothing = "scanner closed: nothing";
inline const std::string kNothingScanned =
    alertShown(texts::kNothingScannedTitle, texts::kNothingScannedMessage, ui::Dialogs::kDefaultButtonTitle);
// A confirmation question lists its buttons as the single string "No, Yes" rather than the default
// OK text.
inline std::string question(std::string_view title, std::string_view message) {
    return alertShown(title, message, "No, Yes");
}

} // namespace flow
