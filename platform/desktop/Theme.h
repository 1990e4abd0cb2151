#pragma once
// The front end's look in one place: colours, type sizes, spacing and the style sheet that the
// phone window applies to everything inside it. Widgets pick their look by the dynamic property
// "ftStyle" (the storyboard's style hint), so a widget from elsewhere (the scanner) can reuse it.

#include <QColor>
#include <QString>

#include <string>

namespace desktop {

class Theme {
public:
    static constexpr int kWindowWidth = 390;
    static constexpr int kWindowHeight = 844;
    static constexpr int kSideMargin = 24;
    static constexpr int kDefaultPickerRowHeight = 50;

    enum class Colour { Accent, AccentDark, AccentTint, Text, MutedText, Line, ScrollHandle, Dim };
    static QColor colour(Colour role);

    // The property that carries a widget's style hint, and the style sheet that reads it.
    static constexpr const char* kStyleProperty = "ftStyle";
    static QString styleSheet();

    // A button's title as a push button shows it: every '&' literal, none a shortcut mark.
    static QString buttonText(const std::string& title);

    // The vertical gap above a view of this style when it follows another view.
    static int spaceBefore(const QString& style);
};

} // namespace desktop
