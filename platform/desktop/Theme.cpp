/*
 * Holds the palette as one table of hex strings and builds the style sheet from a template whose
 * @-names are swapped for those strings, so a colour change edits one entry. Widgets choose their
 * rules through the ftStyle property that ScreenView sets. buttonText and spaceBefore supply the
 * button text and vertical gaps that go with the same look.
 */
#include "platform/desktop/Theme.h"

#include <utility>

namespace desktop {
namespace {

// Each colour once: the painted widgets and the style sheet both read it from here.
constexpr std::pair<Theme::Colour, const char*> kColours[] = {
    {Theme::Colour::Accent, "#1f6b45"},       {Theme::Colour::AccentDark, "#154f33"},
    {Theme::Colour::AccentTint, "#e4f2e9"},   {Theme::Colour::Text, "#1c2420"},
    {Theme::Colour::MutedText, "#5f6b66"},    {Theme::Colour::Line, "#dde3e0"},
    {Theme::Colour::ScrollHandle, "#b9c3be"}, {Theme::Colour::Dim, "#73101814"},
};

// A linear search over the table; a role missing from it gets a fixed fallback value rather than
// no text, so QColor has something to parse.
const char* hex(Theme::Colour role) {
    for (const auto& [entry, value] : kColours)
        if (entry == role)
            return value;
    return "#000000";
}

// Buttons are at least 56 px high (content plus border) so a thumb finds them.
constexpr const char* kStyleSheet = R"(
#phoneWindow, #screenPage { background: #ffffff; }
QLabel { color: @text; font-size: 17px; }
QLabel[ftStyle="title"] { font-size: 28px; font-weight: 700; }
QLabel[ftStyle="subtitle"] { color: @muted; font-size: 17px; }
QLabel[ftStyle="caption"] { color: @muted; font-size: 13px; font-weight: 600; }
QLabel[ftStyle="value"] { font-size: 22px; font-weight: 600; }
QLabel[ftStyle="alertTitle"] { font-size: 19px; font-weight: 700; }
QTextEdit[ftStyle="alertMessage"] { font-size: 16px; color: @text; background: transparent; border: none; }
QLabel[ftStyle="loadingText"] { font-size: 16px; font-weight: 600; }
QPushButton {
    min-height: 52px; max-height: 52px; padding: 0 16px; border-radius: 12px;
    font-size: 18px; font-weight: 600; outline: none;
    color: #ffffff; background: @accent; border: 2px solid @accent;
}
QPushButton:pressed { background: @accentDark; border-color: @accentDark; }
QPushButton:focus { border-color: @text; }
QPushButton[ftStyle="secondary"] { color: @accent; background: #ffffff; }
QPushButton[ftStyle="secondary"]:pressed { background: @tint; }
QListWidget {
    border: 1px solid @line; border-radius: 12px; background: #ffffff;
    font-size: 18px; outline: none; padding: 4px;
}
QListWidget::item { color: @text; padding: 0 14px; border-radius: 8px; }
QListWidget::item:selected { color: @accent; background: @tint; }
#alertCard, #loadingCard { background: #ffffff; border-radius: 16px; }
QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { width: 6px; background: transparent; margin: 2px 0; }
QScrollBar::handle:vertical { background: @handle; border-radius: 3px; min-height: 32px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)";

} // namespace

QColor Theme::colour(Colour role) {
    // Parsed on every call; nothing is cached.
    return QColor(QLatin1String(hex(role)));
}

QString Theme::styleSheet() {
    return QString::fromLatin1(kStyleSheet)
        .replace(QLatin1String("@accentDark"), QLatin1String(hex(Colour::AccentDark)))
        .replace(QLatin1String("@accent"), QLatin1String(hex(Colour::Accent)))
        .replace(QLatin1String("@tint"), QLatin1String(hex(Colour::AccentTint)))
        .replace(QLatin1String("@text"), QLatin1String(hex(Colour::Text)))
        .replace(QLatin1String("@muted"), QLatin1String(hex(Colour::MutedText)))
        .replace(QLatin1String("@line"), QLatin1String(hex(Colour::Line)))
        .replace(QLatin1String("@handle"), QLatin1String(hex(Colour::ScrollHandle)));
}

QString Theme::buttonText(const std::string& title) {
    // A push button reads a single '&' as a shortcut marker and hides it, so each one is doubled:
    // "Save & Exit" becomes "Save && Exit" and shows one ampersand.
    return QString::fromStdString(title).replace(QLatin1Char('&'), QLatin1String("&&"));
}

int Theme::spaceBefore(const QString& style) {
    // Pixel gaps by style hint: a subtitle gets 8, a caption 22, a value only 2 and a picker 8,
    // while any other hint, an empty one included, gets 12.
    if (style == QLatin1String("subtitle"))
        return 8;
    if (style == QLatin1String("caption"))
        return 22;
    if (style == QLatin1String("value"))
        return 2;
    if (style == QLatin1String("picker"))
        return 8;
    return 12;
}

} // namespace desktop
