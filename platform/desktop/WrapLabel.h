#pragma once
// A plain-text label that wraps at word boundaries and, where a single word is wider than its line,
// anywhere inside that word. So no text, however long its words, makes the label ask for more width
// than its layout gives it: the label grows downwards instead. A line break in the text (LF, CR LF
// or CR) starts a new line; the text the label holds stays as it was given. GUI thread only.

#include <QLabel>

class QTextLayout;

namespace desktop {

class WrapLabel : public QLabel {
public:
    explicit WrapLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text as it is laid out: its line breaks as the line separators that the layout breaks at.
    QString laidOutText() const;
    // Lays the text out in lines of `width` pixels and answers the height of all of them.
    int layOut(QTextLayout& layout, int width) const;
};

} // namespace desktop
