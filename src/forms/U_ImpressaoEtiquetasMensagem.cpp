/*
 * Shows a frameless message window with up to three buttons and reports the answer twice: as the
 * dialog result and, in finer detail, in resultado. ShowModal() plays the sound, describes the
 * window in a MessageRequest and passes it to DialogService together with a function that runs the
 * window itself. The button handlers set resultado and close; ShowModal() then turns the service's
 * answer into the same pair of values, whether or not the window was run.
 */
#include "forms/U_ImpressaoEtiquetasMensagem.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform::ui;

TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem = nullptr;

namespace {
// Values for resultado. They keep yes and OK apart, which both close the dialog with mrOk.
constexpr int kSim = 6;
constexpr int kNao = 7;
constexpr int kOk = 1;
} // namespace

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    resize(896, 130);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setBackgroundRole(QPalette::Button);
    QFont f = font();
    f.setFamily(QStringLiteral("Serif"));
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    Panel1->setFont(f);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Panel1->setPalette(p);
    v->addWidget(Panel1);

    auto* pv = new QVBoxLayout(Panel1);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    // Plain text shows a message containing "<" or "&lt;" literally instead of reading it as
    // markup.
    Label1->setTextFormat(Qt::PlainText);
    pv->addWidget(Label1);
    pv->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto make = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter would press one; with this off, a
        // button needs a click, its shortcut or the space bar.
        b->setAutoDefault(false);
        b->setMinimumSize(100, 30);
        buttons->addWidget(b);
        return b;
    };
    SpeedButton2 = make("SpeedButton2", tr("&Sim"));
    SpeedButton1 = make("SpeedButton1", tr("&OK"));
    SpeedButton3 = make("SpeedButton3", tr("&Não"));
    buttons->addStretch(1);
    pv->addLayout(buttons);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
}

// The global pointer is cleared only if it still refers to this window; CreateShared may have
// pointed it to a newer one.
TF_ImpressaoEtiquetasMensagem::~TF_ImpressaoEtiquetasMensagem() {
    if (F_ImpressaoEtiquetasMensagem == this)
        F_ImpressaoEtiquetasMensagem = nullptr;
}

// The owner, as Qt parent, deletes the window, and the destructor then clears the global pointer.
// With a null owner the caller has to delete it.
TF_ImpressaoEtiquetasMensagem* TF_ImpressaoEtiquetasMensagem::CreateShared(QWidget* owner) {
    F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(owner);
    return F_ImpressaoEtiquetasMensagem;
}

void TF_ImpressaoEtiquetasMensagem::SomErro() {
    SoundService::PlayFile(PlayerFileName);
}

// Dropping the focus first lets the focused widget handle its focus loss before the window closes.
// resultado is set before done(), since ShowModal() reads it once the dialog has ended.
void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click() {
    if (QWidget* w = focusWidget())
        w->clearFocus();
    resultado = kSim;
    done(mrOk);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton1Click() {
    resultado = kOk;
    done(mrOk);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click() {
    if (QWidget* w = focusWidget())
        w->clearFocus();
    resultado = kNao;
    done(mrCancel);
}

// Escape answers no, even when the no button is hidden.
void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        SpeedButton3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Other ways of closing, such as the window system's close request, arrive here and also count as
// no. SpeedButton3Click ends in done(), which does not call reject(), so there is no recursion.
void TF_ImpressaoEtiquetasMensagem::reject() {
    SpeedButton3Click();
}

int TF_ImpressaoEtiquetasMensagem::ShowModal() {
    SomErro();
    MessageRequest r;
    r.kind = MessageKind::Custom;
    r.form = QStringLiteral("TF_ImpressaoEtiquetasMensagem");
    r.caption = windowTitle();
    r.headline = Label1->text();
    r.text = Panel1->Caption();
    r.fontSize = Panel1->font().pointSize();
    r.sound = PlayerFileName;
    // isHidden() is used because isVisible() is false for every button until the window itself is
    // shown; isHidden() is true only for buttons hidden on purpose.
    r.buttons = (SpeedButton2->isHidden() ? 0 : mbYes) | (SpeedButton1->isHidden() ? 0 : mbOK) |
                (SpeedButton3->isHidden() ? 0 : mbNo);
    r.parent = parentWidget();
    const QString headline = Label1->text();
    // The label holds the prepared lines only during the showing. The request took the original
    // text above, and it is put back afterwards, so a second showing does not start from converted
    // text.
    Label1->setText(ToDisplayLines(headline));
    r.exec = [this] { return exec(); };
    // The reset also keeps a yes from an earlier showing from being taken for this one in the mrOk
    // case below.
    resultado = 0; // a window shown for real sets it from the button pressed
    const int answer = DialogService::instance().show(r);
    Label1->setText(headline);
    switch (answer) {
    // The window's own buttons close with mrOk or mrCancel, so mrYes and mrNo can come only from
    // the service; they are mapped to the same results the buttons give.
    case mrYes:
        resultado = kSim;
        setResult(mrOk);
        return mrOk;
    case mrNo:
    case mrCancel:
        resultado = kNao;
        setResult(mrCancel);
        return mrCancel;
    case mrOk:
        // "&Sim" closes with OK too; a window shown for real already said which
        if (resultado != kSim)
            resultado = kOk;
        setResult(mrOk);
        return mrOk;
    // An answer outside the known ones is passed on as it is, and resultado keeps what the showing
    // left in it.
    default:
        setResult(answer);
        return answer;
    }
}
