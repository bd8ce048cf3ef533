#include "platform/ui/StationKeyLog.h"

#include "platform/core/StationLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace platform::ui {

void StationKeyLog::install() {
    qApp->installEventFilter(this);
}

namespace {

QString windowName(const QWidget* window) {
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// A button by its name; a nameless one (a message window's) by its caption, quoted.
QString buttonName(const QAbstractButton* button) {
    if (!button->objectName().isEmpty())
        return button->objectName();
    QString caption = button->text();
    caption.remove(u'&');
    caption.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + caption + u'"';
}

} // namespace

void StationKeyLog::logWindow(QObject* watched, bool shown) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || window->windowType() == Qt::ToolTip ||
        window->windowType() == Qt::Popup)
        return;
    const QString name = windowName(window);
    if (!shown) {
        auto* dialog = qobject_cast<QDialog*>(window);
        qCInfo(lcScreens).noquote() << "closed" << name << "result" << (dialog ? dialog->result() : 0);
        return;
    }
    // What the window says: its visible labels, top to bottom (a message window's text).
    QList<QLabel*> labels = window->findChildren<QLabel*>();
    std::stable_sort(labels.begin(), labels.end(), [window](QLabel* a, QLabel* b) {
        return a->mapTo(window, QPoint()).y() < b->mapTo(window, QPoint()).y();
    });
    QStringList texts;
    for (QLabel* label : labels)
        if (label->isVisibleTo(window) && !label->text().trimmed().isEmpty())
            texts << label->text().trimmed();
    qCInfo(lcScreens).noquote() << "window" << name << u'[' + window->windowTitle() + u']'
                                << texts.join(QStringLiteral(" | "));
}

bool StationKeyLog::eventFilter(QObject* watched, QEvent* event) {
    if (!lcScreens().isInfoEnabled())
        return false;
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        logWindow(watched, event->type() == QEvent::Show);
        // A window's own key preview, installed when it was built, would see its keys first
        // and take the function keys before the log did: the log goes back in front of it.
        auto* shown = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && shown && shown->isWindow())
            QTimer::singleShot(0, this, [this] {
                qApp->removeEventFilter(this);
                qApp->installEventFilter(this);
            });
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        logClick(watched, static_cast<QMouseEvent*>(event));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A modifier alone is part of the next key's name (Ctrl+F3), not a key of its own.
    switch (key->key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // A key the focused control ignores travels up to its parents: log it once.
    const bool propagated =
        event == m_last && m_lastWidget && widget != m_lastWidget && widget->isAncestorOf(m_lastWidget);
    m_last = event;
    m_lastWidget = widget;
    if (propagated)
        return false;
    // A character typed is logged as the character (its case kept, so a replay types the same
    // text); any other key by its name.
    const QString text = key->text();
    const bool character = text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    QString name =
        character ? text : QKeySequence(key->keyCombination()).toString(QKeySequence::PortableText);
    const auto hidden = [](QWidget* w) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        return edit && edit->echoMode() != QLineEdit::Normal;
    };
    // A key sent to the window rather than its control still lands in the focused field.
    if (hidden(widget) || hidden(widget->window()->focusWidget()) || hidden(QApplication::focusWidget()))
        name = QStringLiteral("(hidden)");
    else if (name.isEmpty())
        name = key->text().toHtmlEscaped();
    qCInfo(lcScreens).noquote() << "key" << name << "in"
                                << widget->window()->objectName() + u'.' + widget->objectName();
    return false;
}

// A button released under the pointer is a click the button acts on; logged with its window so
// that a replay can find the same button again.
void StationKeyLog::logClick(QObject* watched, const QMouseEvent* mouse) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || mouse->button() != Qt::LeftButton || !button->isEnabled() ||
        !button->rect().contains(mouse->position().toPoint()))
        return;
    qCInfo(lcScreens).noquote() << "click" << windowName(button->window()) + u'.' + buttonName(button);
}

} // namespace platform::ui
