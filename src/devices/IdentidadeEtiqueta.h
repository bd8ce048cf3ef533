#pragma once

// What a barcode read or a typed hook identity says, before any database check: a typed
// identity completed to the 16 characters of a carcass traceability label, the slaughter
// record and side such a label names, and the product code of a product barcode.
//
// Traceability label, 1-based: 1 prefix letter ("R"), 2-14 slaughter record, 15 side ("A" or
// "1", "B" or "2"), 16 piece type digit.

#include <QString>

#include <optional>

// A typed identity shorter than 16 characters, completed with zeros after its prefix letter:
// "R" or "A" stays first ("R12" -> "R" + 13 zeros + "12"); anything else gets "R" in front
// ("12345678901234" -> "R0" + the 14 characters). 16 characters or more: unchanged.
QString CompletaIdentidade(const QString& digitado);

struct TIdentidadeEtiqueta {
    qint64 id_registro_abate = 0; // positions 2-14
    int banda = 0;                // position 15: "A" is 1, "B" is 2, a digit is itself
};

// The slaughter record and side of a label. A side other than A, B or a number, or a record
// that is not a number, raises the conversion error of StrToInt (platform::text::EConvertError).
TIdentidadeEtiqueta DecodificaIdentidade(const QString& codigo);

// A reader text starting with "P" whose second character is not "A" is a product barcode: its
// characters 3-12 are the product code with leading zeros. Nullopt for any other text; a code
// that is not a number raises EConvertError.
std::optional<qint64> CodigoProdutoLido(const QString& leitura);
