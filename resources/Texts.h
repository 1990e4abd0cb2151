#pragma once
// Every fixed text and identifier that the app shows or compares, by role, in one place.

#include <string_view>

namespace texts {

// The app's name, the title of its window.
inline constexpr std::string_view kAppName = "Ferntally";

// Shared by several screens. The error title heads notices that report no fault of the app's as
// well as failures: a missing choice, a refused operator, an unknown position, a service's answer.
inline constexpr std::string_view kErrorTitle = "Note";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kNothingScannedMessage = "No barcode was read. Please scan again.";
inline constexpr std::string_view kNothingScannedTitle = "Scan";
inline constexpr std::string_view kLookupProgress = "Checking the code…";
inline constexpr std::string_view kSaveProgress = "Saving your clocking…";
inline constexpr std::string_view kSaveSuccessTitle = "Clocking saved";
// A save whose answer was lost or unreadable: it may or may not have been recorded.
inline constexpr std::string_view kSaveUnknownTitle = "Clocking not confirmed";
inline constexpr std::string_view kSaveUnknownMessage =
    "No clear answer came from the clocking service, so this clocking may or may not have been saved. "
    "Scan the account and your badge again to see your current clocking before you clock again.";
inline constexpr std::string_view kNoKey = "ConfirmNo"; // localisation keys of the Yes/No buttons
inline constexpr std::string_view kYesKey = "ConfirmYes";
inline constexpr std::string_view kOperatorSeparator = " - ";
inline constexpr std::string_view kUnreadableAnswer =
    "The clocking service sent an answer that could not be read.";

// Scanner overlay, the same on both scanning screens.
inline constexpr std::string_view kScannerTopText = "Hold the barcode inside the frame";
inline constexpr std::string_view kScannerBottomText = "It is read as soon as it is sharp";

// Home screen.
inline constexpr std::string_view kNoPositionMessage =
    "The position of this device is not known. The account is looked up without it.";
inline constexpr std::string_view kNoCodesMessage = "This account has no clocking codes.";

// Operator screen.
inline constexpr std::string_view kConfirmationTitle = "Is this you?";
inline constexpr std::string_view kOperatorRejectedMessage = "This operator may not clock in or out.";
inline constexpr std::string_view kFetchProgress = "Fetching your clocking…";
inline constexpr std::string_view kFetchFailedMessage =
    "Your current clocking could not be fetched. Please scan again.";

// Clock-in screen.
inline constexpr std::string_view kPlaceholderRow = "Choose a clocking code";
inline constexpr std::string_view kNoCodeChosenMessage = "Please choose a clocking code first.";

// Clock-out screen.
inline constexpr std::string_view kClockOutTitle = "Clock out";
inline constexpr std::string_view kClockOutLeadIn = "Clock out ";
inline constexpr std::string_view kClockOutClosing = " now?";

} // namespace texts

namespace ids {
// Storyboard identifiers of the four scenes.
inline constexpr std::string_view kHomeScreen = "HomeScreen";
inline constexpr std::string_view kOperatorScreen = "OperatorScreen";
inline constexpr std::string_view kClockInScreen = "ClockInScreen";
inline constexpr std::string_view kClockOutScreen = "ClockOutScreen";
} // namespace ids
