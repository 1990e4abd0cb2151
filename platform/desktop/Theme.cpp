#include "platform/desktop/Theme.h"

namespace desktop {

QColor Theme::accent() {
    return QColor(0x1f, 0x6b, 0x45);
}
QColor Theme::accentPressed() {
    return QColor(0x15, 0x4f, 0x33);
}
QColor Theme::background() {
    return QColor(0xff, 0xff, 0xff);
}
QColor Theme::text() {
    return QColor(0x1c, 0x24, 0x20);
}
QColor Theme::mutedText() {
    return QColor(0x5f, 0x6b, 0x66);
}
QColor Theme::line() {
    return QColor(0xdd, 0xe3, 0xe0);
}
QColor Theme::dim() {
    return QColor(0x10, 0x18, 0x14, 0x73);
}

QString Theme::styleSheet() {
    return QStringLiteral(R"(
#phoneWindow, #screenPage { background: #ffffff; }
QLabel { color: #1c2420; font-size: 17px; }
QLabel[ftStyle="title"] { font-size: 28px; font-weight: 700; }
QLabel[ftStyle="subtitle"] { color: #5f6b66; font-size: 17px; }
QLabel[ftStyle="caption"] { color: #6f7b75; font-size: 13px; font-weight: 600; }
QLabel[ftStyle="value"] { font-size: 22px; font-weight: 600; }
QLabel[ftStyle="alertTitle"] { font-size: 19px; font-weight: 700; }
QTextEdit[ftStyle="alertMessage"] { font-size: 16px; color: #2e3833; background: transparent; border: none; }
QLabel[ftStyle="loadingText"] { font-size: 16px; font-weight: 600; }
QPushButton {
    min-height: 56px; max-height: 56px; padding: 0 16px; border-radius: 12px;
    font-size: 18px; font-weight: 600; outline: none;
    color: #ffffff; background: #1f6b45; border: 2px solid #1f6b45;
}
QPushButton:pressed { background: #154f33; border-color: #154f33; }
QPushButton:focus { border-color: #0b3320; }
QPushButton:disabled { background: #9db8a9; border-color: #9db8a9; }
QPushButton[ftStyle="secondary"] { color: #1f6b45; background: #ffffff; }
QPushButton[ftStyle="secondary"]:pressed { background: #e4f2e9; }
QPushButton[ftStyle="secondary"]:focus { border-color: #154f33; }
QListWidget {
    border: 1px solid #dde3e0; border-radius: 12px; background: #ffffff;
    font-size: 18px; outline: none; padding: 4px;
}
QListWidget::item { color: #1c2420; padding: 0 14px; border-radius: 8px; }
QListWidget::item:selected { color: #1f6b45; background: #e4f2e9; }
QListWidget::item:hover:!selected { background: #f4f7f5; }
#alertCard, #loadingCard { background: #ffffff; border-radius: 16px; }
QScrollArea, #scrollContent { background: transparent; border: none; }
)");
}

QString Theme::buttonText(const std::string& title) {
    return QString::fromStdString(title).replace(QLatin1Char('&'), QLatin1String("&&"));
}

int Theme::spaceBefore(const QString& style) {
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
