// Linked into every test program: a message window that no test asked to record fails the
// running test at once with the window's text, instead of waiting modally for a click that
// never comes until CTest's timeout.

#include "platform/ui/DialogService.h"

#include <QtGlobal>
#include <QtTest/QTest>

namespace {

using namespace platform::ui;

class UnexpectedMessages final : public DialogService {
public:
    int show(const MessageRequest& r) override {
        const QString what = QStringLiteral("unexpected message window [%1] %2%3")
                                 .arg(r.caption, r.headline.isEmpty() ? QString() : r.headline + u' ',
                                      QString(r.text).replace(u'\r', u' '));
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        // The least harmful answer, so the code under test stops instead of going on.
        if (r.buttons & mbCancel)
            return mrCancel;
        if (r.buttons & mbNo)
            return mrNo;
        if (r.buttons & mbAbort)
            return mrAbort;
        return mrOk;
    }
};

void installUnexpectedMessages() {
    static UnexpectedMessages service;
    DialogService::setDefault(&service);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installUnexpectedMessages)
