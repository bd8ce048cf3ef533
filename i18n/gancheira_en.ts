<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Conversao</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
</context>
<context>
    <name>EtiquetaZPL</name>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1 !</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of label layout (%2) is not provided by the printing routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Attention: problems with parameter %1 with value %2 and data type %3</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code %1 dpi field of label layout (%2) is empty. Please check.</translation>
    </message>
</context>
<context>
    <name>Exports</name>
    <message>
        <source>DBSync: sem conexão com o banco de dados</source>
        <translation>DBSync: no database connection</translation>
    </message>
</context>
<context>
    <name>PesagemComum</name>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATTENTION: User without Permission to Reverse Labels! Check the Permissions in the Production Module Parameters register -&gt; Permissions Tab -&gt; Production Reversal Tab.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATTENTION: User without Permission to Reverse the Last Label! Check the Permissions in the Production Module Parameters register -&gt; Permissions Tab -&gt; Production Reversal Tab.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.<byte value="xd"/>A mesma ultrapassou o limite de %1 segundos parametrizados. Data Produção Etiqueta: %2!</source>
        <translation>ATTENTION: The last label produced could not be reversed.<byte value="xd"/>It is past the limit of %1 seconds set in the parameters. Label Production Date: %2!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente !</source>
        <translation>Label Not Found !</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>User without permission to issue a second copy of a label! Check the permissions in the employee register!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não localizado ou não disponível!</source>
        <translation>Operation not allowed! Address not found or not available!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Único e já existe um Pallet endereçado!</source>
        <translation>Operation not allowed! The Address &quot;%1&quot; is of the Single type and a Pallet is already stored there!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço já alocado!</source>
        <translation>Operation not allowed! Address already allocated!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Coletivo com Capacidade para %2 Pallets, e já existem %3 Pallets endereçadas!</source>
        <translation>Operation not allowed! The Address &quot;%1&quot; is of the Shared type with Capacity for %2 Pallets, and %3 Pallets are already stored there!</translation>
    </message>
    <message>
        <source>Já existem %1 Pallets do Produto %2 - %3 endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>There are already %1 Pallets of Product %2 - %3 at this address, and mixing Products is not allowed! Please check!</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>ATENÇÃO! Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva</source>
        <translation>ATTENTION! The product tare cannot be less than zero! Check the packaging registered in the product register, individual and collective packaging</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured communication port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.<byte value="xd"/>Contact technical support!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>Could not open the communication port &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is switched on and connected to the workstation!!</translation>
    </message>
</context>
<context>
    <name>TAvisoDispositivo</name>
    <message>
        <source>A comunicação com %1 (porta %2) foi perdida.<byte value="xd"/>Verifique se o equipamento está ligado e conectado: a leitura volta sozinha quando ele responder de novo.</source>
        <translation>Communication with %1 (port %2) was lost.<byte value="xd"/>Check that the device is switched on and connected: reading resumes by itself once it answers again.</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>a balança</source>
        <translation>the scale</translation>
    </message>
    <message>
        <source>o leitor de código de barras</source>
        <translation>the barcode reader</translation>
    </message>
</context>
<context>
    <name>TConfiguracaoPorta</name>
    <message>
        <source>Configuração da Porta</source>
        <translation>Port settings</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Bits por segundo</source>
        <translation>Bits per second</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 inconsistência(s)</source>
        <translation>%1 inconsistency(ies)</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Select GRF packages</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer port</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Package code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package description</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts in use</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The printer port was not selected!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>At least one package with a file must be selected!</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Arquivo GRF %1 não encontrado</source>
        <translation>GRF file %1 not found</translation>
    </message>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Select files</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the printer</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>GRF file</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>At least one file must be selected!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>Sending finished with failures, check and try again!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>Sending finished!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>Invalid port! (%1)</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo %1</source>
        <translation>FAILED: Access denied. File %1</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FAILED: %1. File %2</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>SUCCESS: File %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>Sent successfully!</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Failed</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Número Caixa:</source>
        <translation>Box number:</translation>
    </message>
    <message>
        <source>Peso Bruto:</source>
        <translation>Gross weight:</translation>
    </message>
    <message>
        <source>Tara:</source>
        <translation>Tare:</translation>
    </message>
    <message>
        <source>Peso Líquido:</source>
        <translation>Net weight:</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheira</name>
    <message>
        <source>Pesagem Gancheira</source>
        <translation>Hook Weighing</translation>
    </message>
    <message>
        <source>&amp;Pesagem</source>
        <translation>&amp;Weighing</translation>
    </message>
    <message>
        <source>Abre a tela de pesagem</source>
        <translation>Opens the weighing screen</translation>
    </message>
    <message>
        <source>&amp;Montar Gancheira</source>
        <translation>&amp;Assemble Hook</translation>
    </message>
    <message>
        <source>Montagem de  Pallet Gancheira</source>
        <translation>Hook  Pallet Assembly</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Load GRF</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Load GRF</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Data Movimento</source>
        <translation>Movement Date</translation>
    </message>
    <message>
        <source>OP</source>
        <translation>PO</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Qtde. Peças</source>
        <translation>Pieces Qty.</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Operação não permitida para Versão de Controle de Estoque diferente de 2!</source>
        <translation>Operation not allowed for a Stock Control Version other than 2!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário parametrizar a Balança / Leitor para esta estação!</source>
        <translation>Terminal: %1. The Scale / Reader must be set up for this station!</translation>
    </message>
    <message>
        <source>A tela %1 não está disponível nesta versão.</source>
        <translation>The screen %1 is not available in this version.</translation>
    </message>
    <message>
        <source>Não é possível iniciar pesagem! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>Cannot start weighing! <byte value="xd"/>Enter a Movement Date!</translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>Não existe Ordem de Produção %1 ativa  para a linha %2 !</source>
        <translation>Cannot start the weighing! <byte value="xd"/>There is no active %1 Production Order  for line %2 !</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Deboning</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Hanging</translation>
    </message>
    <message>
        <source>Não é possível Montar Gancheira! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>Cannot Assemble Hook! <byte value="xd"/>Enter a Movement Date!</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;%1&quot; !</source>
        <translation>The address cannot be used because it is blocked for the Reason: &quot;%1&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalhe</name>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open Weighing</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Clo&amp;se Weighing</translation>
    </message>
    <message>
        <source>Detalhes da Pesagem Gancheira</source>
        <translation>Hook Weighing Details</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Starts Reading Weights from the Scale</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Reversal</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Reverses the last Weighing</translation>
    </message>
    <message>
        <source>F9-&amp;Etiqueta Pallet</source>
        <translation>F9-&amp;Pallet Label</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta Pallet</source>
        <translation>Print Pallet Label</translation>
    </message>
    <message>
        <source>Ctrl+F3-&amp;Última Etiqueta</source>
        <translation>Ctrl+F3-&amp;Last Label</translation>
    </message>
    <message>
        <source>Imprimir Ultima Etiqueta</source>
        <translation>Print Last Label</translation>
    </message>
    <message>
        <source>F10-2ª Via Etiq.&amp;Garrão</source>
        <translation>F10-2nd Copy &amp;Hock Label</translation>
    </message>
    <message>
        <source>F2ª Via Etiq. Garrão</source>
        <translation>2nd Copy Hock Label</translation>
    </message>
    <message>
        <source>F11-2ª &amp;Via Etiq.Estoque</source>
        <translation>F11-2nd Copy S&amp;tock Label</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Estoque</source>
        <translation>2nd Copy Stock Label</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>Pri&amp;nter</translation>
    </message>
    <message>
        <source>Configurar Porta Impressora</source>
        <translation>Set Up Printer Port</translation>
    </message>
    <message>
        <source>Etiqueta Carcaça &lt;F2&gt;</source>
        <translation>Carcass Label &lt;F2&gt;</translation>
    </message>
    <message>
        <source>&lt;F7&gt;&amp;Manual ID</source>
        <translation>&lt;F7&gt;&amp;Manual ID</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Slaughter Date:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lot:</translation>
    </message>
    <message>
        <source>Seq. Abate:</source>
        <translation>Slaughter Seq.:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>&lt;F6&gt; - &amp;Iniciar Nova Pesagem</source>
        <translation>&lt;F6&gt; - Start New &amp;Weighing</translation>
    </message>
    <message>
        <source>Ordem Produção:</source>
        <translation>Production Order:</translation>
    </message>
    <message>
        <source>Terminal:</source>
        <translation>Terminal:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>&amp;Address &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Product &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Piece Traceability</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Total Pieces</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Produced</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Produced Group</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic Weighing</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Hook Tare</translation>
    </message>
    <message>
        <source>Peso Peça</source>
        <translation>Piece Weight</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Data Impressão</source>
        <translation>Print Date</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Reading Message</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>The Production Store must be entered in the Production Line register! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! </source>
        <translation>The Store Address must be entered in the Production Line register! </translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido</source>
        <translation>Invalid Store Address</translation>
    </message>
    <message>
        <source>Limite de Peso Mínimo muito baixo (%1) informado nos Parâmetros de Produção(Pesagem Quarteio)!<byte value="xd"/>A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.</source>
        <translation>Minimum Weight Limit too low (%1) entered in the Production Parameters(Quartering Weighing)!<byte value="xd"/>Opening New Weighings may take longer with low values.</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>The Quartering Entry Movement Type must be entered in the Production Parameters register! </translation>
    </message>
    <message>
        <source>É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>The Quartering Exit Movement Type must be entered in the Production Parameters register! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! </source>
        <translation>The Hook Label Layout must be set up in the Production Parameters register! </translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>The Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing Disabled</translation>
    </message>
    <message>
        <source>Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?</source>
        <translation>There is Weight on the Scale, Continue with the Last Pallet Weighed?</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Waiting for Product Weighing...</translation>
    </message>
    <message>
        <source>Modo de Estorno, retire a peça da Balança....</source>
        <translation>Reversal Mode, take the piece off the Scale....</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:%1</source>
        <translation>Error in the Generic Weighing Routine. Error:%1</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!</source>
        <translation>Error Printing the Last Label : %1. Try Again!</translation>
    </message>
    <message>
        <source> - Traseiro</source>
        <translation> - Hindquarter</translation>
    </message>
    <message>
        <source> - PA</source>
        <translation> - PA</translation>
    </message>
    <message>
        <source> - Dianteiro</source>
        <translation> - Forequarter</translation>
    </message>
    <message>
        <source> - Traseiro Capote</source>
        <translation> - Capote Hindquarter</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!!</source>
        <translation>The Quartering Label Layout must be set up in the Production Parameters register!!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira!!!</source>
        <translation>The Hook Label Layout must be set up!!!</translation>
    </message>
    <message>
        <source> O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation> The Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>Tare Value (%1) cannot be less than zero!</translation>
    </message>
    <message>
        <source>Atenção! Informe o Endereçamento</source>
        <translation>Attention! Enter the Address</translation>
    </message>
    <message>
        <source>É Necessário Iniciar uma Nova Gancheira!</source>
        <translation>A New Hook Must Be Started!</translation>
    </message>
    <message>
        <source>Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!</source>
        <translation>The Weighing Cannot Be Done, as Production Order %1, is not Active!</translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção de Tendal ativa!</source>
        <translation>There is no active Hanging Production Order!</translation>
    </message>
    <message>
        <source>É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!</source>
        <translation>The Plant Code Must Be Set Up in the Production Line register!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>The Product must be entered!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>The Barcode must be entered!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>Enter the Quartering Entry Movement Type in the Production Parameters register!!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>Enter the Quartering Exit Movement Type in the Production Parameters register!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>The Quartering Label Layout must be set up in the Production Parameters register!!</translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado!!</source>
        <translation>The Store Address must be entered!!</translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido!!</source>
        <translation>Invalid Store Address!!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>Zero Weight(0)!<byte value="xd"/>Invalid Weight!!</translation>
    </message>
    <message>
        <source>Peso Inválido!!<byte value="xd"/>O peso deve estar entre %1 Kg e %2 Kg.</source>
        <translation>Invalid Weight!!<byte value="xd"/>The weight must be between %1 Kg and %2 Kg.</translation>
    </message>
    <message>
        <source>Etiqueta : %1. Banda: %2%3. Peso Liquido: %4, Gravada com Sucesso</source>
        <translation>Label : %1. Side: %2%3. Net Weight: %4, Saved Successfully</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro dessa carcaça.</source>
        <translation>Operation not allowed! P.A. label already used, the hindquarter of this carcass has been produced.</translation>
    </message>
    <message>
        <source>Operação não permitida! Não é possivel produzir quarto traseiro dessa carcaça pois a etiqueta de P.A já foi baixada</source>
        <translation>Operation not allowed! The hindquarter of this carcass cannot be produced as its P.A label has already been used</translation>
    </message>
    <message>
        <source>Operação não permitida! A Etiqueta Lida &quot;%1&quot; não é uma etiqueta de Rastreabilidade válida!</source>
        <translation>Operation not allowed! The Label Read &quot;%1&quot; is not a valid Traceability label!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O código da Banda da carcaça informada está errado! São aceitos somente os valores: 1 ou 2 ou A ou B</source>
        <translation><byte value="xd"/>Operation not allowed! The Side code of the carcass entered is wrong! Only the values 1 or 2 or A or B are accepted</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O tipo de carcaça informado está errado! É aceito somente o valor: 2 (Ponta de Agulha)!</source>
        <translation><byte value="xd"/>Operation not allowed! The carcass type entered is wrong! Only the value 2 (Short Plate) is accepted!</translation>
    </message>
    <message>
        <source><byte value="xd"/>As carcaças de sequência (%1), não estão liberadas na pesagem de conferência! Não permitido o quarteio das carcaças dessa câmara!Verifique!</source>
        <translation><byte value="xd"/>The carcasses of sequence (%1), are not released in the check weighing! Quartering the carcasses of this chamber is not allowed!Check!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Esta carcaça não pode ser quarteada pois não existe Pesagem de Conferência para a mesma!</source>
        <translation><byte value="xd"/>Attention! This carcass cannot be quartered as there is no Check Weighing for it!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Carcaça não pode ser quarteada pois esta com Peso Frio(%1) maior que o Peso Quente(%2)!</source>
        <translation><byte value="xd"/>Attention! The carcass cannot be quartered as its Cold Weight(%1) is greater than its Hot Weight(%2)!</translation>
    </message>
    <message>
        <source>Operação não permitida! A matéria-prima %1<byte value="xd"/> não está cadastra na OP %2!</source>
        <translation>Operation not allowed! The raw material %1<byte value="xd"/> is not registered in PO %2!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida pertence a data de abate %1<byte value="xd"/>não cadastrada na OP %2 para o produto %3</source>
        <translation>Operation not allowed! The label read belongs to slaughter date %1<byte value="xd"/>not registered in PO %2 for product %3</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O produto %1 não está cadastrado na <byte value="xd"/>OP %2!</source>
        <translation><byte value="xd"/>Operation not allowed! The product %1 is not registered in <byte value="xd"/>PO %2!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção!O Produto %1 não esta parametrizado como matéria-prima da família  %2 - %3 da carcaça lida</source>
        <translation><byte value="xd"/>Attention!The Product %1 is not set up as raw material of the family  %2 - %3 of the carcass read</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! A espécie da matéria prima não esta cadastrada como espécie de gado permitida nos Parâmetros do Quarteio do Produto.</source>
        <translation><byte value="xd"/>Operation not allowed! The species of the raw material is not registered as an allowed cattle species in the Product Quartering Parameters.</translation>
    </message>
    <message>
        <source><byte value="xd"/>O sexo do produto não é o mesmo da espécie de gado da matéria-prima!</source>
        <translation><byte value="xd"/>The product&apos;s sex is not the same as the raw material&apos;s cattle species!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>Invalid Barcode!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida pertence a linha  &quot;%1&quot;,  que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>Operation not allowed! <byte value="xd"/>The carcass read belongs to line  &quot;%1&quot;,  which is not allowed for this product.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida é da espécie &quot;%1&quot; que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>Operation not allowed! <byte value="xd"/>The carcass read is of species &quot;%1&quot; which is not allowed for this product.</translation>
    </message>
    <message>
        <source>Esta Etiqueta já foi lida!</source>
        <translation>This Label has already been read!</translation>
    </message>
    <message>
        <source>Essa carcaça foi abatida a (%1) dias! Não é permitido quartear carcaças com mais de (%2 ) dias de abate!</source>
        <translation>This carcass was slaughtered (%1) days ago! Quartering carcasses more than (%2 ) days after slaughter is not allowed!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>No carcass weighing was found for this label read!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo %1, Motivo Desclassificação não permitido para este Produto, verifique os Parâmetros do Quarteio.</source>
        <translation>Operation not Allowed! Label read Disqualified with Reason %1, Disqualification Reason not allowed for this Product, check the Quartering Parameters.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo: %1. Verifique o Cadastro de Motivo Desclassificação</source>
        <translation>Operation not Allowed! Label read Disqualified with Reason: %1. Check the Disqualification Reason register</translation>
    </message>
    <message>
        <source>É Necessário Informar a Etiqueta!</source>
        <translation>The Label Must Be Entered!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>Product not Found!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>Product without Gross Weight in its register!<byte value="xd"/>Open the Product register and enter the Gross Weight</translation>
    </message>
    <message>
        <source>Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!</source>
        <translation>Product without permission in the Quartering Parameters to be produced in this operation!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>Product not Found!!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras da Carcaça!</source>
        <translation>The Carcass Barcode must be entered!</translation>
    </message>
    <message>
        <source>Produto não pertence a família do Traseiro!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>Product does not belong to the Hindquarter family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source>Produto não pertence a família do PA!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>Product does not belong to the PA family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source>Produto não pertence a família do Dianteiro!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>Product does not belong to the Forequarter family!. Check the Yield Parameters!!</translation>
    </message>
    <message>
        <source>O Sexo do produto informado não confere com o sexo da carcaça!</source>
        <translation>The Sex of the product entered does not match the carcass&apos;s sex!</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Hindquarter</translation>
    </message>
    <message>
        <source>Ponta de Agulha</source>
        <translation>Short Plate</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Forequarter</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheCorteMenor</name>
    <message>
        <source>Detalhes da Pesagem Gancheira Corte Menor</source>
        <translation>Hook Weighing Details - Smaller Cut</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open Weighing</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Starts Reading Weights from the Scale</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Re&amp;versal</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Reverses the last Weighing</translation>
    </message>
    <message>
        <source>F9-&amp;Etiqueta Pallet</source>
        <translation>F9-Pallet &amp;Label</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta Pallet</source>
        <translation>Print Pallet Label</translation>
    </message>
    <message>
        <source>Ctrl+F3-&amp;Última Etiqueta</source>
        <translation>Ctrl+F3-Las&amp;t Label</translation>
    </message>
    <message>
        <source>Imprimir Ultima Etiqueta</source>
        <translation>Print Last Label</translation>
    </message>
    <message>
        <source>F10-2ª Via Etiq.&amp;Garrão</source>
        <translation>F10-2nd Copy &amp;Hock Label</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Garrão</source>
        <translation>2nd Copy Hock Label</translation>
    </message>
    <message>
        <source>F11-2ª &amp;Via Etiq.Estoque</source>
        <translation>F11-2nd Cop&amp;y Stock Label</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Estoque</source>
        <translation>2nd Copy Stock Label</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Printer</translation>
    </message>
    <message>
        <source>Configurar Porta Impressora</source>
        <translation>Configure Printer Port</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Ordem Produção &lt;F2&gt;:</source>
        <translation>Production Order &lt;F2&gt;:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>&amp;Address &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Product &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Piece Traceability</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Produced</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Total Pieces</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Produced Group</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic Weighing</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook</translation>
    </message>
    <message>
        <source>&lt;F6&gt; - &amp;Iniciar Nova Pesagem</source>
        <translation>&lt;F6&gt; - &amp;Start New Weighing</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Hook Tare</translation>
    </message>
    <message>
        <source>Peso Peça</source>
        <translation>Piece Weight</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>  &lt;F5&gt; - &amp;Confirma</source>
        <translation>  &lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Data Impressão</source>
        <translation>Print Date</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>The Production Warehouse must be set in the Production Line Register! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! </source>
        <translation>The Warehouse Address must be set in the Production Line Register! </translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido</source>
        <translation>Invalid Warehouse Address</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>The Quartering Entry Movement Type must be set in the Production Parameters Register! </translation>
    </message>
    <message>
        <source>É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>The Quartering Exit Movement Type must be set in the Production Parameters Register! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! </source>
        <translation>The Hook Label Layout must be configured in the Production Parameters Register! </translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing Disabled</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Clos&amp;e Weighing</translation>
    </message>
    <message>
        <source>Modo de Estorno, retire a peça da Balança....</source>
        <translation>Reversal Mode, remove the piece from the Scale....</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Waiting for Weighing</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:%1</source>
        <translation>Error in the Generic Weighing Routine. Error:%1</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!</source>
        <translation>Error Printing the Last Label : %1. Try Again!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!!</source>
        <translation>The Quartering Label Layout must be configured in the Production Parameters Register!!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira!!!</source>
        <translation>The Hook Label Layout must be configured!!!</translation>
    </message>
    <message>
        <source> O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation> Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>Tare Value (%1) cannot be less than zero!</translation>
    </message>
    <message>
        <source>Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!</source>
        <translation>The Weighing cannot be done, as Production Order %1, is not Active!</translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção de Tendal ativa!</source>
        <translation>There is no active Hanging-Rail Production Order!</translation>
    </message>
    <message>
        <source>É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!</source>
        <translation>The Factory Code must be Configured in the Production Line Register!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>The Product must be entered!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>Set the Quartering Entry Movement Type in the Production Parameters Register!!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>Set the Quartering Exit Movement Type in the Production Parameters Register!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>The Quartering Label Layout must be configured in the Production Parameters Register!!</translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado!!</source>
        <translation>The Warehouse Address must be entered!!</translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido!!</source>
        <translation>Invalid Warehouse Address!!</translation>
    </message>
    <message>
        <source>Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!</source>
        <translation>Product not allowed in the Quartering Parameters to be produced in this operation!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>Product not Found!!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>Product not Found!</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Waiting for Product Weighing...</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Data Programação</source>
        <translation>Scheduled Date</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Ordem de Produção %1 não está ativa no controle de produção. Por favor verifique.</source>
        <translation>ATTENTION! Production Order %1 is not active in production control. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Ordem de Produção não localizada para a linha de produção %1. Por favor verifique.</source>
        <translation>ATTENTION! Production Order not found for production line %1. Please check.</translation>
    </message>
    <message>
        <source>Limite de Peso Mínimo muito baixo (%1) informado nos Parâmetros de Produção(Pesagem Quarteio)!<byte value="xd"/>A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.</source>
        <translation>Minimum Weight Limit too low (%1) set in the Production Parameters(Quartering Weighing)!<byte value="xd"/>Opening New Weighings may take longer with low values.</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>Zero Weight(0)!<byte value="xd"/>Invalid Weight!!</translation>
    </message>
    <message>
        <source>Rastreabilidade Ativada para esta OP!<byte value="xd"/><byte value="xd"/>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>Traceability Enabled for this PO!<byte value="xd"/><byte value="xd"/>The Quantity of Pieces entered (%1) exceeded the remaining possible quantity(%2) for the Raw Material that Entered Production!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>Product without Gross Weight in the register!<byte value="xd"/>Open the Product register and enter the Gross Weight</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEstorno</name>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>Label number does not exist or was already shipped!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATTENTION: User not allowed to reverse the last label! Check the permissions in Production Module Parameters -&gt; Permissions tab -&gt; Production Reversal tab.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATTENTION: User not allowed to reverse labels! Check the permissions in Production Module Parameters -&gt; Permissions tab -&gt; Production Reversal tab.</translation>
    </message>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Weighing reversal</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; Con&amp;figure</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Input mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Last weighing</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.<byte value="xd"/>A mesma ultrapassou o limite de %1 segundos parametrizados. Data Produção Etiqueta: %2!</source>
        <translation>ATTENTION: The last label produced could not be reversed.<byte value="xd"/>It is past the limit of %1 seconds set. Label production date: %2!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!</source>
        <translation>Label made by Shipping. Reverse it through Shipping!!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!</source>
        <translation>Label made by Product Receiving. Reverse it through Receiving!!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema!</source>
        <translation>This label is cancelled in the system!</translation>
    </message>
    <message>
        <source>Não foi possível estornar! Etiqueta não foi produzida na OP %1, <byte value="xd"/>pertence a OP %2 do dia %3</source>
        <translation>Could not reverse! The label was not made in production order %1, <byte value="xd"/>it belongs to production order %2 of %3</translation>
    </message>
    <message>
        <source>Estorno de Etiqueta realizado com sucesso!</source>
        <translation>Label reversed successfully!</translation>
    </message>
    <message>
        <source>Esta pesagem já foi estornada em outra estação! Nada foi alterado.</source>
        <translation>This weighing was already reversed at another station! Nothing was changed.</translation>
    </message>
    <message>
        <source>Confirma o estorno da Última Pesagem?</source>
        <translation>Confirm the reversal of the last weighing?</translation>
    </message>
    <message>
        <source>Confirma o estorno da Etiqueta Informada?</source>
        <translation>Confirm the reversal of the label given?</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiqueta</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Enter the label number....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Input mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Motivo 2ª Via</source>
        <translation>Second copy reason</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente !</source>
        <translation>Label number does not exist !</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>Label number does not exist or was already shipped!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>Second copy print reason not found!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não informado!</source>
        <translation>Second copy print reason not given!</translation>
    </message>
    <message>
        <source>Operação não Permitida! <byte value="xd"/>Essa etiqueta não foi gerada neste quarteio!</source>
        <translation>Operation not allowed! <byte value="xd"/>This label was not made in this quartering!</translation>
    </message>
    <message>
        <source>Erro ao imprimir Segunda Via da Etiqueta!</source>
        <translation>Error printing the second copy of the label!</translation>
    </message>
    <message>
        <source>Pré-visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiquetaPallet</name>
    <message>
        <source>Etiqueta Pallet</source>
        <translation>Pallet label</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; Con&amp;figure</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Input mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label details</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Label qty</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente!</source>
        <translation>Label number does not exist!</translation>
    </message>
    <message>
        <source>Número de pallet inválido: %1</source>
        <translation>Invalid pallet number: %1</translation>
    </message>
    <message>
        <source>Sem tela de pesagem</source>
        <translation>No weighing screen</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Etiqueta de Pallet, Verifique o layout! </source>
        <translation>Error printing the pallet label, check the layout! </translation>
    </message>
    <message>
        <source>Pré-visualização</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer port</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraMontagemPallet</name>
    <message>
        <source>Montagem Pallet Gancheira</source>
        <translation>Hook-rail pallet assembly</translation>
    </message>
    <message>
        <source>&lt;F1&gt; &amp;Sair</source>
        <translation>&lt;F1&gt; E&amp;xit</translation>
    </message>
    <message>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirm</translation>
    </message>
    <message>
        <source>Confirma a montagem do pallet</source>
        <translation>Confirms the pallet assembly</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>Barcode &amp;manual</translation>
    </message>
    <message>
        <source>Código de barras manual</source>
        <translation>Manual barcode</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configure</translation>
    </message>
    <message>
        <source>Configura a porta do leitor</source>
        <translation>Sets up the reader port</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Pallet</source>
        <translation>&lt;F2&gt; Pallet</translation>
    </message>
    <message>
        <source>&lt;F7&gt; Código de Barras</source>
        <translation>&lt;F7&gt; Barcode</translation>
    </message>
    <message>
        <source>&lt;F4&gt; Câmara</source>
        <translation>&lt;F4&gt; Chamber</translation>
    </message>
    <message>
        <source>F4-Consulta</source>
        <translation>F4-Search</translation>
    </message>
    <message>
        <source>&lt;F6&gt; Endereço</source>
        <translation>&lt;F6&gt; Address</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: %1</source>
        <translation>Could not start the reader on port: %1</translation>
    </message>
    <message>
        <source>CodBar Manual - Código de Barras</source>
        <translation>Manual barcode - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Barcode - Manual</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>A 1° posição deve ser &quot;P&quot; e foi lido &quot;%1&quot;</source>
        <translation>Label outside the pallet standard!<byte value="xd"/>The 1st position must be &quot;P&quot; and &quot;%1&quot; was read</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>O N° do Pallet lido &quot;%1&quot; deve ser numérico!</source>
        <translation>Label outside the pallet standard!<byte value="xd"/>The pallet number read &quot;%1&quot; must be numeric!</translation>
    </message>
    <message>
        <source>Pallet &quot;%1&quot; não encontrado!</source>
        <translation>Pallet &quot;%1&quot; not found!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta %1 já está montada!</source>
        <translation>Operation not allowed! Label %1 is already assembled!</translation>
    </message>
    <message>
        <source>A etiqueta lida não é uma Etiqueta Garrão!</source>
        <translation>The label read is not a hock label!</translation>
    </message>
    <message>
        <source>É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!</source>
        <translation>First give the pallet label being assembled!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada!</source>
        <translation>Label not found!</translation>
    </message>
    <message>
        <source>Esta Etiqueta pertence ao Pallet &quot;%1&quot; que já esta montado!</source>
        <translation>This label belongs to pallet &quot;%1&quot;, which is already assembled!</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet %1!</source>
        <translation>This label already belongs to pallet %1!</translation>
    </message>
    <message>
        <source>Esta etiqueta está expedida no sistema !</source>
        <translation>This label is shipped in the system !</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema !</source>
        <translation>This label is cancelled in the system !</translation>
    </message>
    <message>
        <source>Etiqueta já Lida neste Pallet!</source>
        <translation>Label already read on this pallet!</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>Endereço informado já alocado!</source>
        <translation>The address given is already taken!</translation>
    </message>
    <message>
        <source>Câmara Inexistente</source>
        <translation>Chamber does not exist</translation>
    </message>
    <message>
        <source>Necessário informar a Câmara!</source>
        <translation>The chamber must be given!</translation>
    </message>
    <message>
        <source>Necessário informar o Endereço!</source>
        <translation>The address must be given!</translation>
    </message>
    <message>
        <source>Endereço não encontrado ou não disponível!</source>
        <translation>Address not found or not available!</translation>
    </message>
    <message>
        <source>O Endereço informado pertence a outra empresa!</source>
        <translation>The address given belongs to another company!</translation>
    </message>
    <message>
        <source>Deseja realmente Confirmar o processo?</source>
        <translation>Do you really want to confirm the process?</translation>
    </message>
    <message>
        <source>Pallet não informado!</source>
        <translation>Pallet not given!</translation>
    </message>
    <message>
        <source>.:: Informação ::.</source>
        <translation>.:: Information ::.</translation>
    </message>
    <message>
        <source>Processo de Entrada Concluído!</source>
        <translation>Entry process finished!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Problemas na inserção da Etiqueta.<byte value="xd"/>Processo Cancelado!</source>
        <translation>%1<byte value="xd"/>Problems inserting the label.<byte value="xd"/>Process cancelled!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Operação cancelada!</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>Operation cancelled!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Número Câmara</source>
        <translation>Chamber Number</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraSegundaViaGarrao</name>
    <message>
        <source>ATENÇÃO! Não foi encontrado dados para a Data Abate e Sequencia informada. Por favor verifique.</source>
        <translation>ATTENTION! No data was found for the slaughter date and sequence given. Please check.</translation>
    </message>
    <message>
        <source>Impressão 2ª Via Etiqueta Garrão</source>
        <translation>Hock label second copy printing</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Imprime a 2ª via das etiquetas de garrão</source>
        <translation>Prints the second copy of the hock labels</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter date</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Peça:</source>
        <translation>Cut:</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Hindquarter</translation>
    </message>
    <message>
        <source>Ponta De Agulha</source>
        <translation>Short plate</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Forequarter</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer port</translation>
    </message>
    <message>
        <source>..::Informação::..</source>
        <translation>..::Information::..</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique.</source>
        <translation>ATTENTION! The slaughter date must be given. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique.</source>
        <translation>ATTENTION! The slaughter sequence must be given. Please check.</translation>
    </message>
    <message>
        <source>É necessário informar uma das peças para realizar a impressão!</source>
        <translation>One of the cuts must be chosen to print!</translation>
    </message>
    <message>
        <source>É necessário informar uma das bandas para realizar a impressão!</source>
        <translation>One of the sides must be chosen to print!</translation>
    </message>
    <message>
        <source>É necessário informar o layout e quantidade de etiquetas a ser impressa no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>The layout and number of labels to print must be set in the &quot;Cattle Purchase Parameters&quot; program !</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Porta Impressão</source>
        <translation>Print port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the printer port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The printer port was not selected!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada.</source>
        <translation>No printer installed.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting posting inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Issued: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Page: %1</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match !</translation>
    </message>
    <message>
        <source>Informe o usuário.</source>
        <translation>Enter the user.</translation>
    </message>
    <message>
        <source>A senha não pode ser vazia.</source>
        <translation>The password cannot be empty.</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <source>Campo &apos;%1&apos; não encontrado no SQL do layout.</source>
        <translation>Field &apos;%1&apos; not found in the layout&apos;s SQL.</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the layout given(%1) exists!</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>The layout given(%1) is inactive! Please check!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: %2Total parametros: %3</source>
        <translation>Label not printed, weigh again.Layout (%1) ! Parameters: %2Total parameters: %3</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão &quot;%1&quot;: %2</source>
        <translation>Could not create the print file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de impressão &quot;%1&quot;: %2</source>
        <translation>Could not write the print file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>Error printing the label. Check the print layout !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems accessing the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems reading the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1 !</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1 !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer !</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Seção ou chave inválida para o arquivo %1</source>
        <translation>Invalid section or key for the file %1</translation>
    </message>
</context>
<context>
    <name>TPesquisaBase</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TVisualizaEtiqueta</name>
    <message>
        <source>Etiqueta não seria impressa: %1</source>
        <translation>The label would not be printed: %1</translation>
    </message>
    <message>
        <source>A impressora receberia dados sem nenhuma etiqueta ZPL (^XA ... ^XZ).</source>
        <translation>The printer would receive data without any ZPL label (^XA ... ^XZ).</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta seria impressa.</source>
        <translation>No label would be printed.</translation>
    </message>
</context>
<context>
    <name>U_KOVRA</name>
    <message>
        <source>Expressão de chave inválida: %1</source>
        <translation>Invalid key expression: %1</translation>
    </message>
    <message>
        <source>Já existe um registro com estes dados (%1). Não é permitido gravar em duplicidade.</source>
        <translation>A record with these data already exists (%1). Duplicates may not be saved.</translation>
    </message>
    <message>
        <source>O campo %1 é de preenchimento obrigatório e não foi informado.</source>
        <translation>The field %1 is required and was not filled in.</translation>
    </message>
    <message>
        <source>O registro não pode ser excluído ou alterado porque está sendo utilizado em outro cadastro.</source>
        <translation>The record cannot be deleted or changed because it is used in another register.</translation>
    </message>
    <message>
        <source>O registro informado não existe no cadastro relacionado.</source>
        <translation>The record given does not exist in the related register.</translation>
    </message>
    <message>
        <source>O valor informado é maior do que o campo permite.</source>
        <translation>The value given is larger than the field allows.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Nome de tabela inválido: %1</source>
        <translation>Invalid table name: %1</translation>
    </message>
    <message>
        <source>Nome de coluna inválido: %1</source>
        <translation>Invalid column name: %1</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>gancheira</name>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer.</translation>
    </message>
</context>
<context>
    <name>platform::io::TClientSocket</name>
    <message>
        <source>Endereço ou porta inválidos: %1:%2</source>
        <translation>Invalid address or port: %1:%2</translation>
    </message>
</context>
<context>
    <name>platform::io::TComPort</name>
    <message>
        <source>Porta serial não informada.</source>
        <translation>Serial port not given.</translation>
    </message>
    <message>
        <source>A porta %1 não existe ou está em uso.</source>
        <translation>Port %1 does not exist or is in use.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta %1: %2</source>
        <translation>Could not open port %1: %2</translation>
    </message>
    <message>
        <source>A porta %1 está em uso por outro programa.</source>
        <translation>Port %1 is in use by another program.</translation>
    </message>
    <message>
        <source>Configuração não aceita pela porta %1: %2</source>
        <translation>Settings not accepted by port %1: %2</translation>
    </message>
    <message>
        <source>A porta %1 não está aberta.</source>
        <translation>Port %1 is not open.</translation>
    </message>
    <message>
        <source>Erro de escrita na porta %1: %2</source>
        <translation>Write error on port %1: %2</translation>
    </message>
</context>
<context>
    <name>platform::print</name>
    <message>
        <source>A conversão para Windows-1252 não está disponível: %1</source>
        <translation>Conversion to Windows-1252 is not available: %1</translation>
    </message>
    <message>
        <source>Falha na conversão para Windows-1252: %1</source>
        <translation>Conversion to Windows-1252 failed: %1</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta %1 (%2): %3</source>
        <translation>Could not open port %1 (%2): %3</translation>
    </message>
    <message>
        <source>Não foi possível escrever na porta %1 (%2): %3</source>
        <translation>Could not write to port %1 (%2): %3</translation>
    </message>
    <message>
        <source>Não foi possível fechar a porta %1 (%2): %3</source>
        <translation>Could not close port %1 (%2): %3</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor de impressão %1: %2</source>
        <translation>Could not connect to the print server %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível listar as impressoras: %1</source>
        <translation>Could not list the printers: %1</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; não está instalada.</source>
        <translation>Printer &quot;%1&quot; is not installed.</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; está parada no servidor de impressão; nada foi impresso.</source>
        <translation>Printer &quot;%1&quot; is stopped on the print server; nothing was printed.</translation>
    </message>
    <message>
        <source>Não foi possível criar o trabalho na impressora %1: %2</source>
        <translation>Could not create the job on printer %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o documento na impressora %1: %2</source>
        <translation>Could not start the document on printer %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível enviar os dados à impressora %1: %2</source>
        <translation>Could not send the data to printer %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível concluir o trabalho na impressora %1: %2</source>
        <translation>Could not finish the job on printer %1: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão está definida.</source>
        <translation>No default printer is set.</translation>
    </message>
</context>
<context>
    <name>platform::ui</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro desconhecido</source>
        <translation>Unknown error</translation>
    </message>
</context>
</TS>
