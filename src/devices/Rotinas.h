#pragma once

// Unit Rotinas: the peripheral parameters of a station and the routines that open, check
// and close the devices they describe.

#include <QString>
#include <QVariant>

#include <cstdint>

class QObject;

namespace platform::io {
class TComPort;
class TComDataPacket;
class TClientSocket;
} // namespace platform::io

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// How one device of the station is wired: its serial port and line settings. The station's
// record holds one for the scale, each barcode reader, the pH reader and the carcass
// classifier.
struct TConfiguracaoSerial {
    QString Porta; // upper case, e.g. COM1
    int32_t BitsSegundos = 0;
    int32_t BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
};

// What TParametrizacaoPeriferico holds; the record adds the device fields' own names.
struct TParametrizacaoPerifericoDados {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    TConfiguracaoSerial SerialBalanca;
    int32_t TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    int32_t UtilizaEstabilizacaoBalanca = 1;
    int32_t UtilizaEstabilizacaoBalancao = 1;
    int32_t TamanhoBuffer = 0;
    int32_t TamanhoString = 0;
    int32_t NumeroDecimais = 0;
    int32_t CaracterInicio = 0;
    int32_t CaracterFim = 0;
    int32_t PosicoesInicioPeso = 0;
    int32_t PosicoesInicioEstab = 0;
    int32_t QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    int32_t IntervaloPeso = 0;
    TConfiguracaoSerial SerialLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int32_t EnviarFeedBackLeitorSerial = 0;
    int32_t FormaEnvioPeso = 0;
    int32_t PosicaoInicioIndicadorPesagem = 0;
    int32_t TamanhoIndicadorPesagem = 0;
    int32_t AtivaLeitor2 = 0;
    TConfiguracaoSerial SerialLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int32_t EnviarFeedBackLeitorSerial2 = 0;
    TConfiguracaoSerial SerialLeitorPH;
    QString TipoLeitorPH;
    int32_t TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int32_t TamanhoMedicaoPH = 0;
    int32_t PosicaoInicioMedicaoPH = 0;
    int32_t NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    int32_t TerminalSemPortaSerial = 0;
    int32_t utilizaRFID = 0;
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    TConfiguracaoSerial SerialEquipClas;
    int16_t PosicaoInicialToucinho = 0;
    int16_t TamanhoToucinho = 0;
    int16_t PosicaoInicialLombo = 0;
    int16_t TamanhoLombo = 0;
    int16_t PosicaoCarneMagra = 0;
    int16_t TamanhoCarneMagra = 0;
    int16_t ComandoLeituraPrix = 0;
    int16_t protocoloBalancaPrix = 0;
    int16_t trocarProdBalancaZerada = 0;
    int16_t protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    // A TCP port needs 16 unsigned bits; a 16-bit signed field would turn 32768 and up negative.
    int32_t balancaIpPorta = 0;
    int16_t terminalDIF = 0;
    int16_t detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

// The peripheral parameters of one station, as loaded by CarregaParametrizacaoPeriferico.
// A plain value record: screens copy it whole. Each device's settings are one
// TConfiguracaoSerial; the names the screens know (BitsSegundosLeitor, EquipClasParidade, ...)
// stand for its fields.
struct TParametrizacaoPeriferico : TParametrizacaoPerifericoDados {
    TParametrizacaoPeriferico() = default;
    // The names below are bound to this record's own fields, never copied from another's.
    TParametrizacaoPeriferico(const TParametrizacaoPeriferico& outro)
        : TParametrizacaoPerifericoDados(outro) {}
    TParametrizacaoPeriferico& operator=(const TParametrizacaoPeriferico& outro) {
        TParametrizacaoPerifericoDados::operator=(outro);
        return *this;
    }

    QString& PortaComunicacao = SerialBalanca.Porta;
    int32_t& BitsSegundos = SerialBalanca.BitsSegundos;
    int32_t& BitsDados = SerialBalanca.BitsDados;
    double& BitsParada = SerialBalanca.BitsParada;
    TParidadePeriferico& Paridade = SerialBalanca.Paridade;
    TControleFluxo& ControleFluxo = SerialBalanca.ControleFluxo;

    QString& PortaComunicacaoLeitor = SerialLeitor.Porta;
    int32_t& BitsSegundosLeitor = SerialLeitor.BitsSegundos;
    int32_t& BitsDadosLeitor = SerialLeitor.BitsDados;
    double& BitsParadaLeitor = SerialLeitor.BitsParada;
    TParidadePeriferico& ParidadeLeitor = SerialLeitor.Paridade;
    TControleFluxo& ControleFluxoLeitor = SerialLeitor.ControleFluxo;

    QString& PortaComunicacaoLeitor2 = SerialLeitor2.Porta;
    int32_t& BitsSegundosLeitor2 = SerialLeitor2.BitsSegundos;
    int32_t& BitsDadosLeitor2 = SerialLeitor2.BitsDados;
    double& BitsParadaLeitor2 = SerialLeitor2.BitsParada;
    TParidadePeriferico& ParidadeLeitor2 = SerialLeitor2.Paridade;
    TControleFluxo& ControleFluxoLeitor2 = SerialLeitor2.ControleFluxo;

    QString& PortaComunicacaoLeitorPH = SerialLeitorPH.Porta;
    int32_t& BitsSegundosLeitorPH = SerialLeitorPH.BitsSegundos;
    int32_t& BitsDadosLeitorPH = SerialLeitorPH.BitsDados;
    double& BitsParadaLeitorPH = SerialLeitorPH.BitsParada;
    TParidadePeriferico& ParidadeLeitorPH = SerialLeitorPH.Paridade;
    TControleFluxo& ControleFluxoLeitorPH = SerialLeitorPH.ControleFluxo;

    QString& EquipClasPortaComunicacao = SerialEquipClas.Porta;
    int32_t& EquipClasBitsSegundos = SerialEquipClas.BitsSegundos;
    int32_t& EquipClasBitsDados = SerialEquipClas.BitsDados;
    double& EquipClasBitsParada = SerialEquipClas.BitsParada;
    TParidadePeriferico& EquipClasParidade = SerialEquipClas.Paridade;
    TControleFluxo& EquipClasControleFluxo = SerialEquipClas.ControleFluxo;
};

// Parity and flow-control words of the parameter tables (compared in upper case).
TParidadePeriferico ParidadeDeTexto(const QString& texto);
TControleFluxo ControleFluxoDeTexto(const QString& texto);

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                          int itemBalanca);
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao);

// The scale device is a serial port or a TCP client; anything else is refused with a warning.
bool AbrePortaBalanca(QObject* dispositivo, const TParametrizacaoPeriferico& parametro);
bool AbrePortaLeitor(QObject* porta, platform::io::TComDataPacket* pacote,
                     const TParametrizacaoPeriferico& parametro);
void FechaPorta(QObject* dispositivo);
void GravaConfiguracaoPorta(platform::io::TComPort* porta, const QString& diretorio, const QString& arquivo);
bool PortaSerialExiste(const QString& porta);
bool VerificaConexaoBalanca(platform::io::TClientSocket* cliente);
void DetectaPortaSerial(const TParametrizacaoPeriferico& parametro, platform::io::TComPort* porta);
QString TestaPortaSerial(platform::io::TComPort* porta, const QString& nomePorta);
void GravaPortaSerialBalanca(const TParametrizacaoPeriferico& parametro, const QString& porta);
QString DiretorioTemporario();
QString SomenteNumeros(const QString& texto);
QString SubstituiCaracter(const QString& texto, QChar de, QChar para);
