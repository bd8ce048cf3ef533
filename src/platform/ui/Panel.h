#pragma once

// A panel with a caption drawn centred over its area, under whatever child controls it
// holds (the message windows put their text there). Captions may hold CR line breaks, as
// the module's texts do; they show as separate lines.

#include <QFrame>
#include <QString>

namespace platform::ui {

// The text as lines for display: CR LF and lone CR become line breaks.
QString ToDisplayLines(const QString& text);

} // namespace platform::ui

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
