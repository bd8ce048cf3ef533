/*
 * Shows one centred red text with up to three buttons and returns the choice as a modal result.
 * The constructor leaves all three buttons available, and callers hide those they don't want
 * before ShowModal, which derives the button mask of the DialogService request from what is
 * hidden. MostraMensagemPadrao wraps this for a plain notice with a single "Ok".
 */
#include "forms/U_MensagemPadrao.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace platform::ui;

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));
    // With CustomizeWindowHint the title bar gets only what is listed, so no close button is
    // requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(710, 295);

    auto* v = new QVBoxLayout(this);
    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameShape(QFrame::Panel);
    pnlMsg->setFrameShadow(QFrame::Sunken);
    auto* pv = new QVBoxLayout(pnlMsg);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    // Markup characters in a message appear literally instead of being read as rich text.
    lblMsg->setTextFormat(Qt::PlainText);
    QPalette p = lblMsg->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(p);
    QFont f = lblMsg->font();
    f.setBold(true);
    lblMsg->setFont(f);
    pv->addWidget(lblMsg);
    v->addWidget(pnlMsg, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter presses this button, while the other two opt out of auto-default.
    btnOk->setDefault(true);
    btnSim = new QPushButton(tr("&Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnSim->setAutoDefault(false);
    btnNao = new QPushButton(tr("&Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnNao->setAutoDefault(false);
    // The list order is the order on screen from left to right.
    for (QPushButton* b : {btnSim, btnNao, btnOk}) {
        b->setMinimumSize(100, 36);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent* event) {
    // no button cancels this window, so Esc leaves it open
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from travelling on to a parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int TF_MensagemPadrao::ShowModal() {
    if (DisparaSomErro)
        SoundService::PlayFile(PlayerErroFileName);
    // The original text is kept for the request, because the label is overwritten with its display
    // form on the next line.
    const QString raw = lblMsg->text();
    lblMsg->setText(ToDisplayLines(raw));
    QCoreApplication::processEvents();

    MessageRequest r;
    r.kind = MessageKind::Custom;
    r.form = QStringLiteral("TF_MensagemPadrao");
    r.caption = windowTitle();
    r.text = raw;
    r.fontSize = lblMsg->font().pointSize();
    r.sound = DisparaSomErro ? PlayerErroFileName : QString();
    // isHidden() reflects explicit hiding even before the window is shown: with btnSim and btnNao
    // hidden the mask is mbOK alone.
    r.buttons =
        (btnOk->isHidden() ? 0 : mbOK) | (btnSim->isHidden() ? 0 : mbYes) | (btnNao->isHidden() ? 0 : mbNo);
    r.parent = parentWidget();
    r.exec = [this] { return exec(); };
    const int res = DialogService::instance().show(r);
    // The service's answer is stored so that ModalResult() agrees with the return value.
    setResult(res);
    return res;
}

void MostraMensagemPadrao(const QString& text, int fontSize, bool somErro) {
    auto form = std::make_unique<TF_MensagemPadrao>();
    QFont f = form->lblMsg->font();
    // A size of zero or less keeps the label's default size.
    if (fontSize > 0)
        f.setPointSize(fontSize);
    form->lblMsg->setFont(f);
    form->lblMsg->setText(text.trimmed());
    form->DisparaSomErro = somErro;
    // Must come before ShowModal, which reads the hidden state to choose the buttons offered.
    form->btnSim->hide();
    form->btnNao->hide();
    form->btnOk->show();
    form->ShowModal();
}
