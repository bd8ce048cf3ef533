#pragma once

// Every message window the module shows goes through one service, so tests can record what
// would have been shown (kind, caption, text, font size, sound, buttons) and answer it.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {

enum class MessageKind { Information, Warning, Error, Confirmation, Custom };

// Buttons as a bit set; results as the modal results the screens compare against.
enum MessageButton : int {
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64
};
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;
    int buttons = mbOK;
    int fontSize = 0; // 0 = the window's default
    QString sound;    // sound played with the window ("" = none); a file name or a named sound
    QString form;     // class name of a custom message window, when one is used
    QWidget* parent = nullptr;
    QString headline; // a custom window's headline above its text ("" = none)
    // Shows a custom window for real and returns its ModalResult. The default service calls
    // it instead of building a message box; a recording service records the request only.
    std::function<int()> exec;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows the message modally and returns the ModalResult of the button chosen.
    virtual int show(const MessageRequest& request) = 0;

    // The service in use; a QMessageBox-based one unless replaced.
    static DialogService& instance();
    // Replaces the service (nullptr restores the default); the caller keeps ownership.
    static void setInstance(DialogService* service);
    // The service used while none is installed: the message-box one unless replaced (test
    // programs replace it with one that fails the test). nullptr restores the message boxes.
    static void setDefault(DialogService* service);
    // The service that really shows windows, whatever the default is.
    static DialogService& messageBoxes();
};

// Convenience for the common cases.
int showMessage(MessageKind kind, const QString& caption, const QString& text, int buttons = mbOK);

// Records instead of showing; answers with `answer` (default: the first button offered).
class RecordingDialogService : public DialogService {
public:
    int show(const MessageRequest& request) override;
    QList<MessageRequest> shown;
    std::function<int(const MessageRequest&)> answer;
};

// Shows real windows for the lifetime of the object, whatever the default is.
class ScopedRealDialogs {
public:
    ScopedRealDialogs() { DialogService::setInstance(&DialogService::messageBoxes()); }
    ~ScopedRealDialogs() { DialogService::setInstance(nullptr); }
    ScopedRealDialogs(const ScopedRealDialogs&) = delete;
    ScopedRealDialogs& operator=(const ScopedRealDialogs&) = delete;
};

// Installs a RecordingDialogService for the lifetime of the object.
class ScopedRecordingDialogs : public RecordingDialogService {
public:
    ScopedRecordingDialogs() { DialogService::setInstance(this); }
    ~ScopedRecordingDialogs() override { DialogService::setInstance(nullptr); }
};

} // namespace platform::ui
