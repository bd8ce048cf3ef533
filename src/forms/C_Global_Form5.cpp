/*
 * Supplies what the forms and the filter dialog share: a white toolbar above a client area, and a
 * preview that sees keys before the focused control does. buildToolBarFrame must run first,
 * because addToolButton and addToolDivider insert into the layout it returns. Key presses go from
 * an application-wide event filter to the handler made by formKeyPreview, which calls the form's
 * FormKeyDown and then, for some keys, FormKeyPress; a true result stops the key there.
 */
#include "forms/C_Global_Form5.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

namespace {

QFrame* whitePanel(QWidget* parent, const char* name, int height) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFixedHeight(height);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    return f;
}

} // namespace

ToolBarParts buildToolBarFrame(QWidget* form, QSize buttonSize) {
    // Installs itself as the form's layout, so the form must not have one yet.
    auto* frame = new QVBoxLayout(form);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    ToolBarParts b{};
    b.Panel_ToolBar = whitePanel(form, "Panel_ToolBar", 37);
    auto* v = new QVBoxLayout(b.Panel_ToolBar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    b.Panel_TopToolBar = whitePanel(b.Panel_ToolBar, "Panel_TopToolBar", 5);
    // The three strips fill the panel exactly: 5 + 29 + 3 = 37.
    b.ToolBar1 = whitePanel(b.Panel_ToolBar, "ToolBar1", 37 - 5 - 3);
    b.ToolBar1->setMinimumHeight(buttonSize.height());
    b.ToolBarButtons = new QHBoxLayout(b.ToolBar1);
    b.ToolBarButtons->setContentsMargins(2, 0, 2, 0);
    b.ToolBarButtons->setSpacing(0);
    // This stretch must stay the last item: it pushes the buttons to the left, and later ones are
    // inserted just before it.
    b.ToolBarButtons->addStretch(1);
    b.Bevel_Panel = new QFrame(b.Panel_ToolBar);
    b.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    b.Bevel_Panel->setFrameShape(QFrame::HLine);
    b.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    b.Bevel_Panel->setFixedHeight(3);
    v->addWidget(b.Panel_TopToolBar);
    v->addWidget(b.ToolBar1);
    v->addWidget(b.Bevel_Panel);
    b.ClientArea = new QWidget(form);
    b.ClientArea->setObjectName(QStringLiteral("ClientArea"));
    frame->addWidget(b.Panel_ToolBar);
    frame->addWidget(b.ClientArea, 1);
    return b;
}

QToolButton* addToolButton(const ToolBarParts& bar, QSize size, const QString& name, const QString& caption,
                           const QString& hint) {
    auto* b = new QToolButton(bar.ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // A click leaves the focus where it was, so handlers that need an edit finished clear the
    // focus themselves.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(size);
    b->setMaximumHeight(size.height());
    b->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; font-size: 8pt; }"));
    // With only the stretch present count() is 1, so the first button goes to index 0 and the next
    // to 1, in the order of the calls.
    bar.ToolBarButtons->insertWidget(bar.ToolBarButtons->count() - 1, b);
    return b;
}

void addToolDivider(const ToolBarParts& bar) {
    auto* d = new QFrame(bar.ToolBar1);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    d->setFixedWidth(8);
    bar.ToolBarButtons->insertWidget(bar.ToolBarButtons->count() - 1, d);
}

TFormKeyPreview::TFormKeyPreview(QWidget* form, Handler handler)
    : QObject(form), m_form(form), m_handler(std::move(handler)) {
    // Installed on the application, the filter sees events for every window, and eventFilter has
    // to narrow them down. As a child of the form it is destroyed with it.
    qApp->installEventFilter(this);
}

bool TFormKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (!m_enabled || event->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Message boxes and other windows opened over the form have their own window(), so their keys
    // are left alone.
    if (!w || w->window() != m_form)
        return false;
    // a key travels up the parent chain when a control ignores it; the form looks once,
    // at its first receiver
    QWidget* focus = QApplication::focusWidget();
    if (focus ? w != focus : w != m_form)
        return false;
    // A form's key handler is a handler like any other: what it throws goes to the guard, and
    // the key it was acting on goes no further.
    bool engolida = true;
    // The target is null when the form itself gets the key with no control focused, so handlers
    // must accept a null target.
    platform::ui::runGuarded([&] { engolida = m_handler(focus, static_cast<QKeyEvent*>(event)); });
    return engolida;
}

TFormKeyPreview* formKeyPreview(QWidget* form, TFormKeyPreview::Handler keyDown,
                                TFormKeyPreview::Handler keyPress) {
    return new TFormKeyPreview(
        form, [keyDown = std::move(keyDown), keyPress = std::move(keyPress)](QWidget* target, QKeyEvent* e) {
            if (keyDown(target, e))
                return true;
            // Keys that produce no text, such as the arrows, stop after keyDown; a letter goes on
            // to keyPress unless keyDown consumed it.
            const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
            if (enter || !e->text().isEmpty())
                return keyPress(target, e);
            return false;
        });
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    static_cast<ToolBarParts&>(*this) = buildToolBarFrame(this, m_buttonSize);
    m_keyPreview = formKeyPreview(
        this, [this](QWidget* target, QKeyEvent* e) { return FormKeyDown(target, e); },
        [this](QWidget* target, QKeyEvent* e) { return FormKeyPress(target, e); });
}

bool TF_Global_Form5::KeyPreview() const {
    return m_keyPreview->enabled();
}

void TF_Global_Form5::SetKeyPreview(bool on) {
    m_keyPreview->setEnabled(on);
}

int TF_Global_Form5::ShowModal() {
    return exec();
}

void TF_Global_Form5::reject() {
    // QDialog sends the close box and its own Esc handling here, so ShowModal returns mrCancel for
    // them instead of QDialog's Rejected.
    done(platform::ui::mrCancel);
}

QToolButton* TF_Global_Form5::AddToolButton(const QString& name, const QString& caption,
                                            const QString& hint) {
    return addToolButton(*this, m_buttonSize, name, caption, hint);
}

void TF_Global_Form5::AddToolDivider() {
    addToolDivider(*this);
}

bool TF_Global_Form5::FormKeyDown(QWidget*, QKeyEvent*) {
    return false;
}

bool TF_Global_Form5::FormKeyPress(QWidget*, QKeyEvent*) {
    return false;
}
