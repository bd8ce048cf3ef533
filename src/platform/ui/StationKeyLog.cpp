#include "platform/ui/StationKeyLog.h"

#include "platform/core/StationLog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace platform::ui {

void StationKeyLog::install() {
    qApp->installEventFilter(this);
}

void StationKeyLog::logWindow(QObject* watched, bool shown) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || window->windowType() == Qt::ToolTip ||
        window->windowType() == Qt::Popup)
        return;
    const QString name = window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className())
                             : window->objectName();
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
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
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
    QString name = QKeySequence(key->keyCombination()).toString(QKeySequence::PortableText);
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

} // namespace platform::ui
