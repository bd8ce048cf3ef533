// INI files as a station may hold them (any bytes, Windows or UTF-8 text, CR LF or LF), read
// through TIniFile and then written to. Reading never crashes; a value written reads back
// (trimmed, without one pair of enclosing quotes); every other entry keeps its value; an
// erased section is gone.

#include "platform/core/Exception.h"
#include "platform/text/IniFiles.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using platform::text::TIniFile;

namespace {

// One folder for the whole run, removed when the run ends (kept as plain characters, which
// outlive every object the exit handler could otherwise find destroyed).
char pasta[4096];

QString pastaTemporaria() {
    if (!pasta[0]) {
        // In memory where there is a memory file system: every write of the file is synced.
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QByteArray modelo = base.toLocal8Bit() + "/kovra-fuzz-ini.XXXXXX";
        if (size_t(modelo.size()) >= sizeof pasta)
            std::abort();
        std::memcpy(pasta, modelo.constData(), size_t(modelo.size()) + 1);
        if (!mkdtemp(pasta))
            std::abort();
        std::atexit([] { QDir(QString::fromLocal8Bit(pasta)).removeRecursively(); });
    }
    return QString::fromLocal8Bit(pasta);
}

QString texto(FuzzedDataProvider& dados, size_t maximo) {
    const std::string bytes = dados.ConsumeRandomLengthString(maximo);
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

// What ReadString gives for a value that was written.
QString lido(const QString& escrito) {
    QString v = escrito.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// Tells what went wrong before the crash libFuzzer reports.
[[noreturn]] void falha(const char* oQue, const QString& secao, const QString& chave, const QString& valor) {
    std::fprintf(stderr, "%s: section [%s] key [%s] value [%s]\n", oQue, qPrintable(secao), qPrintable(chave),
                 qPrintable(valor));
    std::abort();
}

using Entradas = QHash<QString, QString>; // "SECTION\nKEY" in upper case -> value

Entradas leTudo(const TIniFile& ini) {
    Entradas tudo;
    // Each read goes to the file: a few sections and keys are enough to see them all kept.
    for (const QString& secao : ini.ReadSections().mid(0, 4)) {
        const QStringList chaves = ini.ReadSection(secao).mid(0, 4);
        for (const QString& chave : chaves)
            tudo.insert(secao.toUpper() + u'\n' + chave.toUpper(), ini.ReadString(secao, chave, QString()));
        if (!chaves.isEmpty()) {
            ini.ReadInteger(secao, chaves.front(), -1);
            ini.ReadFloat(secao, chaves.front(), -1);
            ini.ReadBool(secao, chaves.front(), false);
        }
        ini.ReadSectionValues(secao);
    }
    return tudo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider dados(data, size);
    const QString nome = pastaTemporaria() + QStringLiteral("/PORT.INI");
    {
        const std::string conteudo = dados.ConsumeRandomLengthString(2048);
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(conteudo.data(), qint64(conteudo.size()));
    }
    TIniFile ini(nome);
    const Entradas antes = leTudo(ini);
    const QStringList secoes = ini.ReadSections();

    // A section, key and value to write: made up, or taken from the file.
    QString secao = texto(dados, 24);
    QString chave = texto(dados, 24);
    const QString valor = texto(dados, 48);
    if (secao.isEmpty() && !secoes.isEmpty())
        secao = secoes[dados.ConsumeIntegralInRange<qsizetype>(0, secoes.size() - 1)];
    if (chave.isEmpty() && !secao.isEmpty()) {
        const QStringList chaves = ini.ReadSection(secao);
        if (!chaves.isEmpty())
            chave = chaves[dados.ConsumeIntegralInRange<qsizetype>(0, chaves.size() - 1)];
    }
    try {
        ini.WriteString(secao, chave, valor);
    } catch (const platform::Exception&) {
        return 0; // a name the file layout cannot hold is refused, and nothing is written
    }
    if (ini.ReadString(secao, chave, QStringLiteral("\x01missing")) != lido(valor))
        falha("written value not read back", secao, chave, valor);
    const Entradas depois = leTudo(ini);
    const QString escrita = secao.trimmed().toUpper() + u'\n' + chave.trimmed().toUpper();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        if (it.key() != escrita && depois.value(it.key(), QStringLiteral("\x01missing")) != it.value())
            falha("another entry changed", it.key(), it.value(), depois.value(it.key()));
    }

    if (dados.ConsumeBool()) {
        ini.EraseSection(secao);
        if (ini.SectionExists(secao) || ini.ValueExists(secao, chave))
            falha("erased section still there", secao, chave, valor);
    } else {
        ini.DeleteKey(secao, chave);
    }
    return 0;
}
