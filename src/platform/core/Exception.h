#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// Root of every error the module raises on purpose. Carries a user-facing message
// (UTF-16, like everything the screens show) and keeps a UTF-8 copy for what().
class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// The framework's silent exception: a handler stops here after it has already told
// the operator why; nothing more is shown and nothing already done is undone.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

} // namespace platform
