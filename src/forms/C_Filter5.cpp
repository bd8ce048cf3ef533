/*
 * Runs a small modal dialog that ends with either an OK or a cancel result. Both toolbar buttons
 * and the close box end in done(), whose code ShowModal returns. Keys pass first through the key
 * preview, which offers them to FormKeyDown and FormKeyPress before the focused control; an Esc
 * that reaches the dialog is swallowed in keyPressEvent.
 */
#include "forms/C_Filter5.h"

#include "forms/C_Form5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

using platform::ui::guarded;

namespace {
const QSize kFilterButton(67, 25);
}

TFilter5::TFilter5(QWidget* parent) : QDialog(parent) {
    // Fills the inherited toolbar pointers that AddToolButton below relies on, so it has to come
    // first.
    static_cast<ToolBarParts&>(*this) = buildToolBarFrame(this, kFilterButton);

    SpeedButton2 = AddToolButton(QStringLiteral("SpeedButton2"), tr("&OK"), QString());
    SpeedButton1 = AddToolButton(QStringLiteral("SpeedButton1"), tr("&Cancela"), QString());
    connect(SpeedButton2, &QToolButton::clicked, this, guarded(this, &TFilter5::SpeedButton2Click));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(this, &TFilter5::SpeedButton1Click));

    m_keyPreview = formKeyPreview(
        this, [this](QWidget* target, QKeyEvent* e) { return FormKeyDown(target, e); },
        [this](QWidget* target, QKeyEvent* e) { return FormKeyPress(target, e); });
    m_keyPreview->setEnabled(true);
}

QToolButton* TFilter5::AddToolButton(const QString& name, const QString& caption, const QString& hint) {
    return addToolButton(*this, kFilterButton, name, caption, hint);
}

void TFilter5::SpeedButton2Click() {
    // Taking the focus away lets the current editor finish while the dialog is still open; the
    // button takes no focus, so the click alone would not do it.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    done(platform::ui::mrOk);
}

void TFilter5::SpeedButton1Click() {
    if (QWidget* w = focusWidget())
        w->clearFocus();
    done(platform::ui::mrCancel);
}

void TFilter5::reject() {
    done(platform::ui::mrCancel);
}

bool TFilter5::FormKeyDown(QWidget*, QKeyEvent*) {
    return false;
}

bool TFilter5::FormKeyPress(QWidget* target, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (!target)
        return true; // nothing focused: nothing happens
    if (TDBGrid* grid = TF_Single_Form5::gridOf(target, this)) {
        TF_Single_Form5::nextGridColumn(grid);
        return true;
    }
    // an error while moving (a control refusing to let go) is of no consequence here
    platform::ui::runGuarded([this] {
        try {
            focusNextChild();
        } catch (...) {
        }
    });
    return true;
}

void TFilter5::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Esc with reject(), so its handler must not see the key.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
