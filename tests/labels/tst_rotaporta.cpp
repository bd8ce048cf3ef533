// What each printer port name opens, routine by routine: the one decision every label
// output routine asks.

#include "labels/U_PortaImpressao.h"

#include <QTest>

using platform::print::TextEncoding;

Q_DECLARE_METATYPE(TRotinaSaida)
Q_DECLARE_METATYPE(TTipoSaida)
Q_DECLARE_METATYPE(TextEncoding)

class TestRotaPorta : public QObject {
    Q_OBJECT
private slots:
    void meaningOfEachPortName_data() {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<TRotinaSaida>("rotina");
        QTest::addColumn<TTipoSaida>("tipo");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<TextEncoding>("codificacao");
        constexpr auto zpl = TRotinaSaida::roEnviaImpressora;
        constexpr auto campos = TRotinaSaida::roEnviaArquivoPorta;
        constexpr auto grf = TRotinaSaida::roEnvioGRF;
        constexpr auto garrao = TRotinaSaida::roSegundaViaGarrao;
        constexpr auto raw = TTipoSaida::tsSpoolRaw;
        constexpr auto texto = TTipoSaida::tsTextoImpressoraPadrao;
        constexpr auto arquivo = TTipoSaida::tsArquivo;
        constexpr auto compartilhada = TTipoSaida::tsImpressoraCompartilhada;
        constexpr auto invalida = TTipoSaida::tsPortaInvalida;
        constexpr auto utf8 = TextEncoding::Utf8;
        constexpr auto ansi = TextEncoding::Windows1252;
        const QString nada;

        // GENERIC: raw spooler for the two composition routines in any case; the graphics
        // upload refuses the exact name; the hock label does not know it.
        QTest::newRow("GENERIC template") << "GENERIC" << zpl << raw << "Generic" << utf8;
        QTest::newRow("generic template") << "generic" << zpl << raw << "Generic" << utf8;
        QTest::newRow("GENERIC fields") << "GENERIC" << campos << raw << "GENERIC" << ansi;
        QTest::newRow("Generic fields") << "Generic" << campos << raw << "Generic" << ansi;
        QTest::newRow("GENERIC graphics") << "GENERIC" << grf << invalida << "GENERIC" << utf8;
        QTest::newRow("generic graphics") << "generic" << grf << arquivo << "generic" << utf8;
        QTest::newRow("GENERIC hock") << "GENERIC" << garrao << arquivo << "GENERIC" << ansi;
        // TSPRN, exact case: the default printer as a text device everywhere.
        QTest::newRow("TSPRN template") << "TSPRN" << zpl << texto << nada << utf8;
        QTest::newRow("TSPRN fields") << "TSPRN" << campos << texto << nada << ansi;
        QTest::newRow("TSPRN graphics") << "TSPRN" << grf << texto << nada << utf8;
        QTest::newRow("TSPRN hock") << "TSPRN" << garrao << texto << nada << ansi;
        QTest::newRow("tsprn template") << "tsprn" << zpl << arquivo << "tsprn" << utf8;
        // PRN, exact case: the device for templates and hock labels, the default printer
        // as text for field layouts and graphics.
        QTest::newRow("PRN template") << "PRN" << zpl << arquivo << "PRN" << utf8;
        QTest::newRow("PRN fields") << "PRN" << campos << texto << nada << ansi;
        QTest::newRow("PRN graphics") << "PRN" << grf << texto << nada << utf8;
        QTest::newRow("PRN hock") << "PRN" << garrao << arquivo << "PRN" << ansi;
        QTest::newRow("prn fields") << "prn" << campos << arquivo << "prn" << ansi;
        // Any other name is opened as a file, in the routine's code page.
        QTest::newRow("LPT1 template") << "LPT1" << zpl << arquivo << "LPT1" << utf8;
        QTest::newRow("lpt1 fields") << "lpt1" << campos << arquivo << "lpt1" << ansi;
        QTest::newRow("COM2 graphics") << "COM2" << grf << arquivo << "COM2" << utf8;
        QTest::newRow("file hock") << "etiqueta.txt" << garrao << arquivo << "etiqueta.txt" << ansi;
        // A shared printer is the queue of its share name, for every routine.
        QTest::newRow("share template") << "\\\\SERVIDOR\\ZEBRA" << zpl << compartilhada << "ZEBRA" << utf8;
        QTest::newRow("share fields") << "\\\\SERVIDOR\\ZEBRA" << campos << compartilhada << "ZEBRA" << ansi;
        QTest::newRow("share graphics")
            << "\\\\srv\\Zebra_Linha1" << grf << compartilhada << "Zebra_Linha1" << utf8;
        QTest::newRow("share hock") << "//SERVIDOR/ZEBRA" << garrao << compartilhada << "ZEBRA" << ansi;
        QTest::newRow("share with trailing slash")
            << "\\\\SERVIDOR\\ZEBRA\\" << zpl << compartilhada << "ZEBRA" << utf8;
        // A network path that names no printer could only become a stray local file.
        QTest::newRow("server only") << "\\\\SERVIDOR" << zpl << invalida << "\\\\SERVIDOR" << utf8;
        QTest::newRow("server and slash")
            << "\\\\SERVIDOR\\" << campos << invalida << "\\\\SERVIDOR\\" << ansi;
        QTest::newRow("file on a share") << "\\\\SERVIDOR\\publico\\etiqueta.prn" << zpl << invalida
                                         << "\\\\SERVIDOR\\publico\\etiqueta.prn" << utf8;
    }
    void meaningOfEachPortName() {
        QFETCH(QString, porta);
        QFETCH(TRotinaSaida, rotina);
        QFETCH(TTipoSaida, tipo);
        QFETCH(QString, destino);
        QFETCH(TextEncoding, codificacao);
        const TSaidaPorta saida = SaidaDaPorta(porta, rotina);
        QCOMPARE(int(saida.tipo), int(tipo));
        QCOMPARE(saida.destino, destino);
        QCOMPARE(int(saida.codificacao), int(codificacao));
    }
};

QTEST_GUILESS_MAIN(TestRotaPorta)
#include "tst_rotaporta.moc"
