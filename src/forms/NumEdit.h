#pragma once

// A single-line edit box for numbers. While it has the focus the operator types a plain
// number (digits, one decimal separator, a leading minus); without the focus it paints the
// value with a fixed count of decimals and, optionally, thousands separators. Keys are
// filtered so that only a number can be typed, and a range can be checked on leaving.
// Separators are those of the process-wide number format at the moment of each operation.

#include <QLineEdit>

#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment alignment);
    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals); // 0..255; rewrites the value with the new count
    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double v) { m_maxValue = v; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double v) { m_minValue = v; }
    // 0 = no limit.
    int MaxLength() const { return maxLength() >= 32767 ? 0 : maxLength(); }
    void SetMaxLength(int length) { setMaxLength(length > 0 ? length : 32767); }

    // The text read as a number: digits and the first decimal separator count, everything
    // else is skipped; a leading "-" makes it negative.
    double Value() const;
    void SetValue(double value);

    // The text painted while the box does not have the focus.
    QString PaintedText() const;

    // Called when leaving the box with a value outside [MinValue, MaxValue] (both 0 = no
    // range); without one the default beep sounds. The focus stays in the box either way.
    std::function<void(TNumEdit*)> OnOutOfRange;

signals:
    // The focus left the box with an acceptable value (the screens' exit handlers).
    void Exit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString plainText(double value) const;
    bool allSelected() const;
    void refuse();

    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_selectOnClick = false;
};

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::TNumEdit;
} // namespace forms
