#pragma once

// Logs the keys the operator presses (kovra.screens), once per key, with the window and the
// control that had the focus, the buttons clicked, and every window shown (with what its labels
// say) and closed. What is typed into a password field is never logged.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

namespace platform::ui {

class StationKeyLog : public QObject {
public:
    explicit StationKeyLog(QObject* parent = nullptr) : QObject(parent) {}
    // Watches every key of the application.
    void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void logWindow(QObject* watched, bool shown);
    void logClick(QObject* watched, const QMouseEvent* mouse);

    const QEvent* m_last = nullptr;
    QPointer<QWidget> m_lastWidget;
};

} // namespace platform::ui
