/*
 * Builds the two-layer weighing message and shows it modally through DialogService. The
 * constructor creates both layers over the same area, and resizeEvent keeps them there. ShowModal
 * decides which layer speaks from the caption of Panel1 and the hidden state of pnlMsgLinhas, then
 * builds the request from that layer's text, font and buttons, so all of these must be set before
 * the call. MostraMensagemLinhas is the short path for multi-line text, and F_Mensagem refers to
 * its window while that window lives.
 */
#include "forms/U_Mensagem.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace platform::ui;

// Set by MostraMensagemLinhas and cleared by the destructor of the window it refers to.
TF_Mensagem* F_Mensagem = nullptr;

namespace {

// The style hint lets Qt fall back to another serif face when no family of this name is installed.
QFont messageFont(const QFont& base) {
    QFont f = base;
    f.setFamily(QStringLiteral("Serif"));
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    return f;
}

// Child widgets inherit the palette, so labels created inside `w` turn dark red too unless they
// set a colour of their own.
void darkRed(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    w->setPalette(p);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter could then press
    // it.
    b->setAutoDefault(false);
    b->setMinimumSize(110, 34);
    return b;
}

} // namespace

TF_Mensagem::TF_Mensagem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(760, 222);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setBackgroundRole(QPalette::Button);
    Panel1->setFont(messageFont(font()));
    darkRed(Panel1);
    auto* pv = new QVBoxLayout(Panel1);
    auto* details = new QGridLayout;
    const QStringList captions = {tr("Produto:"), tr("Número Caixa:"), tr("Peso Bruto:"), tr("Tara:"),
                                  tr("Peso Líquido:")};
    // The four arrays run in step and must keep the same order: i = 2 puts Label3, "Peso Bruto:",
    // beside lblPesoBruto.
    QLabel** names[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    QLabel** values[] = {&lblProduto, &lblNumeroCaixa, &lblPesoBruto, &lblTara, &lblPesoLiquido};
    const char* valueNames[] = {"lblProduto", "lblNumeroCaixa", "lblPesoBruto", "lblTara", "lblPesoLiquido"};
    // Each pair is hidden explicitly, so showing the dialog does not reveal it; whoever wants
    // details must show the labels.
    for (int i = 0; i < 5; ++i) {
        *names[i] = new QLabel(captions[i], Panel1);
        (*names[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        *values[i] = new QLabel(Panel1);
        (*values[i])->setObjectName(QString::fromLatin1(valueNames[i]));
        (*names[i])->hide();
        (*values[i])->hide();
        details->addWidget(*names[i], i, 0, Qt::AlignRight);
        details->addWidget(*values[i], i, 1);
    }
    pv->addLayout(details);
    pv->addStretch(1);
    auto* pb = new QHBoxLayout;
    pb->addStretch(1);
    SpeedButton2 = button(Panel1, "SpeedButton2", tr("&Sim"));
    SpeedButton1 = button(Panel1, "SpeedButton1", tr("&Ok <F5>"));
    SpeedButton3 = button(Panel1, "SpeedButton3", tr("&Não"));
    pb->addWidget(SpeedButton2);
    pb->addWidget(SpeedButton1);
    pb->addWidget(SpeedButton3);
    pb->addStretch(1);
    pv->addLayout(pb);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { done(mrCancel); });

    pnlMsgLinhas = new QWidget(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    // A plain child widget paints no background, so without this Panel1 would show through.
    pnlMsgLinhas->setAutoFillBackground(true);
    pnlMsgLinhas->setBackgroundRole(QPalette::Button);
    auto* lv = new QVBoxLayout(pnlMsgLinhas);
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setAlignment(Qt::AlignCenter);
    lblPnlMsg->setWordWrap(true);
    lblPnlMsg->setTextFormat(Qt::PlainText);
    lblPnlMsg->setFont(messageFont(font()));
    darkRed(lblPnlMsg);
    lv->addWidget(lblPnlMsg, 1);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    btnOkMsg = button(pnlMsgLinhas, "btnOkMsg", tr("&Ok <F5>"));
    lb->addWidget(btnOkMsg);
    lb->addStretch(1);
    lv->addLayout(lb);
    connect(btnOkMsg, &QPushButton::clicked, this, [this] { done(mrOk); });
    // Both layers fill the window, so stacking decides which one is seen; hiding this one uncovers
    // Panel1.
    pnlMsgLinhas->raise();

    auto* f5 = new QAction(this);
    f5->setShortcut(QKeySequence(Qt::Key_F5));
    f5->setShortcutContext(Qt::WindowShortcut);
    addAction(f5);
    // click() needs the button enabled, not visible, so F5 also closes with mrOk while only
    // pnlMsgLinhas is on show.
    connect(f5, &QAction::triggered, SpeedButton1, &QPushButton::click);
}

TF_Mensagem::~TF_Mensagem() {
    // Another window may have taken the reference since, and that one must stay.
    if (F_Mensagem == this)
        F_Mensagem = nullptr;
}

void TF_Mensagem::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // No layout manages the two layers, so each resize has to stretch them by hand.
    Panel1->setGeometry(rect());
    pnlMsgLinhas->setGeometry(rect());
}

void TF_Mensagem::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject the window on Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Esc does nothing here
        return;
    }
    QDialog::keyPressEvent(event);
}

QList<QLabel*> TF_Mensagem::detailLabels() const {
    return {Label1,     Label2,         Label3,       Label4,  Label5,
            lblProduto, lblNumeroCaixa, lblPesoBruto, lblTara, lblPesoLiquido};
}

void TF_Mensagem::SomErro() {
    SoundService::PlayFile(PlayerFileName);
}

int TF_Mensagem::ShowModal() {
    // A caption of spaces alone counts as blank. With real text the caption wins: the front layer
    // and the detail labels are hidden, even if the caller had shown them.
    const bool captionShown = !Panel1->Caption().trimmed().isEmpty();
    if (captionShown) {
        pnlMsgLinhas->hide();
        for (QLabel* l : detailLabels())
            l->hide();
    }
    SomErro();

    MessageRequest r;
    r.kind = MessageKind::Custom;
    r.form = QStringLiteral("TF_Mensagem");
    r.caption = windowTitle();
    r.sound = PlayerFileName;
    r.parent = parentWidget();
    // isHidden() reports an explicit hide, whereas isVisible() would still be false for everything
    // before the window is shown. Hiding only SpeedButton1, for example, leaves mbYes | mbNo.
    if (captionShown || pnlMsgLinhas->isHidden()) {
        r.text = Panel1->Caption();
        r.fontSize = Panel1->font().pointSize();
        r.buttons = (SpeedButton2->isHidden() ? 0 : mbYes) | (SpeedButton1->isHidden() ? 0 : mbOK) |
                    (SpeedButton3->isHidden() ? 0 : mbNo);
    } else {
        r.text = lblPnlMsg->text();
        r.fontSize = lblPnlMsg->font().pointSize();
        r.buttons = btnOkMsg->isHidden() ? 0 : mbOK;
        // The request keeps the text as it was set; only the label receives the converted lines.
        lblPnlMsg->setText(ToDisplayLines(r.text));
    }
    r.exec = [this] { return exec(); };
    int res = DialogService::instance().show(r);
    // "&Sim" and "&Ok <F5>" both close with OK, "&Não" with Cancel
    if (res == mrYes)
        res = mrOk;
    else if (res == mrNo)
        res = mrCancel;
    // Keeps ModalResult() equal to the returned value, also after the mapping above.
    setResult(res);
    return res;
}

void MostraMensagemLinhas(const QString& text, int fontSize) {
    // Without a parent the window belongs to this pointer alone and is destroyed on return, which
    // also empties F_Mensagem.
    auto form = std::make_unique<TF_Mensagem>();
    F_Mensagem = form.get();
    // The blank caption and the visible pnlMsgLinhas together make ShowModal take lblPnlMsg as its
    // source.
    form->Panel1->SetCaption(QString());
    form->Panel1->hide();
    form->pnlMsgLinhas->show();
    QFont f = form->lblPnlMsg->font();
    // Zero or a negative size keeps the size set up by the constructor, as a point size must be
    // positive.
    if (fontSize > 0)
        f.setPointSize(fontSize);
    form->lblPnlMsg->setFont(f);
    form->lblPnlMsg->setText(text);
    QCoreApplication::processEvents();
    form->ShowModal();
}
