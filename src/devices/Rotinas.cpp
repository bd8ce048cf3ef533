#include "devices/Rotinas.h"

#include "devices/AvisoDispositivo.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/core/DeviceNames.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>

using platform::io::EComPort;
using platform::io::TClientSocket;
using platform::io::TComDataPacket;
using platform::io::TComPort;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");
const QString kArquivoPortas = QStringLiteral("PORT.INI");

void Advertencia(const QString& texto) {
    platform::ui::showMessage(platform::ui::MessageKind::Warning,
                              QCoreApplication::translate("Rotinas", ".:: Advertência ::."), texto,
                              platform::ui::mbOK);
}

QString PortaIndisponivel(const QString& nome) {
    return QCoreApplication::translate(
               "Rotinas", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(nome);
}

QString DispositivoDesconhecido() {
    return QCoreApplication::translate("Rotinas",
                                       "Dispositivo desconhecido.\rEntre em contato com o suporte técnico!");
}

// The serial settings of a device from the record; values outside the lists leave the
// component as it was.
void AplicaSerial(TComPort& porta, const TConfiguracaoSerial& s, std::initializer_list<int> velocidades) {
    for (int v : velocidades)
        if (v == s.BitsSegundos)
            porta.SetBaudRate(v);
    if (s.BitsDados >= 5 && s.BitsDados <= 8)
        porta.SetDataBits(s.BitsDados);
    if (s.BitsParada == 1.0)
        porta.SetStopBits(platform::io::TStopBits::sbOneStopBit);
    else if (s.BitsParada == 1.5)
        porta.SetStopBits(platform::io::TStopBits::sbOne5StopBits);
    else
        porta.SetStopBits(platform::io::TStopBits::sbTwoStopBits);
    switch (s.Paridade) {
    case ppNenhum:
        porta.SetParity(platform::io::TParityBits::prNone);
        break;
    case ppPar:
        porta.SetParity(platform::io::TParityBits::prEven);
        break;
    case ppImpar:
        porta.SetParity(platform::io::TParityBits::prOdd);
        break;
    case ppMarca:
        porta.SetParity(platform::io::TParityBits::prMark);
        break;
    case ppEspaco:
        porta.SetParity(platform::io::TParityBits::prSpace);
        break;
    }
    switch (s.ControleFluxo) {
    case cfNenhum:
        porta.SetFlowControl(platform::io::TFlowControl::fcNone);
        break;
    case cfHardware:
        porta.SetFlowControl(platform::io::TFlowControl::fcHardware);
        break;
    case cfSoftware:
        porta.SetFlowControl(platform::io::TFlowControl::fcSoftware);
        break;
    }
}

void EsperaProcessando(int ms) {
    TLeituraBalanca::Espera(ms);
    QCoreApplication::processEvents();
}

} // namespace

TParidadePeriferico ParidadeDeTexto(const QString& texto) {
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return ppNenhum;
    if (t == u"PAR")
        return ppPar;
    if (t == u"ÍMPAR")
        return ppImpar;
    if (t == u"MARCA")
        return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDeTexto(const QString& texto) {
    const QString t = texto.toUpper();
    if (t == u"HARDWARE")
        return cfHardware;
    if (t == u"SOFTWARE")
        return cfSoftware;
    return cfNenhum;
}

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao) {
    return CarregaParametrizacaoPeriferico(codigoEmpresa, nomeEstacao, 0);
}

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                          int itemBalanca) {
    TParametrizacaoPeriferico r; // reset values
    platform::db::TQuery q(kDataBase);
    // Scale settings both tables hold: the item's value, else the station's.
    auto nvl = [](const char* coluna) {
        return QStringLiteral("COALESCE(PBI.%1, P.%1) AS %1").arg(QLatin1String(coluna));
    };
    q.SQL << QStringLiteral("SELECT /*ROTINASBALANCA*/")
          << QStringLiteral(
                 "  P.ARMAZENA_BUFFER, COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) AS NOME_MODELO_BALANCA,")
          << QStringLiteral("  COALESCE(B.ROTINA, 'G') AS ROTINA,");
    for (const char* c : {"PORTA",
                          "SLEEP",
                          "CARACTER_ESTAB",
                          "CARACTER_ZERADA",
                          "MASCARA_STRING_PESO",
                          "UTILIZA_ESTABILIZACAO_BALANCA",
                          "TAMANHO_STRING",
                          "NUMERO_DECIMAIS",
                          "INICIO_STRING",
                          "FIM_STRING",
                          "POSICOES_PESO",
                          "POSICOES_ESTAB",
                          "QUANTIDADE_VERIFICACAO_PESO",
                          "VARIACAO_VERIFICACAO_PESO",
                          "BITS_SEGUNDOS",
                          "BITS_DADOS",
                          "BITS_PARADA",
                          "PARIDADE",
                          "CONTROLE_FLUXO",
                          "INTERVALO_PESO"})
        q.SQL << QStringLiteral("  ") + nvl(c) + QStringLiteral(",");
    q.SQL
        << QStringLiteral(
               "  P.UTILIZA_ESTABILIZACAO_BALANCAO, COALESCE(PBI.TAMANHO_BUFFER, 0) AS TAMANHO_BUFFER,")
        << QStringLiteral("  B.FORMA_ENVIO_PESO,")
        << QStringLiteral("  COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) AS "
                          "POSICAO_INICIO_SEQ_PESAGEM,")
        << QStringLiteral(
               "  COALESCE(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) AS TAMANHO_SEQ_PESAGEM,")
        << QStringLiteral("  P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,")
        << QStringLiteral(
               "  P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR,")
        << QStringLiteral("  P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL, P.ATIVA_LEITOR_2,")
        << QStringLiteral(
               "  P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,")
        << QStringLiteral("  P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2,")
        << QStringLiteral("  P.PARIDADE_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2,")
        << QStringLiteral(
               "  P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,")
        << QStringLiteral("  P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH,")
        << QStringLiteral("  P.UTILIZA_LEITOR_PH, P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH,")
        << QStringLiteral(
               "  P.TAMANHO_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH, P.NUMERO_DECIMAIS_MEDICAO_PH,")
        << QStringLiteral("  P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,")
        << QStringLiteral(
               "  P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR,")
        << QStringLiteral("  P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS,")
        << QStringLiteral("  P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_PARIDADE, P.EQUIP_CLAS_CONTROLE_FLUXO,")
        << QStringLiteral(
               "  P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO, P.EQUIP_CLAS_INICIO_LOMBO,")
        << QStringLiteral("  P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,")
        << QStringLiteral(
               "  PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, P.TROCAR_PROD_BALANCA_ZERADA,")
        << QStringLiteral(
               "  P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2, PBI.COMUNICACAO, PBI.IP, PBI.IP_PORTA,")
        << QStringLiteral("  P.TERMINAL_DIF, PBI.DETECTAR_PORTA_SERIAL, PBI.ID_PARAMETRO_BALANCA_ITEM,")
        << QStringLiteral("  P.ID_PARAMETRO_BALANCA") << QStringLiteral("FROM KOVRA_PCP.PARAMETRO_BALANCA P")
        << QStringLiteral("LEFT JOIN KOVRA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = "
                          "P.ID_PARAMETRO_BALANCA")
        << QStringLiteral("LEFT JOIN KOVRA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA")
        << QStringLiteral("WHERE P.ESTACAO = :NOME_ESTACAO")
        << QStringLiteral("  AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    if (itemBalanca != 0)
        q.SQL << QStringLiteral("  AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA");
    else
        q.SQL << QStringLiteral("  AND COALESCE(PBI.PADRAO, 1) = 1 AND :ITEM_BALANCA = :ITEM_BALANCA");
    q.ParamByName(QStringLiteral("NOME_ESTACAO")).SetAsString(nomeEstacao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
    q.ParamByName(QStringLiteral("ITEM_BALANCA")).SetAsInteger(itemBalanca);
    q.Open();
    if (q.IsEmpty())
        return r;
    q.First();

    auto texto = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    auto inteiro = [&](const char* c) { return int32_t(q.FieldByName(QLatin1String(c)).AsInteger()); };
    auto pequeno = [&](const char* c) { return int16_t(q.FieldByName(QLatin1String(c)).AsInteger()); };
    auto real = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
    auto booleano = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsInteger() == 1; };
    // One device's port and line settings: its columns share a prefix or a suffix.
    auto serial = [&](const QString& prefixo, const QString& sufixo) {
        auto campo = [&](const char* nome) { return q.FieldByName(prefixo + QLatin1String(nome) + sufixo); };
        TConfiguracaoSerial c;
        c.Porta = campo("PORTA").AsString().toUpper();
        c.BitsSegundos = int32_t(campo("BITS_SEGUNDOS").AsInteger());
        c.BitsDados = int32_t(campo("BITS_DADOS").AsInteger());
        c.BitsParada = campo("BITS_PARADA").AsFloat();
        c.Paridade = ParidadeDeTexto(campo("PARIDADE").AsString());
        c.ControleFluxo = ControleFluxoDeTexto(campo("CONTROLE_FLUXO").AsString());
        return c;
    };

    r.Parametrizado = true;
    r.ArmazenaBuffer = booleano("ARMAZENA_BUFFER");
    r.Balanca = texto("NOME_MODELO_BALANCA").toUpper();
    r.TipoRotinaBalanca = texto("ROTINA").toUpper();
    r.SerialBalanca = serial(QString(), QString());
    r.TempoEspera = inteiro("SLEEP");
    r.CaracterEstab = texto("CARACTER_ESTAB").left(1);
    r.CaracterOsc = texto("CARACTER_ZERADA").left(1);
    r.MascaraStringPeso = texto("MASCARA_STRING_PESO");
    r.UtilizaEstabilizacaoBalanca = inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    r.TamanhoBuffer = inteiro("TAMANHO_BUFFER");
    r.TamanhoString = inteiro("TAMANHO_STRING");
    r.NumeroDecimais = inteiro("NUMERO_DECIMAIS");
    r.CaracterInicio = inteiro("INICIO_STRING");
    r.CaracterFim = inteiro("FIM_STRING");
    r.PosicoesInicioPeso = inteiro("POSICOES_PESO");
    r.PosicoesInicioEstab = inteiro("POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = inteiro("QUANTIDADE_VERIFICACAO_PESO");
    r.VariacaoVerificacaoPeso = double(inteiro("VARIACAO_VERIFICACAO_PESO"));
    r.IntervaloPeso = inteiro("INTERVALO_PESO");
    r.SerialLeitor = serial(QString(), QStringLiteral("_LEITOR"));
    r.TipoLeitor = texto("TIPO_LEITOR");
    r.StringInicioLeitor = texto("STRING_INICIO_LEITOR");
    r.StringFimLeitor = texto("STRING_FIM_LEITOR");
    r.EnviarFeedBackLeitorSerial = inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    r.FormaEnvioPeso = inteiro("FORMA_ENVIO_PESO");
    r.PosicaoInicioIndicadorPesagem = inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    r.TamanhoIndicadorPesagem = inteiro("TAMANHO_SEQ_PESAGEM");
    r.AtivaLeitor2 = inteiro("ATIVA_LEITOR_2");
    r.SerialLeitor2 = serial(QString(), QStringLiteral("_LEITOR_2"));
    r.TipoLeitor2 = texto("TIPO_LEITOR_2");
    r.StringInicioLeitor2 = texto("STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = texto("STRING_FIM_LEITOR_2");
    r.EnviarFeedBackLeitorSerial2 = inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
    r.SerialLeitorPH = serial(QString(), QStringLiteral("_LEITOR_PH"));
    r.TipoLeitorPH = texto("TIPO_LEITOR_PH");
    r.TerminalPossuiLeitorPH = inteiro("UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = texto("STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = texto("STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = inteiro("TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = inteiro("POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
    r.UsaSpoolImpressaoEtiqueta = booleano("USA_SPOOL_IMPRESSAO_ETIQUETA");
    r.TerminalSemPortaSerial = inteiro("TERMINAL_SEM_PORTA_SERIAL");
    r.utilizaRFID = inteiro("UTILIZA_RFID");
    r.EquipClasConfirmacaoAuto = booleano("EQUIP_CLAS_CONFIRMACAO_AUTO");
    r.EquipClasCarcIniStr = texto("EQUIP_CLAS_CARC_INI_STR");
    r.EquipClasCarcFimStr = texto("EQUIP_CLAS_CARC_FIM_STR");
    r.SerialEquipClas = serial(QStringLiteral("EQUIP_CLAS_"), QString());
    r.PosicaoInicialToucinho = pequeno("EQUIP_CLAS_INICIO_TOUCINHO");
    r.TamanhoToucinho = pequeno("EQUIP_CLAS_TAMANHO_TOUCINHO");
    r.PosicaoInicialLombo = pequeno("EQUIP_CLAS_INICIO_LOMBO");
    r.TamanhoLombo = pequeno("EQUIP_CLAS_TAMANHO_LOMBO");
    r.PosicaoCarneMagra = pequeno("EQUIP_CLAS_INICIO_PCM");
    r.TamanhoCarneMagra = pequeno("EQUIP_CLAS_TAMANHO_PCM");
    r.ComandoLeituraPrix = pequeno("COMANDO_LEITURA_BALANCA");
    r.protocoloBalancaPrix = pequeno("PROTOCOLO_CAPTURA_PESO");
    r.trocarProdBalancaZerada = pequeno("TROCAR_PROD_BALANCA_ZERADA");
    r.protocoloCapturaPeso = pequeno("PROTOCOLO_CAPTURA_PESO");
    r.portaImpressora1 = texto("PORTA_IMPRESSORA_1");
    r.portaImpressora2 = texto("PORTA_IMPRESSORA_2");
    r.balancaComunicacao = texto("COMUNICACAO");
    r.balancaIP = texto("IP");
    r.balancaIpPorta = inteiro("IP_PORTA");
    r.terminalDIF = pequeno("TERMINAL_DIF");
    r.detectar_porta_serial = pequeno("DETECTAR_PORTA_SERIAL");
    r.id_parametro_balanca_item = real("ID_PARAMETRO_BALANCA_ITEM");
    r.id_parametro_balanca = real("ID_PARAMETRO_BALANCA");
    return r;
}

bool AbrePortaBalanca(QObject* dispositivo, const TParametrizacaoPeriferico& parametro) {
    const QString diretorio = DiretorioTemporario();
    FechaPorta(dispositivo);
    if (auto* porta = qobject_cast<TComPort*>(dispositivo)) {
        if (!parametro.Parametrizado) {
            porta->LoadSettings(diretorio + kArquivoPortas);
        } else {
            porta->SetPort(parametro.PortaComunicacao);
            AplicaSerial(*porta, parametro.SerialBalanca,
                         {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200,
                          128000, 256000});
        }
        if (parametro.PortaComunicacao.isEmpty())
            return false;
        // A scale unplugged later is waited for by the port and the operator told once.
        TAvisoDispositivo::Vigia(porta, TAvisoDispositivo::Balanca());
        try {
            if (!PortaSerialExiste(parametro.PortaComunicacao)) {
                Advertencia(PortaIndisponivel(parametro.PortaComunicacao));
                return false;
            }
            porta->Open();
            porta->ClearBuffer(true, true);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    if (auto* cliente = qobject_cast<TClientSocket*>(dispositivo)) {
        try {
            cliente->Close();
            TLeituraBalanca::Espera(250);
            cliente->SetHost(parametro.balancaIP);
            cliente->SetPort(parametro.balancaIpPorta);
            TAvisoDispositivo::Vigia(cliente, TAvisoDispositivo::Balanca());
            cliente->Open();
        } catch (const std::exception& e) {
            Advertencia(QCoreApplication::translate(
                            "Rotinas", "Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                            .arg(parametro.balancaIP)
                            .arg(parametro.balancaIpPorta)
                            .arg(QString::fromUtf8(e.what())));
        }
        return false;
    }
    Advertencia(DispositivoDesconhecido());
    return false;
}

bool AbrePortaLeitor(QObject* dispositivo, TComDataPacket* pacote,
                     const TParametrizacaoPeriferico& parametro) {
    const QString diretorio = DiretorioTemporario();
    FechaPorta(dispositivo);
    auto* porta = qobject_cast<TComPort*>(dispositivo);
    if (!porta) {
        Advertencia(DispositivoDesconhecido());
        return false;
    }
    TParametrizacaoPeriferico p = parametro;
    if (!p.Parametrizado) {
        porta->LoadSettings(diretorio + kArquivoPortas);
        p.PortaComunicacaoLeitor = porta->Port();
    }
    if (!PortaSerialExiste(p.PortaComunicacaoLeitor)) {
        Advertencia(PortaIndisponivel(p.PortaComunicacaoLeitor));
        return false;
    }
    if (p.Parametrizado) {
        porta->SetPort(p.PortaComunicacaoLeitor);
        AplicaSerial(*porta, p.SerialLeitor, {2400, 4800, 9600, 14400, 19200, 38400});
    }
    TAvisoDispositivo::Vigia(porta, TAvisoDispositivo::Leitor());
    try {
        if (pacote) {
            pacote->SetComPort(porta);
            pacote->SetStartString(p.StringInicioLeitor);
            pacote->SetStopString(p.StringFimLeitor);
            pacote->SetIncludeStrings(false);
        }
        porta->Open();
        porta->ClearBuffer(true, true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FechaPorta(QObject* dispositivo) {
    if (auto* porta = qobject_cast<TComPort*>(dispositivo)) {
        if (!porta->Connected()) {
            porta->Close(); // a device lost meanwhile is no longer waited for
            return;
        }
        GravaConfiguracaoPorta(porta, QString(), kArquivoPortas);
        porta->ClearBuffer(true, true);
        porta->Close();
        return;
    }
    if (auto* cliente = qobject_cast<TClientSocket*>(dispositivo)) {
        if (!cliente->Active()) {
            cliente->Close(); // nor is a connection that dropped
            return;
        }
        try {
            cliente->Close();
        } catch (...) {
        }
    }
}

void GravaConfiguracaoPorta(TComPort* porta, const QString& diretorio, const QString& arquivo) {
    if (!porta)
        return;
    try {
        const QString pasta = diretorio.trimmed().isEmpty() ? DiretorioTemporario() : diretorio;
        porta->StoreSettings(QDir(pasta).filePath(arquivo));
    } catch (...) {
        // The settings are a convenience for the next start; the port closes all the same.
    }
}

bool PortaSerialExiste(const QString& porta) {
    if (porta.trimmed().isEmpty())
        return false;
    return platform::io::DeviceAvailable(platform::resolveDeviceName(porta.trimmed()));
}

bool VerificaConexaoBalanca(TClientSocket* cliente) {
    if (!cliente)
        return false;
    EsperaProcessando(300);
    EsperaProcessando(300);
    if (cliente->Active())
        return true;
    Advertencia(PortaIndisponivel(QStringLiteral("%1:%2").arg(cliente->Host()).arg(cliente->Port())));
    return false;
}

namespace {

// TestaPortaSerial, telling also whether someone else closed the port (or destroyed it) while
// the probe waited: the screen is closing, and the search must stop.
QString SondaPorta(TComPort* porta, const QString& nomePorta, bool& interrompida) {
    interrompida = false;
    if (!porta)
        return QString();
    // The screen's packet splitter is bound to this port already; held, what the scale sends
    // stays in the port for this probe instead of going to the splitter.
    QPointer<TComPort> p(porta);
    p->HoldDelivery();
    QMetaObject::Connection fechou;
    const auto solta = qScopeGuard([&] {
        QObject::disconnect(fechou);
        if (p)
            p->ReleaseDelivery();
    });
    try {
        p->Close();
        p->SetPort(nomePorta);
        p->Open();
        fechou = QObject::connect(p, &TComPort::AfterClose, p, [&interrompida] { interrompida = true; });
        for (int i = 0; i < 31; ++i) {
            // The window keeps painting while the search goes through the ports.
            TLeituraBalanca::Espera(4);
            if (!p)
                interrompida = true;
            if (interrompida)
                return QString();
            const QString lido = p->ReadStr(1024);
            if (!lido.isEmpty())
                return lido;
        }
    } catch (const EComPort&) {
        return QString();
    }
    return QString();
}

} // namespace

QString TestaPortaSerial(TComPort* porta, const QString& nomePorta) {
    bool interrompida = false;
    return SondaPorta(porta, nomePorta, interrompida);
}

void DetectaPortaSerial(const TParametrizacaoPeriferico& parametro, TComPort* porta) {
    if (parametro.detectar_porta_serial != 1 || !porta)
        return;
    // The record may belong to the screen, which the operator can close during the search.
    const TParametrizacaoPeriferico p = parametro;
    bool interrompida = false;
    if (!SondaPorta(porta, porta->Port(), interrompida).isEmpty() || interrompida)
        return; // the configured port answered: nothing to store
    for (int n = 1; n <= 20; ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        const bool respondeu = !SondaPorta(porta, nome, interrompida).isEmpty();
        if (interrompida)
            return;
        if (!respondeu)
            continue;
        if (nome != p.PortaComunicacao)
            GravaPortaSerialBalanca(p, nome);
        return;
    }
    platform::ui::showMessage(
        platform::ui::MessageKind::Warning, QCoreApplication::translate("Rotinas", ".:: Advertência ::."),
        QCoreApplication::translate("Rotinas",
                                    "Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                    "conectada na Estação de Trabalho!!"),
        platform::ui::mbOK);
}

void GravaPortaSerialBalanca(const TParametrizacaoPeriferico& parametro, const QString& porta) {
    if (porta.trimmed().isEmpty())
        return;
    platform::db::TQuery q(kDataBase);
    q.SQL << platform::db::TDatabase::byName(kDataBase).dialect().callProcedure(
        QStringLiteral("kovra_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca"),
        {QStringLiteral("p_id_parametro_balanca_item"), QStringLiteral("p_porta")});
    q.ParamByName(QStringLiteral("p_id_parametro_balanca_item"))
        .SetAsFloat(parametro.id_parametro_balanca_item.toDouble());
    q.ParamByName(QStringLiteral("p_porta")).SetAsString(porta);
    q.Open();
}

QString DiretorioTemporario() {
    QString pasta = QDir::tempPath();
    if (pasta.isEmpty())
        pasta = QStringLiteral("/tmp/KOVRA");
    else
        pasta += QStringLiteral("/TREMOLAN");
    QDir().mkpath(pasta);
    return QDir::cleanPath(pasta) + u'/';
}

QString SomenteNumeros(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

QString SubstituiCaracter(const QString& texto, QChar de, QChar para) {
    QString r = texto;
    r.replace(de, para);
    return r;
}
