/*
 * Carries each message request to the service that answers it and brings back a ModalResult.
 * instance() hands out the logging service, which writes the request to the station log, passes it
 * to current() and logs the answer. current() picks the installed service, then the replaced
 * default, then the message boxes, afresh for each message, so a replacement counts from the next
 * message on.
 */
#include "platform/ui/DialogService.h"

#include "platform/core/StationLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <atomic>

namespace platform::ui {

namespace {

// The order of the tests decides, not the bit values: mbYes | mbNo gives mrYes, and mbCancel |
// mbRetry gives mrCancel. An empty set gives mrNone.
int firstButtonResult(int buttons) {
    if (buttons & mbOK)
        return mrOk;
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbAbort)
        return mrAbort;
    if (buttons & mbRetry)
        return mrRetry;
    if (buttons & mbIgnore)
        return mrIgnore;
    return mrNone;
}

class MessageBoxService final : public DialogService {
public:
    int show(const MessageRequest& r) override {
        // A request with its own window is done here; its result goes back unmapped.
        if (r.exec)
            return r.exec();
        QMessageBox box(r.parent ? r.parent : QApplication::activeWindow());
        box.setWindowTitle(r.caption);
        // CR LF is replaced before lone CR, or each pair would become two line breaks.
        box.setText(
            QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
        switch (r.kind) {
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageKind::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        default:
            box.setIcon(QMessageBox::Information);
            break;
        }
        if (r.fontSize > 0) {
            QFont f = box.font();
            f.setPointSize(r.fontSize);
            box.setFont(f);
        }
        struct Map {
            int bit;
            QMessageBox::StandardButton button;
            int result;
        };
        // Read twice: to turn the requested bits into Qt buttons, and after exec() to turn Qt's
        // button value back into a ModalResult, such as QMessageBox::Yes (16384) into mrYes (6).
        static const Map map[] = {{mbYes, QMessageBox::Yes, mrYes},
                                  {mbNo, QMessageBox::No, mrNo},
                                  {mbOK, QMessageBox::Ok, mrOk},
                                  {mbCancel, QMessageBox::Cancel, mrCancel},
                                  {mbAbort, QMessageBox::Abort, mrAbort},
                                  {mbRetry, QMessageBox::Retry, mrRetry},
                                  {mbIgnore, QMessageBox::Ignore, mrIgnore}};
        QMessageBox::StandardButtons buttons;
        for (const Map& m : map)
            if (r.buttons & m.bit)
                buttons |= m.button;
        // With no known bit set the box still gets an OK button, and pressing it returns mrOk.
        box.setStandardButtons(buttons ? buttons : QMessageBox::Ok);
        // Qt's own captions would be English whatever the station's language: the buttons
        // carry the module's captions, in its language.
        static const struct {
            QMessageBox::StandardButton button;
            const char* caption;
        } captions[] = {{QMessageBox::Yes, QT_TRANSLATE_NOOP("platform::ui", "&Sim")},
                        {QMessageBox::No, QT_TRANSLATE_NOOP("platform::ui", "&Não")},
                        {QMessageBox::Ok, QT_TRANSLATE_NOOP("platform::ui", "OK")},
                        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("platform::ui", "Cancelar")},
                        {QMessageBox::Abort, QT_TRANSLATE_NOOP("platform::ui", "&Abortar")},
                        {QMessageBox::Retry, QT_TRANSLATE_NOOP("platform::ui", "&Repetir")},
                        {QMessageBox::Ignore, QT_TRANSLATE_NOOP("platform::ui", "&Ignorar")}};
        // button() returns null for a button the box does not hold, so only those offered get a
        // caption.
        for (const auto& c : captions)
            if (QAbstractButton* b = box.button(c.button))
                b->setText(QCoreApplication::translate("platform::ui", c.caption));
        const int chosen = box.exec();
        for (const Map& m : map)
            if (chosen == m.button)
                return m.result;
        // Reached when exec() returns none of the mapped buttons; that counts as cancelling only
        // if Cancel was offered.
        return (r.buttons & mbCancel) ? mrCancel : mrNone;
    }
};

// Neither pointer owns its service, so an installed object must live until it is replaced or set
// back to nullptr.
std::atomic<DialogService*> g_service{nullptr};
std::atomic<DialogService*> g_default{nullptr};

} // namespace

DialogService& DialogService::messageBoxes() {
    static MessageBoxService boxes;
    return boxes;
}

static DialogService& current() {
    if (DialogService* s = g_service.load())
        return *s;
    if (DialogService* d = g_default.load())
        return *d;
    return DialogService::messageBoxes();
}

namespace {

const char* kindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Error:
        return "error";
    case MessageKind::Confirmation:
        return "confirmation";
    case MessageKind::Custom:
        return "custom";
    default:
        return "information";
    }
}

// Every window shown, and the operator's answer, goes to the station log on its way.
class LoggingService final : public DialogService {
public:
    int show(const MessageRequest& r) override {
        // Read once, so a message and its answer are logged as a pair even if the category is
        // switched while the window is open.
        const bool log = lcScreens().isInfoEnabled();
        if (log)
            qCInfo(lcScreens).noquote()
                << "message" << kindName(r.kind) << (r.form.isEmpty() ? QString() : r.form)
                << (r.caption + QStringLiteral(" | ") +
                    (r.headline.isEmpty() ? QString() : r.headline + QStringLiteral(" | ")) + r.text);
        // current() must not lead back to this object: installing instance() itself through
        // setInstance() would recurse without end.
        const int answer = current().show(r);
        if (log)
            qCInfo(lcScreens).noquote() << "answer" << answer;
        return answer;
    }
};

} // namespace

DialogService& DialogService::instance() {
    static LoggingService logging;
    return logging;
}

void DialogService::setInstance(DialogService* service) {
    g_service.store(service);
}

void DialogService::setDefault(DialogService* service) {
    g_default.store(service);
}

// The fields not set here keep their defaults, so the message has no custom window, sound or
// parent.
int showMessage(MessageKind kind, const QString& caption, const QString& text, int buttons) {
    MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    r.buttons = buttons;
    return DialogService::instance().show(r);
}

// The request is stored before it is answered, so the answer function already finds it in shown.
// The request's exec is not called.
int RecordingDialogService::show(const MessageRequest& request) {
    shown.append(request);
    return answer ? answer(request) : firstButtonResult(request.buttons);
}

} // namespace platform::ui
