/*
 * Keeps a number as the text of a line edit; Value() parses that text at each call and no parsed
 * copy is stored. Gaining the focus rewrites the text in plain form and selects it, key presses
 * then edit or refuse, and losing the focus checks the range and either emits Exit or takes the
 * focus back. Without the focus, paintEvent draws PaintedText() and leaves text() untouched, so
 * thousands separators never enter the edited text through painting.
 */
#include "forms/NumEdit.h"

#include "platform/text/FormatFloat.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/SoundService.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTimer>

using platform::text::FormatFloat;

// 32767 is the length that MaxLength() reports as 0, no limit.
TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(32767);
}

void TNumEdit::SetAlignment(Qt::Alignment a) {
    setAlignment((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

// The value is read before the count changes and written back after it, since SetValue formats
// with m_decimals. The text is the only store, so decimals cut off here do not return when the
// count is raised again.
void TNumEdit::SetDecimals(int decimals) {
    const double v = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    SetValue(v);
}

void TNumEdit::SetShowSeparator(bool show) {
    m_showSeparator = show;
    update();
}

QString TNumEdit::plainText(double value) const {
    return platform::text::FloatToStrFixed(value, m_decimals);
}

// With a comma as separator, "-1.234,50" collects "01234,50" and gives -1234.5: the dot is skipped
// and the sign is applied at the end. The leading "0" makes ",5" read as 0.5 and an empty text as
// 0. A second separator is dropped, so "1,2,3" reads as 1.23.
double TNumEdit::Value() const {
    const QString t = text();
    // A text equal to the object's name is not a number, though digits in it would be read as one:
    // "NumEdit1" would give 1.
    if (!objectName().isEmpty() && t == objectName())
        return 0;
    const QChar sep = platform::text::decimalSeparator();
    QString s = QStringLiteral("0");
    bool point = false;
    for (QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) {
            s += c;
        } else if (c == sep && !point) {
            s += sep;
            point = true;
        }
    }
    double v = 0;
    if (!platform::text::TryStrToFloat(s, v))
        v = 0;
    // A lone "-" leaves s at "0", so it gives a plain 0 and not a negative zero.
    if (s != QStringLiteral("0") && t.startsWith(u'-'))
        v = -v;
    return v;
}

// No range check happens here; the limits are applied only when the focus leaves. With the focus
// in the box the new text is selected, so the next digit replaces it.
void TNumEdit::SetValue(double value) {
    setText(plainText(value));
    if (hasFocus())
        selectAll();
    update();
}

// Two decimals with separators give the mask ",0.00", and no decimals without separators give "0".
QString TNumEdit::PaintedText() const {
    QString mask = m_showSeparator ? QStringLiteral(",0") : QStringLiteral("0");
    if (m_decimals > 0)
        mask += u'.' + QString(m_decimals, u'0');
    return FormatFloat(mask, Value());
}

bool TNumEdit::allSelected() const {
    return hasSelectedText() && selectedText().size() == text().size();
}

void TNumEdit::refuse() {
    platform::ui::SoundService::Beep();
}

// Sorts the key into clipboard, Backspace, character or other, then settles it by the first rule
// that fits. Characters that pass are put in with insert() or setText() here; only Backspace, the
// clipboard keys and keys that do not type reach QLineEdit.
void TNumEdit::keyPressEvent(QKeyEvent* event) {
    const bool clipboard = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
                           event->matches(QKeySequence::Cut);
    const bool backspace = event->key() == Qt::Key_Backspace;
    const QString typed = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool character = !typed.isEmpty() && typed[0].isPrint() && !control;
    const int key = event->key();
    if (!clipboard && !backspace && !character) {
        // keys that do not type (arrows, Home, Delete, Enter, ...) work as usual, except
        // control combinations that would type a control character
        if (control && key >= Qt::Key_A && key <= Qt::Key_Z) {
            refuse();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QChar sep = platform::text::decimalSeparator();
    QChar c = character ? typed[0] : QChar();
    // Comma and dot both stand for the configured separator, whichever key the keyboard offers.
    if (c == u',' || c == u'.')
        c = sep;
    // isDigit() also accepts digits of other scripts, which Value() would skip.
    const bool digit = character && c.isDigit() && c.unicode() < 128;
    const bool minus = character && c == u'-';
    const bool separator = character && c == sep;
    if (character && !digit && !minus && !separator) {
        refuse();
        return;
    }
    const QString t = text();
    const bool negative = Value() < 0;
    if (!minus && negative && cursorPosition() == 0 && !hasSelectedText()) {
        refuse(); // nothing goes before the sign
        return;
    }
    if (separator && m_decimals == 0) {
        refuse();
        return;
    }

    // The minus flips the sign wherever the caret is: "12" with the caret at 1 becomes "-12" with
    // the caret at 2, and a second minus undoes it. A value of 0 is left as it is unless
    // everything is selected.
    if (minus) {
        if (allSelected()) {
            insert(QStringLiteral("-"));
            return;
        }
        const double v = Value();
        const int pos = cursorPosition();
        if (v > 0) {
            setText(u'-' + t);
            setCursorPosition(pos + 1);
        } else if (v < 0) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, pos - 1));
        }
        return;
    }

    // If there is a separator already, the caret just moves past it. Otherwise the text is split
    // at the caret, keeping at most m_decimals characters after it: "12345" with the caret at 2
    // and two decimals is cut to "1234" and becomes "12,34".
    if (separator && !allSelected()) {
        const qsizetype existing = t.indexOf(sep);
        if (existing >= 0) {
            setCursorPosition(int(existing) + 1);
            return;
        }
        const int pos = cursorPosition();
        setText(t.left(pos + m_decimals));
        // setText moves the caret to the end, so it is put back before the insertion.
        setCursorPosition(pos);
        insert(QString(sep));
        return;
    }

    if (digit) {
        // keep the count of decimals: a digit typed in a full decimal part pushes out the last one
        const qsizetype at = t.indexOf(sep);
        const int pos = cursorPosition();
        // In "1,25" with two decimals and the caret right after the comma, typing 9 first cuts the
        // text to "1,2" and then gives "1,92". At the very end there is no digit to push out, so
        // the key is refused.
        if (at >= 0 && pos > at && !hasSelectedText() && t.size() - at - 1 >= m_decimals) {
            if (pos < t.size()) {
                setText(t.left(t.size() - 1));
                setCursorPosition(pos);
            } else {
                refuse();
                return;
            }
        }
        insert(QString(c));
        return;
    }

    if (separator) { // everything selected: the separator replaces the text
        insert(QString(sep));
        return;
    }
    QLineEdit::keyPressEvent(event); // Backspace and the clipboard keys
}

// The base runs first, so that the selection made here is the one that stays. Only a focus gained
// by mouse arms m_selectOnClick, because only then does a press follow that would place the caret.
void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    setText(plainText(Value()));
    selectAll();
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_selectOnClick = false;
    const Qt::FocusReason reason = event->reason();
    // Other reasons, such as a popup opening or the window being deactivated, do not count as
    // leaving: no range check and no Exit.
    const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                         reason == Qt::OtherFocusReason;
    if (!leaving || !isVisible()) {
        update();
        return;
    }
    const double v = Value();
    const bool ranged = !(m_maxValue == 0 && m_minValue == 0);
    if (ranged && (v < m_minValue || v > m_maxValue)) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            refuse();
        // the focus comes back once the move that took it away has finished
        QPointer<TNumEdit> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->isVisible())
                return;
            self->setFocus(Qt::OtherFocusReason);
            self->selectAll();
        });
        // Returns before Exit, so its handlers do not run for a value out of range.
        return;
    }
    update();
    emit Exit();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    if (m_selectOnClick) {
        // the click that brought the focus selects everything instead of placing the caret
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

// While the first click is still held, a drag would replace the full selection with a partial one.
void TNumEdit::mouseMoveEvent(QMouseEvent* event) {
    if (m_selectOnClick) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

// The release ends the special first click; from the next press on the mouse works as usual.
void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (m_selectOnClick) {
        m_selectOnClick = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// With the focus the normal editor is painted. Without it the frame comes from the style and the
// formatted value is drawn by hand.
void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
    p.setClipRect(r);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(Alignment() | Qt::AlignVCenter), PaintedText());
}
