#include "devices/IdentidadeEtiqueta.h"

#include "platform/text/FormatFloat.h"

using platform::text::StrToInt;

namespace {

// 1-based character of a text; empty past its end.
QString caractere(const QString& texto, int posicao) {
    return posicao >= 1 && posicao <= texto.size() ? texto.mid(posicao - 1, 1) : QString();
}

} // namespace

QString CompletaIdentidade(const QString& digitado) {
    const int tamanho = int(digitado.size());
    if (tamanho >= 16)
        return digitado;
    const int n = 16 - tamanho;
    const QString prefixo = caractere(digitado, 1);
    if (prefixo != QStringLiteral("R") && prefixo != QStringLiteral("A"))
        return QStringLiteral("R") + QString(n - 1, u'0') + digitado;
    return prefixo + QString(n, u'0') + digitado.mid(1);
}

TIdentidadeEtiqueta DecodificaIdentidade(const QString& codigo) {
    TIdentidadeEtiqueta identidade;
    identidade.id_registro_abate = StrToInt(codigo.mid(1, 13));
    const QString lado = caractere(codigo, 15);
    if (lado == QStringLiteral("A"))
        identidade.banda = 1;
    else if (lado == QStringLiteral("B"))
        identidade.banda = 2;
    else
        identidade.banda = int(StrToInt(lado));
    return identidade;
}

std::optional<qint64> CodigoProdutoLido(const QString& leitura) {
    if (caractere(leitura, 1) != QStringLiteral("P") || caractere(leitura, 2) == QStringLiteral("A"))
        return std::nullopt;
    return StrToInt(leitura.mid(2, 10));
}
