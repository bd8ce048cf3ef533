#pragma once

// What the confirmations of the two weighing screens (hook-rail and smaller cut) share: the
// number of a new stock label, the check whether a hook's pallet may take its place at a
// storage address (also repeated under a lock inside the weighing's transaction), and the
// pallet row a hook gets with its first piece.

#include <QString>

namespace platform::db {
class TQuery;
}

namespace pesagem {

// Which pallets already hold a place at an address. The two screens count them differently:
// the hook-rail screen counts the pallets placed there (allocated) that carry a hook-rail
// weighing; the smaller-cut screen counts the pallets there that are not placed yet, leaving
// out those whose weighing at that address was reversed and lost its label.
enum class OcupacaoEndereco { Gancheira, CorteMenor };

// The refusal text of the address check of a hook's pallet carrying `produto`; "" when the
// address takes it.
QString MotivoEnderecoPallet(OcupacaoEndereco ocupacao, double idPallet, double produto, double idEndereco);

// The same check inside the weighing's open transaction, with the address held until the
// transaction ends: another station that checked the same address meanwhile waits for this
// one's commit and then sees its pallet. PostgreSQL locks the address row; SQLite's
// transaction holds the database's write lock from its start.
QString MotivoEnderecoPalletSobTrava(OcupacaoEndereco ocupacao, double idPallet, double produto,
                                     double idEndereco);

// The pallet row of a hook, written with its first piece.
struct PalletGancheira {
    double idPallet = 0;
    double idEndereco = 0;
    double idCamara = 0; // 0 = NULL
    double codigoAlmoxarifado = 0;
    QString situacao;
    double desmontarAutomatico = 0;
    QString nomeTerminal;
};
void InserePalletGancheira(const PalletGancheira& pallet);

// A new stock label number: the next value of KOVRA_PCP.SQ_NUMERO_CAIXA in the company's
// format (`formato_numero_caixa`, "00000000" when empty), followed by the factory code as
// three digits when the company prints it (`imprime_empresa` = 1). `parametros` is the
// screen's open Q_ParametroNumeroEtiqueta (closed or empty: the defaults). A factory code
// that is not a number raises before the sequence is touched.
QString NumeroCaixa(platform::db::TQuery* parametros, const QString& codigoFabrica);

// id_idioma of a label layout; 0 when it has none or there is no such layout.
double IdiomaLayout(double idLayout);

} // namespace pesagem
