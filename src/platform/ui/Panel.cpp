/*
 * Draws a panel's caption centred and word-wrapped, with its line breaks normalised at each paint.
 */
#include "platform/ui/Panel.h"

#include <QPainter>

namespace platform::ui {

QString ToDisplayLines(const QString& text) {
    // CR LF must go first: replacing lone CR before it would turn "A\r\nB" into A, a blank line
    // and B.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace platform::ui

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_caption.trimmed().isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().windowText().color());
    p.drawText(contentsRect().adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap,
               platform::ui::ToDisplayLines(m_caption));
}
