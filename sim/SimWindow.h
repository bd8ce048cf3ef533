#pragma once

// A small window for people: the weight on a slider, stable or swinging, hang a piece,
// lift the hook, and a barcode to read.

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;

namespace kovrasim {

class ScaleSimulator;
class BarcodeReaderSimulator;

class SimWindow : public QWidget {
    Q_OBJECT
public:
    SimWindow(ScaleSimulator* scale, BarcodeReaderSimulator* reader, QWidget* parent = nullptr);
    // Barcodes a person can read with one click: code and what it stands for.
    void setBarcodeList(const QList<QPair<QString, QString>>& codes);

private:
    void sliderMoved(int grams);
    void stableToggled(bool on);
    void hangClicked();
    void liftClicked();
    void readClicked();
    void showWeight(double kg, bool stable);

    ScaleSimulator* m_scale;
    BarcodeReaderSimulator* m_reader;
    QSlider* m_slider = nullptr;
    QCheckBox* m_stable = nullptr;
    QDoubleSpinBox* m_piece = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLabel* m_display = nullptr;
    QLabel* m_last = nullptr;
    QListWidget* m_codes = nullptr;
};

} // namespace kovrasim
