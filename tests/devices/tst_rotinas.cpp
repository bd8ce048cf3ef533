// The station's peripheral parameters and the device routines: loading from the host tables
// on both backends, serial settings on pseudo-terminals, ports held by other programs, the
// search for the scale's port, and network scales on loopback.

#include "HostDatabase.h"
#include "PseudoTerminal.h"
#include "ScaleSimulator.h"
#include "TestDatabase.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/core/DeviceNames.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/ui/DialogService.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace platform::io;
using platform::db::TQuery;
using platform::ui::ScopedRecordingDialogs;

namespace {

// Shared by the serial and the network warnings; the cases compare caption and text word for word.
const QString kCaption = QStringLiteral(".:: Advertência ::.");

// The name is a port such as COM3 or, for a network scale, the address and port joined by a colon.
QString indisponivel(const QString& nome) {
    return QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(nome);
}

} // namespace

// Runs the device routines against a real database and pseudo-terminals in place of hardware. A
// case links a terminal under a name such as COM3 in its own device folder, loads or builds a
// TParametrizacaoPeriferico, and opens, probes and closes ports through the routines. Messages are
// caught by ScopedRecordingDialogs, so it has to exist before a call that may show one. The
// database lives for the whole run, while its rows and both folders are renewed for each case.
class TestRotinas : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;
    // Each case gets its own temporary folder (PORT.INI) and device folder, and the parameter
    // rows as the fixture writes them, so no case sees what another left behind.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // A port exists for a case when a terminal is linked here under its name; a name without a
    // link counts as missing.
    std::unique_ptr<QTemporaryDir> m_devices;

    void exec(const QString& sql) { testsupport::exec(m_db->db(), sql); }
    QVariant scalar(const QString& sql) { return testsupport::scalar(m_db->db(), sql); }
    QString device(const QString& name) const { return m_devices->filePath(name); }

    // Removes items first, then stations, then the model, and inserts the other way round, so that
    // no item is left pointing at a missing row.
    void parametrosDaEstacao() {
        exec(QStringLiteral("DELETE FROM kovra_pcp.parametro_balanca_item"));
        exec(QStringLiteral("DELETE FROM kovra_pcp.parametro_balanca"));
        exec(QStringLiteral("DELETE FROM kovra_pcp.balanca"));
        // The routine is NULL on purpose, and send form and indicator position are set on the
        // model alone, so that camposEPrecedencia can tell where a value came from.
        exec(QStringLiteral(
            "INSERT INTO kovra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, "
            "posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES (5, 'Indicador x', NULL, 1, 4, 3)"));
        // EST1 has a value in nearly each column, several of them awkward: lower-case ports, a
        // three-letter stability character, 2.7 where an integer is read, and the unknown words
        // 'nada' and 'xon'. EST2 is mostly NULL, which shows what a missing value becomes.
        exec(QStringLiteral(
            "INSERT INTO kovra_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, "
            "balanca, "
            "armazena_buffer, porta, sleep, caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca, "
            "tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, "
            "quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos, bits_dados, bits_parada, "
            "paridade, controle_fluxo, porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, "
            "bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, "
            "controle_fluxo_leitor, "
            "usa_spool_impressao_etiqueta, terminal_sem_porta_serial, porta_impressora_1, equip_clas_porta, "
            "equip_clas_inicio_lombo, porta_leitor_2, bits_segundos_leitor_2, paridade_leitor_2, "
            "porta_leitor_ph, bits_dados_leitor_ph, bits_parada_leitor_ph, equip_clas_bits_segundos, "
            "equip_clas_paridade, equip_clas_controle_fluxo) VALUES "
            "(1, 'EST1', 1, 'modelo p', 1, 'com3', 20, 'EST', 'O', 0, 7, 3, 2, 3, 3, 2, 3, 2.7, 1200, 7, "
            "1.5, "
            "'ímpar', 'hardware', 'com4', 'S', '#', '*', 1200, 8, 1, 'nada', 'xon', 1, 0, 'LPT1', 'com9', "
            "12, 'com5', 19200, 'par', 'com6', 7, 2, 4800, 'marca', 'software'), "
            "(2, 'EST2', 1, 'modelo p', 0, 'COM3', 0, NULL, NULL, NULL, 7, 3, 2, 3, 3, 2, 3, 0, 9600, 8, "
            "NULL, "
            "NULL, NULL, 'COM4', 'S', '', '', 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 0, 'PRN', NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
        // Both items belong to EST1. Item 10 is a network scale with its own port and no wait
        // time; item 11 is a serial scale with a wait time and no port. Each therefore takes the
        // other value from the station. Item 10 has PADRAO 0 and item 11 NULL, and item 11 is the
        // one picked by default.
        exec(QStringLiteral(
            "INSERT INTO kovra_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, "
            "id_balanca, padrao, comunicacao, ip, ip_porta, detectar_porta_serial, comando_leitura_balanca, "
            "protocolo_captura_peso, tamanho_buffer, posicao_inicio_seq_pesagem, porta, sleep, "
            "utiliza_estabilizacao_balanca) VALUES "
            "(10, 1, 5, 0, 'I', '127.0.0.1', 4001, 0, 1, 2, 30, 9, 'com9', NULL, NULL), "
            "(11, 1, 5, NULL, 'S', NULL, NULL, 1, 0, 0, NULL, NULL, NULL, 50, 1)"));
    }

private slots:
    // The loading routine takes no connection as argument, so the database and its tables have to
    // be in place before the first case; init only renews the rows.
    void initTestCase() {
        m_db = std::make_unique<testsupport::TestDatabase>(QStringLiteral("Data_Base"));
        kovra::hostdb::loadSchema(m_db->db());
    }
    // Qt Test calls init and cleanup around each data row too, so the rows of a table-driven case
    // are as separate as whole cases.
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_devices = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid() && m_devices->isValid());
        qputenv("TMPDIR", m_tmp->path().toLocal8Bit()); // PORT.INI of this case stays here
        // The device folder is a setting of the whole process, not of a port object, so it has to
        // point to this case's folder before a port is looked up.
        platform::setDeviceDirectory(m_devices->path());
        parametrosDaEstacao();
    }
    // The device folder setting is cleared before the folder is deleted, so that it does not go on
    // naming a path that is gone.
    void cleanup() {
        platform::setDeviceDirectory(QString());
        m_devices.reset();
        m_tmp.reset();
    }
    void cleanupTestCase() { m_db.reset(); }

    // A station without a row still yields a usable record: not parametrized, but with both
    // stability switches at 1. A row with NULL in such a column gives 0 instead, as
    // camposEPrecedencia shows.
    void semParametros() {
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("NENHUMA"));
        QVERIFY(!p.Parametrizado);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(p.PortaComunicacao, QString());
        QCOMPARE(p.Paridade, ppNenhum);
        QCOMPARE(p.ControleFluxo, cfNenhum);
        QCOMPARE(p.id_parametro_balanca_item, QVariant(0));
        QCOMPARE(p.TempoEspera, 0);

        // The scale is not opened and nothing is shown; a reader takes its port from PORT.INI.
        ScopedRecordingDialogs dialogs;
        // Scale and reader part ways here: without parameters the scale stays closed, silently,
        // while the reader falls back to the last stored settings.
        TComPort balanca;
        QVERIFY(!AbrePortaBalanca(&balanca, p));
        QVERIFY(!balanca.Connected());
        QVERIFY(dialogs.shown.isEmpty());

        kovrasim::PseudoTerminal pty;
        pty.linkAs(device(QStringLiteral("COM5")));
        TComPort gravador;
        // Written by a separate port object. The case gives neither COM5 nor 4800 to leitor, so
        // finding both on it shows that they came through the file.
        gravador.SetPort(QStringLiteral("COM5"));
        gravador.SetBaudRate(4800);
        gravador.StoreSettings(DiretorioTemporario() + QStringLiteral("PORT.INI"));
        TComPort leitor;
        TComDataPacket pacote;
        QVERIFY(AbrePortaLeitor(&leitor, &pacote, p));
        QCOMPARE(leitor.Port(), QStringLiteral("COM5"));
        QCOMPARE(leitor.BaudRate(), 4800);
        QVERIFY(dialogs.shown.isEmpty());
        FechaPorta(&leitor);
    }

    void escolhaDoItem_data() {
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("parametrizado");
        QTest::addColumn<double>("idItem");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<int>("espera");
        // Item 11 has no port, so the station's 'com3' comes through in upper case; its wait of 50
        // wins over the station's 20.
        QTest::newRow("item 0 takes the default (PADRAO NULL)")
            << "EST1" << 0 << true << 11.0 << "COM3" << 50;
        // The reverse of item 11: the port is the item's 'com9', and the wait falls back to the
        // station's 20.
        QTest::newRow("explicit item, item values first") << "EST1" << 10 << true << 10.0 << "COM9" << 20;
        // A missing item is no failure: the station's own values are used and the item id is 0.
        QTest::newRow("station without items") << "EST2" << 0 << true << 0.0 << "COM3" << 0;
        // Asking for an item by number does not fall back to the default one. EST1 exists, yet the
        // record counts as not parametrized.
        QTest::newRow("item of no such station") << "EST1" << 99 << false << 0.0 << "" << 0;
        QTest::newRow("other company") << "EST1" << -1 << false << 0.0 << "" << 0;
    }
    void escolhaDoItem() {
        QFETCH(QString, estacao);
        QFETCH(int, item);
        QFETCH(bool, parametrizado);
        QFETCH(double, idItem);
        QFETCH(QString, porta);
        QFETCH(int, espera);
        // -1 is a marker of this test only: such a row asks company 2 for the station, and the
        // rows belong to company 1.
        const TParametrizacaoPeriferico p = item < 0 ? CarregaParametrizacaoPeriferico(2, estacao)
                                                     : CarregaParametrizacaoPeriferico(1, estacao, item);
        QCOMPARE(p.Parametrizado, parametrizado);
        QCOMPARE(p.id_parametro_balanca_item.toDouble(), idItem);
        QCOMPARE(p.PortaComunicacao, porta);
        QCOMPARE(p.TempoEspera, espera);
        // Leaving the item out must mean the same as passing 0.
        if (item == 0 && estacao == u"EST1")
            QCOMPARE(CarregaParametrizacaoPeriferico(1, estacao).id_parametro_balanca_item.toDouble(),
                     idItem);
    }

    // Three records show the order of precedence: item 11 by default, item 10 by number, and EST2
    // without an item. In general the item's value wins, then the station's or the model's.
    void camposEPrecedencia() {
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"), 0);
        QVERIFY(p.ArmazenaBuffer);
        QCOMPARE(p.Balanca, QStringLiteral("INDICADOR X")); // the model's name, upper case
        // Three names are in play: the station says 'modelo p' and the model 'Indicador x'. With a
        // model behind the item, the model's name wins.
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G")); // no routine on the model
        // A NULL routine becomes G instead of an empty text.
        QCOMPARE(p.CaracterEstab, QStringLiteral("E"));
        // Reads the CARACTER_ZERADA column. For the stability character, only the first letter of
        // 'EST' is kept.
        QCOMPARE(p.CaracterOsc, QStringLiteral("O"));
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);  // the item's 1 over the station's 0
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 0); // NULL
        // The item has no buffer length, and the station's string length of 7 does not stand in
        // for it.
        QCOMPARE(p.TamanhoBuffer, 0);
        // 2.7 arrives as 3, so the value is rounded and not cut.
        QCOMPARE(p.VariacaoVerificacaoPeso, 3.0); // read as an integer
        QCOMPARE(p.BitsSegundos, 1200);
        QCOMPARE(p.BitsParada, 1.5);
        QCOMPARE(p.Paridade, ppImpar);
        QCOMPARE(p.ControleFluxo, cfHardware);
        QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("COM4"));
        QCOMPARE(p.StringInicioLeitor, QStringLiteral("#"));
        QCOMPARE(p.ParidadeLeitor, ppEspaco); // an unknown word
        // 'xon' is unknown as well, but unknown flow control means none, whereas an unknown parity
        // word means space.
        QCOMPARE(p.ControleFluxoLeitor, cfNenhum);
        QCOMPARE(p.FormaEnvioPeso, 1);
        QCOMPARE(p.PosicaoInicioIndicadorPesagem, 4); // the model's, the item has none
        QCOMPARE(p.TamanhoIndicadorPesagem, 3);
        QVERIFY(p.UsaSpoolImpressaoEtiqueta);
        QCOMPARE(p.EquipClasPortaComunicacao, QStringLiteral("COM9"));
        // QCOMPARE wants the same type on both sides, hence the cast of the literal.
        QCOMPARE(p.PosicaoInicialLombo, int16_t(12));
        QCOMPARE(p.balancaComunicacao, QStringLiteral("S"));
        QCOMPARE(p.detectar_porta_serial, int16_t(1));
        QCOMPARE(p.id_parametro_balanca.toDouble(), 1.0);
        // Each device's port and line from its own columns.
        QCOMPARE(p.PortaComunicacaoLeitor2, QStringLiteral("COM5"));
        QCOMPARE(p.BitsSegundosLeitor2, 19200);
        QCOMPARE(p.ParidadeLeitor2, ppPar);
        QCOMPARE(p.PortaComunicacaoLeitorPH, QStringLiteral("COM6"));
        QCOMPARE(p.BitsDadosLeitorPH, 7);
        QCOMPARE(p.BitsParadaLeitorPH, 2.0);
        QCOMPARE(p.EquipClasBitsSegundos, 4800);
        QCOMPARE(p.EquipClasParidade, ppMarca);
        QCOMPARE(p.EquipClasControleFluxo, cfSoftware);

        const TParametrizacaoPeriferico i = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"), 10);
        QCOMPARE(i.TamanhoBuffer, 30);
        // The item's 9 wins over the model's 4, which item 11 had to fall back on.
        QCOMPARE(i.PosicaoInicioIndicadorPesagem, 9);
        QCOMPARE(i.protocoloCapturaPeso, int16_t(2));
        // The one protocol column of the item is found under two names in the record, both with
        // the value 2.
        QCOMPARE(i.protocoloBalancaPrix, int16_t(2));
        QCOMPARE(i.ComandoLeituraPrix, int16_t(1));
        QCOMPARE(i.balancaIP, QStringLiteral("127.0.0.1"));
        QCOMPARE(i.balancaIpPorta, 4001);
        QCOMPARE(i.UtilizaEstabilizacaoBalanca, 0); // the item has none: the station's

        const TParametrizacaoPeriferico s = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST2"));
        QCOMPARE(s.Balanca, QStringLiteral("MODELO P")); // no item, no model: the station's
        QCOMPARE(s.Paridade, ppEspaco);                  // NULL
        // A missing stop-bit value becomes 0, which the scale port then opens with two stop bits;
        // see the row for 0 in configuracaoSerial_data.
        QCOMPARE(s.BitsParada, 0.0);
        QCOMPARE(s.CaracterEstab, QString());
        // The send form lives on the model, and EST2 has no item that leads to one.
        QCOMPARE(s.FormaEnvioPeso, 0);
    }

    // The five devices share one settings record; the names the screens know reach its fields,
    // and a copy of the record is a record of its own.
    void registroSerialPorDispositivo() {
        TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"));
        // Read through the shared record first; the lines below write through one set of names and
        // read through the other, in both directions.
        QCOMPARE(p.SerialBalanca.Porta, p.PortaComunicacao);
        QCOMPARE(p.SerialLeitor.BitsSegundos, 1200);
        QCOMPARE(p.SerialLeitorPH.Porta, QStringLiteral("COM6"));
        QCOMPARE(p.SerialEquipClas.Paridade, ppMarca);
        p.BitsSegundosLeitor = 9600;
        QCOMPARE(p.SerialLeitor.BitsSegundos, 9600);

        // The copy's two sets of names have to refer to the copy itself. If they still led to p,
        // the 2400 written here would show up there.
        TParametrizacaoPeriferico copia = p;
        copia.BitsSegundosLeitor = 2400;
        copia.SerialEquipClas.Porta = QStringLiteral("COM1");
        QCOMPARE(p.BitsSegundosLeitor, 9600);
        QCOMPARE(p.EquipClasPortaComunicacao, QStringLiteral("COM9"));
        QCOMPARE(copia.SerialLeitor.BitsSegundos, 2400);
        QCOMPARE(copia.EquipClasPortaComunicacao, QStringLiteral("COM1"));
        // Assignment is checked apart from copying, since it writes into a record that already has
        // its names bound. p takes the 2400, and the 4800 written to p afterwards must not reach
        // copia.
        p = copia;
        QCOMPARE(p.BitsSegundosLeitor, 2400);
        p.BitsSegundosLeitor = 4800;
        QCOMPARE(copia.BitsSegundosLeitor, 2400);
    }

    // Each word goes through both conversions, so a parity word also shows what flow control makes
    // of a word it does not know, and the other way round. Case does not matter, not even for the
    // accented letter.
    void textosParaEnumeracoes_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("paridade");
        QTest::addColumn<int>("fluxo");
        QTest::newRow("nenhum") << "nenhum" << int(ppNenhum) << int(cfNenhum);
        QTest::newRow("par") << "Par" << int(ppPar) << int(cfNenhum);
        QTest::newRow("ímpar") << "ímpar" << int(ppImpar) << int(cfNenhum);
        // The accent is part of the word: without it the text is unknown and falls to space
        // parity.
        QTest::newRow("impar without accent") << "IMPAR" << int(ppEspaco) << int(cfNenhum);
        QTest::newRow("marca") << "MARCA" << int(ppMarca) << int(cfNenhum);
        // An empty text behaves like an unknown word, not like "nenhum".
        QTest::newRow("empty") << "" << int(ppEspaco) << int(cfNenhum);
        QTest::newRow("hardware") << "hardware" << int(ppEspaco) << int(cfHardware);
        QTest::newRow("software") << "Software" << int(ppEspaco) << int(cfSoftware);
    }
    void textosParaEnumeracoes() {
        QFETCH(QString, texto);
        QFETCH(int, paridade);
        QFETCH(int, fluxo);
        // Compared as int so that the enumerations need no registration as column types.
        QCOMPARE(int(ParidadeDeTexto(texto)), paridade);
        QCOMPARE(int(ControleFluxoDeTexto(texto)), fluxo);
    }

    // The record's serial settings on the components; values outside the lists keep theirs.
    void configuracaoSerial_data() {
        QTest::addColumn<bool>("leitor");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("dados");
        QTest::addColumn<double>("parada");
        QTest::addColumn<int>("paridade");
        QTest::addColumn<int>("fluxo");
        QTest::addColumn<int>("baudEsperado");
        QTest::addColumn<int>("dadosEsperado");
        QTest::addColumn<int>("paradaEsperada");
        QTest::addColumn<int>("paridadeEsperada");
        QTest::addColumn<int>("fluxoEsperado");
        // The even parity and seven data bits come from the record; the scale port accepts 1200,
        // which the reader port below does not.
        QTest::newRow("scale 1200, 7E1")
            << false << 1200 << 7 << 1.0 << int(ppPar) << int(cfNenhum) << 1200 << 7
            << int(TStopBits::sbOneStopBit) << int(TParityBits::prEven) << int(TFlowControl::fcNone);
        // 1200 is not among the reader's rates, so the 9600 set before opening stays, while the
        // other settings are still applied.
        QTest::newRow("reader 1200 keeps 9600")
            << true << 1200 << 8 << 1.0 << int(ppNenhum) << int(cfNenhum) << 9600 << 8
            << int(TStopBits::sbOneStopBit) << int(TParityBits::prNone) << int(TFlowControl::fcNone);
        QTest::newRow("reader 19200, odd, 1.5")
            << true << 19200 << 8 << 1.5 << int(ppImpar) << int(cfSoftware) << 19200 << 8
            << int(TStopBits::sbOne5StopBits) << int(TParityBits::prOdd) << int(TFlowControl::fcSoftware);
        // The value a NULL column turns into, as EST2 shows; it does not keep the port's own
        // setting.
        QTest::newRow("stop bits 0 are two")
            << false << 115200 << 8 << 0.0 << int(ppMarca) << int(cfHardware) << 115200 << 8
            << int(TStopBits::sbTwoStopBits) << int(TParityBits::prMark) << int(TFlowControl::fcHardware);
        // 1234 and 9 are not in the lists, so the rate stays at the 2400 set beforehand and the
        // data bits at the component's 8. Two stop bits and space parity are valid and applied.
        QTest::newRow("odd values keep the defaults")
            << false << 1234 << 9 << 2.0 << int(ppEspaco) << int(cfNenhum) << 2400 << 8
            << int(TStopBits::sbTwoStopBits) << int(TParityBits::prSpace) << int(TFlowControl::fcNone);
    }
    void configuracaoSerial() {
        QFETCH(bool, leitor);
        QFETCH(int, baud);
        QFETCH(int, dados);
        QFETCH(double, parada);
        QFETCH(int, paridade);
        QFETCH(int, fluxo);
        kovrasim::PseudoTerminal pty;
        pty.linkAs(device(QStringLiteral("COM3")));
        TParametrizacaoPeriferico p;
        // Needed even though the record is filled by hand: without it the scale is not opened and
        // the reader reads PORT.INI.
        p.Parametrizado = true;
        TComPort porta;
        TComDataPacket pacote;
        bool aberta;
        if (leitor) {
            // Differs from the scale's 2400 below, so a kept rate can be told from one the routine
            // might have set.
            porta.SetBaudRate(9600); // the reader port's design-time rate
            p.PortaComunicacaoLeitor = QStringLiteral("COM3");
            p.BitsSegundosLeitor = baud;
            p.BitsDadosLeitor = dados;
            p.BitsParadaLeitor = parada;
            p.ParidadeLeitor = TParidadePeriferico(paridade);
            p.ControleFluxoLeitor = TControleFluxo(fluxo);
            aberta = AbrePortaLeitor(&porta, &pacote, p);
        } else {
            porta.SetBaudRate(2400); // the scale port's design-time rate
            p.PortaComunicacao = QStringLiteral("COM3");
            p.BitsSegundos = baud;
            p.BitsDados = dados;
            p.BitsParada = parada;
            p.Paridade = TParidadePeriferico(paridade);
            p.ControleFluxo = TControleFluxo(fluxo);
            aberta = AbrePortaBalanca(&porta, p);
        }
        QVERIFY(aberta);
        QVERIFY(porta.Connected());
        // The port name has to resolve to the link in this case's device folder.
        QCOMPARE(porta.DevicePath(), device(QStringLiteral("COM3")));
        QTEST(porta.BaudRate(), "baudEsperado");
        QTEST(porta.DataBits(), "dadosEsperado");
        QTEST(int(porta.StopBits()), "paradaEsperada");
        QTEST(int(porta.Parity()), "paridadeEsperada");
        QTEST(int(porta.FlowControl()), "fluxoEsperado");
        // Released at the end of the row; closing also writes PORT.INI, which stays in this row's
        // own folder.
        FechaPorta(&porta);
        QVERIFY(!porta.Connected());
    }

    // The scale opened on its mapped device receives what the scale sends; closing stores
    // the settings in PORT.INI; the reader's packets come without their start and stop.
    void balancaELeitorAbertos() {
        // The terminals are linked before the ports open, because a name without a device behind
        // it is refused with a warning.
        kovrasim::PseudoTerminal balancaPty, leitorPty;
        balancaPty.linkAs(device(QStringLiteral("COM3")));
        leitorPty.linkAs(device(QStringLiteral("COM4")));
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"));
        ScopedRecordingDialogs dialogs;
        TComPort balanca, leitor;
        TComDataPacket pacote;
        QVERIFY(AbrePortaBalanca(&balanca, p));
        QVERIFY(AbrePortaLeitor(&leitor, &pacote, p));
        QStringList codigos;
        // Connected before the text is written, so that the packet cannot pass unseen.
        connect(&pacote, &TComDataPacket::Packet, this, [&](const QString& c) { codigos << c; });
        // EST1 sets # and * as the reader's start and stop. What comes before the # is dropped,
        // and the packet holds only 000123.
        leitorPty.write("lixo#000123*");
        QTRY_COMPARE(codigos, QStringList{"000123"});
        // Split after the STX because E is a hex digit and would otherwise be read as part of the
        // escape.
        balancaPty.write("\x02"
                         "E0001000\x03");
        QString lido;
        // The macro evaluates its expression again on each try, so the += gathers a text that
        // arrives in several pieces.
        QTRY_COMPARE((lido += balanca.ReadStr(100)), QStringLiteral("\x02"
                                                                    "E0001000\x03"));
        // Closing writes the settings, so PORT.INI can be checked only after this call.
        FechaPorta(&balanca);
        QVERIFY(!balanca.Connected());
        TComPort relida;
        relida.LoadSettings(DiretorioTemporario() + QStringLiteral("PORT.INI"));
        QCOMPARE(relida.Port(), QStringLiteral("COM3"));
        QCOMPARE(relida.BaudRate(), 1200);
        // Odd parity has come all the way from the word 'ímpar' in the table through the record,
        // the port and the file.
        QCOMPARE(relida.Parity(), TParityBits::prOdd);
        // Closed only after the file has been checked, since closing a second port could put its
        // own settings in the same file.
        FechaPorta(&leitor);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Another program holding the device makes it count as missing, with the warning.
    void portaOcupadaPorOutroPrograma() {
        kovrasim::PseudoTerminal pty;
        pty.linkAs(device(QStringLiteral("COM3")));
        // The free device is checked first, so that the refusal further down can only come from
        // the lock. A name without a link and an empty name both count as missing.
        QVERIFY(PortaSerialExiste(QStringLiteral("COM3")));
        QVERIFY(!PortaSerialExiste(QStringLiteral("COM17")));
        QVERIFY(!PortaSerialExiste(QString()));
        // One process that opens the device, locks it and keeps it: killing it frees the port.
        QProcess outro;
        // With bash -c the argument after the script becomes $0, here the terminal's path.
        // Descriptor 9 holds the lock, and the final exec keeps it open in the same process.
        outro.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"),
                     QStringLiteral("exec 9<>\"$0\"; flock -x 9; echo locked; exec sleep 30"),
                     pty.slavePath()});
        // Waits for the word printed after flock, as before that the lock may not be held yet and
        // the next check could pass by chance.
        QVERIFY(outro.waitForReadyRead(10000));
        QCOMPARE(outro.readAll(), QByteArray("locked\n"));
        QVERIFY(!PortaSerialExiste(QStringLiteral("COM3")));
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacao = QStringLiteral("COM3");
        p.PortaComunicacaoLeitor = QStringLiteral("COM3");
        ScopedRecordingDialogs dialogs;
        TComPort balanca;
        QVERIFY(!AbrePortaBalanca(&balanca, p));
        QVERIFY(!balanca.Connected());
        TComPort leitor;
        // A null packet is accepted here, because the port is refused before it would be needed.
        QVERIFY(!AbrePortaLeitor(&leitor, nullptr, p));
        // One warning for the scale and one for the reader, with the same caption and text.
        QCOMPARE(dialogs.shown.size(), 2);
        for (const auto& m : dialogs.shown) {
            QCOMPARE(m.kind, platform::ui::MessageKind::Warning);
            QCOMPARE(m.caption, kCaption);
            QCOMPARE(m.text, indisponivel(QStringLiteral("COM3")));
            QCOMPARE(m.buttons, int(platform::ui::mbOK));
        }
        outro.kill();
        outro.waitForFinished();
        // The system drops the lock when the process ends and its descriptors close; the check is
        // repeated to allow for a short delay.
        QTRY_VERIFY(PortaSerialExiste(QStringLiteral("COM3")));
    }

    // The parameters say COM1, the scale answers on COM7: COM1..COM6 stay silent, the item is
    // updated to COM7 and the port is left open there. The scale's packet splitter is bound to
    // the port as the weighing screen binds it before the search, and the window goes on
    // handling its events while the ports are probed.
    void detectaPortaDaBalanca() {
        // Held for the whole search, because a terminal that is destroyed takes its device with
        // it. COM1 to COM6 must exist and stay silent, so that each is opened and waited on.
        std::vector<std::unique_ptr<kovrasim::PseudoTerminal>> mudas;
        for (int n = 1; n <= 6; ++n) {
            mudas.push_back(std::make_unique<kovrasim::PseudoTerminal>());
            mudas.back()->linkAs(device(QStringLiteral("COM%1").arg(n)));
        }
        kovrasim::ScaleSimulator simulador;
        simulador.openPty(device(QStringLiteral("COM7")));
        simulador.setWeight(12.5);
        // The simulator sends without being asked and often enough for the probe of COM7 to hear
        // it within its wait.
        simulador.setRate(50);
        simulador.start();
        // Changes item 11, the one the station loads by default and the one the search must write
        // back to.
        exec(QStringLiteral("UPDATE kovra_pcp.parametro_balanca_item SET porta = 'COM1' WHERE "
                            "id_parametro_balanca_item = 11"));
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM1"));
        ScopedRecordingDialogs dialogs;

        // The weighing screen's scale components, bound and configured as it does when shown.
        TComPort porta;
        TComDataPacket pacote;
        // Bound before the search starts, so packet splitting is already active while the search
        // changes ports and reads from them.
        pacote.SetComPort(&porta);
        TBalanca balanca;
        TLeituraBalanca leitura(balanca);
        QStringList textos;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) { textos << t; });
        leitura.ConectaPacote(&pacote);
        leitura.Configura(p, &pacote);
        // Without weighing switched on, the wait for texts at the end of the search would test
        // nothing the screen does.
        leitura.SetPesando(true);

        // Counts timer ticks during the search. They can come only from events being handled
        // inside DetectaPortaSerial.
        int batidas = 0;
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, this, [&] { ++batidas; });
        relogio.start(10);
        // COM1 exists, so opening succeeds although no scale is there; the silence is noticed only
        // by the search.
        QVERIFY(AbrePortaBalanca(&porta, p));
        DetectaPortaSerial(p, &porta);
        relogio.stop();
        QVERIFY(dialogs.shown.isEmpty());
        // The port object itself has moved to the port that answered, so the caller can go on
        // using it without opening it again.
        QCOMPARE(porta.Port(), QStringLiteral("COM7"));
        QVERIFY(porta.Connected());
        QCOMPARE(scalar(QStringLiteral("SELECT porta FROM kovra_pcp.parametro_balanca_item "
                                       "WHERE id_parametro_balanca_item = 11"))
                     .toString(),
                 QStringLiteral("COM7"));
        // Seven probes, six of them waiting out their time in silence: the timer kept firing.
        QVERIFY2(batidas >= 10, qPrintable(QString::number(batidas)));
        // After the search the scale's texts go to the screen again.
        QTRY_VERIFY(!textos.isEmpty());
        // The last text has to equal a whole frame of the simulator for 12.5, so the search left
        // no half-read text in the splitter.
        QCOMPARE(textos.last(), QString::fromLatin1(simulador.frame().format(12.5, true)));

        // Now the configured port answers at once: nothing is searched or stored.
        exec(QStringLiteral("UPDATE kovra_pcp.parametro_balanca_item SET porta = 'com7' WHERE "
                            "id_parametro_balanca_item = 11"));
        const TParametrizacaoPeriferico q = CarregaParametrizacaoPeriferico(1, QStringLiteral("EST1"));
        // The port is still connected to COM7 from the search; opening it again must succeed and
        // not mistake its own hold on the device for another program's.
        QVERIFY(AbrePortaBalanca(&porta, q));
        DetectaPortaSerial(q, &porta);
        QCOMPARE(porta.Port(), QStringLiteral("COM7"));
        QCOMPARE(scalar(QStringLiteral("SELECT porta FROM kovra_pcp.parametro_balanca_item "
                                       "WHERE id_parametro_balanca_item = 11"))
                     .toString(),
                 QStringLiteral("com7"));
        FechaPorta(&porta);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The screen closing its port while the search runs ends the search: no port is reopened
    // behind its back and no message comes after it.
    void fecharDuranteABusca() {
        // Three silent ports keep the search busy long enough to be interrupted.
        std::vector<std::unique_ptr<kovrasim::PseudoTerminal>> mudas;
        for (int n = 1; n <= 3; ++n) {
            mudas.push_back(std::make_unique<kovrasim::PseudoTerminal>());
            mudas.back()->linkAs(device(QStringLiteral("COM%1").arg(n)));
        }
        // Built by hand, without an item from the tables, since this search must not get as far as
        // storing a port.
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacao = QStringLiteral("COM1");
        p.detectar_porta_serial = 1;
        ScopedRecordingDialogs dialogs;
        TComPort porta;
        QVERIFY(AbrePortaBalanca(&porta, p));
        bool fechada = false;
        // The timer can fire only once events are handled, and that happens first inside
        // DetectaPortaSerial, so the port is closed in the middle of the search.
        QTimer::singleShot(0, &porta, [&] {
            FechaPorta(&porta);
            fechada = true;
        });
        DetectaPortaSerial(p, &porta);
        // Guards the case itself: had the timer not fired during the search, the checks below
        // would prove nothing.
        QVERIFY(fechada);
        QVERIFY(!porta.Connected());
        // The name is still the configured one, so the search did not move on to COM2 after the
        // close.
        QCOMPARE(porta.Port(), QStringLiteral("COM1"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void balancaNaoLocalizada() {
        // The only device present, and it does not answer; the other names are probed and found
        // missing.
        kovrasim::PseudoTerminal muda;
        muda.linkAs(device(QStringLiteral("COM2")));
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacao = QStringLiteral("COM2");
        p.detectar_porta_serial = 1;
        ScopedRecordingDialogs dialogs;
        TComPort porta;
        QVERIFY(AbrePortaBalanca(&porta, p));
        DetectaPortaSerial(p, &porta);
        QCOMPARE(porta.Port(), QStringLiteral("COM20")); // the last name probed
        // The missing ports on the way bring no warnings of their own; there is one message for
        // the whole search.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, platform::ui::MessageKind::Warning);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está "
                                "ligada e conectada na Estação de Trabalho!!"));

        p.detectar_porta_serial = 0; // not asked for: nothing probed
        // Reset from COM20, so that a port left untouched can be told from one that was probed.
        porta.SetPort(QStringLiteral("COM2"));
        DetectaPortaSerial(p, &porta);
        QCOMPARE(porta.Port(), QStringLiteral("COM2"));
        // The count includes the message of the search above, so 1 means that no second one was
        // shown.
        QCOMPARE(dialogs.shown.size(), 1);
    }

    void balancaDeRede_data() {
        QTest::addColumn<bool>("escutando");
        QTest::newRow("connects") << true;
        QTest::newRow("nobody listens") << false;
    }
    // Opening only starts the connection; VerificaConexaoBalanca then waits for the outcome and
    // shows the warning if there is none.
    void balancaDeRede() {
        QFETCH(bool, escutando);
        QTcpServer servidor;
        // Port 0 lets the system pick a free one, so runs side by side do not collide.
        QVERIFY(servidor.listen(QHostAddress::LocalHost, 0));
        // Read before the server may be closed, because a closed server no longer reports its
        // port.
        const quint16 numero = servidor.serverPort();
        // Closing gives a port that was free a moment ago and now refuses connections, which makes
        // the failing row quick and predictable.
        if (!escutando)
            servidor.close();
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = numero; // loopback hands out ports above 32767
        ScopedRecordingDialogs dialogs;
        TClientSocket cliente;
        // Zeroing ErrorCode is the VCL way to mark a socket error as handled, so the refused
        // connection does not surface as an error of its own.
        connect(&cliente, &TClientSocket::Error, this, [](TSocketError* e) { e->ErrorCode = 0; });
        QVERIFY(!AbrePortaBalanca(&cliente, p)); // false: the connection completes later
        QCOMPARE(VerificaConexaoBalanca(&cliente), escutando);
        if (escutando) {
            QVERIFY(dialogs.shown.isEmpty());
            // The same FechaPorta closes serial ports and sockets, choosing by the type of the
            // object.
            FechaPorta(&cliente);
            QVERIFY(!cliente.Active());
        } else {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown[0].caption, kCaption);
            // Same text as for a serial port, with address and port number in place of the COM
            // name.
            QCOMPARE(dialogs.shown[0].text, indisponivel(QStringLiteral("127.0.0.1:%1").arg(numero)));
        }
    }

    void dispositivoDesconhecido() {
        ScopedRecordingDialogs dialogs;
        // A plain QObject is neither a port nor a socket, so the scale routine cannot open it.
        QObject outro;
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        QVERIFY(!AbrePortaBalanca(&outro, p));
        // A socket is a valid scale but not a valid reader, so the reader routine refuses it with
        // the same message.
        TClientSocket cliente;
        QVERIFY(!AbrePortaLeitor(&cliente, nullptr, p));
        QCOMPARE(dialogs.shown.size(), 2);
        for (const auto& m : dialogs.shown)
            QCOMPARE(m.text,
                     QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
        FechaPorta(&outro); // nothing to close: nothing happens
    }

    void utilitarios() {
        // Points, letters, signs, blanks and the CR all go; only the digits stay, in their order.
        QCOMPARE(SomenteNumeros(QStringLiteral(" 1.2a3-4\r")), QStringLiteral("1234"));
        QCOMPARE(SomenteNumeros(QStringLiteral("abc")), QString());
        // Both commas are replaced, not just the first one.
        QCOMPARE(SubstituiCaracter(QStringLiteral("1,234,5"), u',', u'.'), QStringLiteral("1.234.5"));
        const QString dir = DiretorioTemporario();
        // The slash at the end matters, because callers append PORT.INI to the result directly.
        QVERIFY(dir.endsWith(QStringLiteral("/TREMOLAN/")));
        // Follows the TMPDIR set in init, which is what keeps the PORT.INI of one case away from
        // the next.
        QVERIFY(dir.startsWith(m_tmp->path()));
        // The case's temporary folder starts out empty, so the call itself has to create the
        // subfolder.
        QVERIFY(QDir(dir).exists());
    }
};

QTEST_MAIN(TestRotinas)
#include "tst_rotinas.moc"
