#pragma once

// A table model over a dataset (platform::db::TQuery): one column per grid column with its
// caption and display format, refreshed whenever the dataset opens, closes or changes its
// rows, and tied to the dataset's cursor both ways (the view's current row follows the
// cursor; setCurrentRow moves the cursor). A row filter shows only the rows of one key,
// which is how a grid's detail level shows the rows of one master row.

#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform::ui {

struct TDBGridColumn {
    QString FieldName;
    QString Caption;              // empty = the field name
    QString DisplayFormat;        // a FormatFloat mask for numbers, a FormatDateTime mask for dates
    Qt::Alignment Alignment = {}; // empty = numbers right, the rest left
    Qt::Alignment HeaderAlignment = Qt::AlignCenter; // of the caption
    int Width = 0;                                   // pixels; 0 = fitted to the contents
    bool Visible = true;
    // Shown as a check box (1 ticked, anything else clear) that the operator ticks in the grid;
    // the tick is written back to the dataset's local row.
    bool CheckBox = false;
};

// Colours of one row; an invalid colour keeps the grid's own.
struct RowColors {
    QColor foreground;
    QColor background;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(platform::db::TQuery* dataSet = nullptr, QObject* parent = nullptr);

    void setDataSet(platform::db::TQuery* dataSet);
    platform::db::TQuery* dataSet() const { return m_dataSet; }

    // Without columns of its own the model shows every field of the dataset.
    void setColumns(const QList<TDBGridColumn>& columns);
    const QList<TDBGridColumn>& columns() const { return m_effective; }
    int columnOfField(const QString& fieldName) const; // -1 when not shown

    // Colours per row, asked with the dataset row (0-based); empty function: none.
    void setRowColors(std::function<RowColors(int dataSetRow)> colors);

    void setRowFilter(const QString& fieldName, const QVariant& value);
    void clearRowFilter();

    int dataSetRow(int modelRow) const; // 0-based row of the dataset; -1 for none
    int modelRow(int dataSetRow) const; // -1 when the row is filtered out
    int currentRow() const;             // model row under the dataset cursor, -1 when none
    void setCurrentRow(int modelRow);   // moves the dataset cursor

    QVariant value(int modelRow, int column) const;
    QString displayText(int modelRow, int column) const;
    platform::db::FieldType fieldType(int column) const;

    // The text a value shows with a display format (empty format: the general forms).
    static QString formatValue(const QVariant& value, const QString& format);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int modelRow);

private:
    void reload();
    void cursorMoved();

    QPointer<platform::db::TQuery> m_dataSet;
    QList<TDBGridColumn> m_columns;
    QList<TDBGridColumn> m_effective;
    std::vector<int> m_fieldIndex; // per effective column; -1 when the field is missing
    std::vector<int> m_rows;       // dataset rows shown, in order
    QString m_filterField;
    QVariant m_filterValue;
    bool m_filtered = false;
    std::function<RowColors(int)> m_rowColors;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace platform::ui
