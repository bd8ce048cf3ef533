<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>gancheira</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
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
        <translation>Find a record</translation>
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
        <translation>Print the data of the query</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the chart of the query</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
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
        <translation>Kind</translation>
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
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Número Caixa:</source>
        <translation>Box Number:</translation>
    </message>
    <message>
        <source>Peso Bruto:</source>
        <translation>Gross Weight:</translation>
    </message>
    <message>
        <source>Tara:</source>
        <translation>Tare:</translation>
    </message>
    <message>
        <source>Peso Líquido:</source>
        <translation>Net Weight:</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server's date/time is very different from the local computer's.</translation>
    </message>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada.</source>
        <translation>No printer installed.</translation>
    </message>
</context>
</TS>
