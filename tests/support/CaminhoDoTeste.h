#pragma once

// Programs and files of the tree that a test uses reach it relative to the test program's own
// folder (kovra_test_paths in the build), so that a compiled test reads the same in every
// checkout and the compiler cache serves it to a fresh clone; here they become whole again.

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace testsupport {

inline QString caminhoDoTeste(const char* relativo) {
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromUtf8(relativo)));
}

} // namespace testsupport
