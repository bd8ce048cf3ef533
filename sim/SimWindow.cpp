/*
 * Builds a small control window for the simulated scale and, when there is one, the barcode
 * reader. User actions go straight to the simulators, and the display, slider and check box are
 * refreshed from the scale's weightChanged() signal, so changes made elsewhere show up here too.
 * The scale holds the real state; the widgets mirror it. Codes typed or clicked pass through
 * unescape() on their way to the reader.
 */
#include "SimWindow.h"

#include "ScaleSimulator.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace kovrasim {

SimWindow::SimWindow(ScaleSimulator* scale, BarcodeReaderSimulator* reader, QWidget* parent)
    : QWidget(parent), m_scale(scale), m_reader(reader) {
    setWindowTitle(QStringLiteral("kovra-sim"));
    auto* layout = new QVBoxLayout(this);

    m_display = new QLabel(this);
    QFont big = m_display->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_display->setFont(big);
    m_display->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_display);

    m_slider = new QSlider(Qt::Horizontal, this);
    // QSlider works in whole numbers, so grams give a range of -50 to 500 kg in 1 g units; an
    // arrow key moves 0.1 kg and a page step 10 kg.
    m_slider->setRange(-50000, 500000); // grams
    m_slider->setSingleStep(100);
    m_slider->setPageStep(10000);
    layout->addWidget(m_slider);

    m_stable = new QCheckBox(QStringLiteral("Stable"), this);
    layout->addWidget(m_stable);

    auto* pieceRow = new QHBoxLayout;
    m_piece = new QDoubleSpinBox(this);
    m_piece->setRange(0.001, 500);
    m_piece->setDecimals(3);
    m_piece->setValue(25);
    m_piece->setSuffix(QStringLiteral(" kg"));
    auto* hang = new QPushButton(QStringLiteral("Hang a piece"), this);
    auto* lift = new QPushButton(QStringLiteral("Lift the hook"), this);
    pieceRow->addWidget(m_piece);
    pieceRow->addWidget(hang);
    pieceRow->addWidget(lift);
    layout->addLayout(pieceRow);

    auto* readerRow = new QHBoxLayout;
    m_barcode = new QLineEdit(this);
    m_barcode->setPlaceholderText(QStringLiteral("barcode or hook identity"));
    auto* read = new QPushButton(QStringLiteral("Read"), this);
    // The reader may be null; its controls are then disabled, and the slots that use it check the
    // pointer as well.
    read->setEnabled(m_reader != nullptr);
    m_barcode->setEnabled(m_reader != nullptr);
    readerRow->addWidget(m_barcode);
    readerRow->addWidget(read);
    layout->addLayout(readerRow);

    m_codes = new QListWidget(this);
    m_codes->setToolTip(QStringLiteral("Click a barcode to read it"));
    m_codes->hide();
    layout->addWidget(m_codes);

    m_last = new QLabel(this);
    m_last->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_last);

    connect(m_slider, &QSlider::valueChanged, this, &SimWindow::sliderMoved);
    connect(m_stable, &QCheckBox::toggled, this, &SimWindow::stableToggled);
    connect(hang, &QPushButton::clicked, this, &SimWindow::hangClicked);
    connect(lift, &QPushButton::clicked, this, &SimWindow::liftClicked);
    connect(read, &QPushButton::clicked, this, &SimWindow::readClicked);
    connect(m_barcode, &QLineEdit::returnPressed, this, &SimWindow::readClicked);
    // The code comes from the item's user data because the visible label may also contain the
    // meaning.
    connect(m_codes, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_reader)
            m_reader->read(unescape(item->data(Qt::UserRole).toString()));
    });
    connect(m_scale, &ScaleSimulator::weightChanged, this, &SimWindow::showWeight);
    connect(m_scale, &ScaleSimulator::textSent, this, [this](const QByteArray& text, qint64 n) {
        // Percent-encoding makes the control characters visible: with the default frame, a stable
        // 25 kg shows as %02E0025000%03.
        m_last->setText(
            QStringLiteral("#%1  %2").arg(n).arg(QString::fromLatin1(text.toPercentEncoding(" .-"))));
    });
    // No signal has announced the present weight to this window, so the widgets are filled once by
    // hand.
    showWeight(m_scale->weight(), m_scale->stable());
}

void SimWindow::setBarcodeList(const QList<QPair<QString, QString>>& codes) {
    m_codes->clear();
    for (const auto& [code, meaning] : codes) {
        auto* item = new QListWidgetItem(meaning.isEmpty() ? code : code + QStringLiteral("   ") + meaning);
        item->setData(Qt::UserRole, code);
        m_codes->addItem(item);
    }
    // The list is shown when there are codes to click and a reader to send them.
    m_codes->setVisible(!codes.isEmpty() && m_reader);
}

void SimWindow::sliderMoved(int grams) {
    m_scale->setWeight(grams / 1000.0);
}

void SimWindow::stableToggled(bool on) {
    // Ticking the box during a swing settles the weight at once; either way a pending settle is
    // cancelled.
    m_scale->setStable(on);
}

void SimWindow::hangClicked() {
    m_scale->hangPiece(m_piece->value());
}

void SimWindow::liftClicked() {
    m_scale->liftHook();
}

void SimWindow::readClicked() {
    if (!m_reader || m_barcode->text().isEmpty())
        return;
    m_reader->read(unescape(m_barcode->text()));
    m_barcode->clear();
}

void SimWindow::showWeight(double kg, bool stable) {
    m_display->setText(QStringLiteral("%1 kg %2")
                           .arg(kg, 0, 'f', 3)
                           .arg(stable ? QStringLiteral("stable") : QStringLiteral("swinging")));
    // Without the blockers, updating the widgets would feed back into the scale through
    // sliderMoved() and stableToggled(). The slider also clamps and rounds: a weight of 600 kg
    // would come back as its maximum of 500 kg and overwrite the real value.
    const QSignalBlocker b1(m_slider);
    const QSignalBlocker b2(m_stable);
    m_slider->setValue(int(std::lround(kg * 1000)));
    m_stable->setChecked(stable);
}

} // namespace kovrasim
