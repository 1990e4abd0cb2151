/*
 * Replaces QLabel's own wrapping with a QTextLayout pass. laidOutText turns line breaks into the
 * separators the layout honours, and layOut fills lines of a given width and measures them.
 * heightForWidth, sizeHint and paintEvent each run that pass afresh, so the measured text and the
 * painted text break in the same places.
 */
#include "platform/desktop/WrapLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace desktop {

WrapLabel::WrapLabel(QWidget* parent) : QLabel(parent) {
    // Plain text keeps values that look like markup from being read as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QString WrapLabel::laidOutText() const {
    // QTextLayout breaks a line only at QChar::LineSeparator, and would run the lines of a value with
    // other line breaks into one.
    QString text = this->text();
    // CR LF is replaced first; replacing its CR alone would leave the LF to make a second, empty
    // line.
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return text;
}

int WrapLabel::layOut(QTextLayout& layout, int width) const {
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setFont(font());
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Never shorter than one line of the font, so an empty text keeps its height.
    return qMax(static_cast<int>(std::ceil(height)), fontMetrics().height());
}

int WrapLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    QTextLayout layout(laidOutText());
    // The width is kept at least 1, so margins wider than the widget give one-pixel lines rather
    // than a zero or negative width.
    return layOut(layout, qMax(1, width - margins.left() - margins.right())) + margins.top() +
           margins.bottom();
}

QSize WrapLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // As wide as its widest line.
    int widest = 0;
    for (const QString& line : laidOutText().split(QChar(QChar::LineSeparator)))
        widest = qMax(widest, fontMetrics().horizontalAdvance(line));
    const int natural = widest + margins.left() + margins.right();
    // The height is measured at that natural width, where normally only the text's own line breaks
    // end lines.
    return {natural, heightForWidth(natural)};
}

QSize WrapLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    // One average character wide, so a layout can shrink the label almost to nothing and let it
    // wrap.
    return {fontMetrics().averageCharWidth() + margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

void WrapLabel::paintEvent(QPaintEvent*) {
    const QRect area = contentsRect();
    QTextLayout layout(laidOutText());
    const int height = layOut(layout, area.width());
    int top = area.top();
    // The alignment is applied by hand because the layout is drawn directly; top alignment, the
    // default, leaves top where it is.
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - height;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

} // namespace desktop
