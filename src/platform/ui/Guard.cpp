/*
 * Turns an exception caught by a guard into one report to the operator. handleCurrentException()
 * sorts it by type, drops EAbort and gives the rest to dispatch(), which tries the installed
 * handler first and the dialog service after it.
 */
#include "platform/ui/Guard.h"

#include "platform/core/Exception.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <mutex>

namespace platform::ui {

namespace {

std::mutex& handlerMutex() {
    static std::mutex m;
    return m;
}

ExceptionHandler& installedHandler() {
    static ExceptionHandler h;
    return h;
}

void defaultHandler(const std::exception& error) {
    showMessage(MessageKind::Error, QCoreApplication::translate("platform::ui", "Erro"),
                exceptionMessage(error), mbOK);
}

void dispatch(const std::exception& error) noexcept {
    ExceptionHandler handler;
    {
        // The handler is copied under the lock and called outside it, so it may itself call
        // setExceptionHandler() without a deadlock.
        std::lock_guard lock(handlerMutex());
        handler = installedHandler();
    }
    try {
        if (handler) {
            handler(error);
            return;
        }
        defaultHandler(error);
        return;
    } catch (...) {
        // the handler itself failed (a lost connection while translating, say): the
        // original error still gets to the operator
    }
    try {
        if (handler)
            defaultHandler(error);
    } catch (...) {
        // The dialog failed too, so the text goes to Qt's log; an exception leaving this noexcept
        // function would end the program.
        qWarning("Unhandled error: %s", error.what());
    }
}

} // namespace

void setExceptionHandler(ExceptionHandler handler) {
    std::lock_guard lock(handlerMutex());
    installedHandler() = std::move(handler);
}

QString exceptionMessage(const std::exception& error) {
    if (const auto* e = dynamic_cast<const platform::Exception*>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

void handleCurrentException() noexcept {
    try {
        // Rethrows the exception being handled so the clauses below can tell its type; with none
        // active this ends in std::terminate.
        throw;
    } catch (const platform::EAbort&) {
        // already told to the operator; nothing more to show
    } catch (const std::exception& e) {
        dispatch(e);
    } catch (...) {
        dispatch(platform::Exception(QCoreApplication::translate("platform::ui", "Erro desconhecido")));
    }
}

} // namespace platform::ui
