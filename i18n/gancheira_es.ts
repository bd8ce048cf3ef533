<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>gancheira</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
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
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Número Caixa:</source>
        <translation>Número Caja:</translation>
    </message>
    <message>
        <source>Peso Bruto:</source>
        <translation>Peso Bruto:</translation>
    </message>
    <message>
        <source>Tara:</source>
        <translation>Tara:</translation>
    </message>
    <message>
        <source>Peso Líquido:</source>
        <translation>Peso Neto:</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la computadora local.</translation>
    </message>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada.</source>
        <translation>Ninguna impresora instalada.</translation>
    </message>
</context>
</TS>
