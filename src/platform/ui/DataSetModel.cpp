/*
 * Presents the rows of an open TQuery as a Qt table through two lookup lists that reload() builds:
 * m_rows leads from a model row to a dataset row, m_fieldIndex from a shown column to a field. A
 * new dataset, new columns, a changed filter and the dataset's open, close and change signals end
 * in reload(), which resets the model and then announces the current row. The view's reads pass
 * through data() to value(), which asks the dataset at that moment, so no cell is cached here.
 * Model and dataset rows count from 0, RecNo from 1.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"

#include <cmath>

namespace platform::ui {

using platform::db::FieldType;
using platform::db::TQuery;

namespace {

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A null on either side matches nothing, not even another null, so filtering on a null key shows
// no rows. Two numbers compare by value, so an integer 7 matches a double 7.0; other pairs compare
// as text, case included.
bool sameKey(const QVariant& a, const QVariant& b) {
    if (isNull(a) || isNull(b))
        return false;
    if (platform::db::IsNumericValue(a) && platform::db::IsNumericValue(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace

DataSetModel::DataSetModel(TQuery* dataSet, QObject* parent) : QAbstractTableModel(parent) {
    setDataSet(dataSet);
}

void DataSetModel::setDataSet(TQuery* dataSet) {
    // The old connections go first: a replaced dataset would otherwise keep resetting this model,
    // and setting the same one twice would run reload() twice per signal.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // When destroyed is emitted the QPointer already reads null, so that last reload() empties
        // the model without touching the dying object.
        m_connections << connect(dataSet, &TQuery::afterOpen, this, &DataSetModel::reload)
                      << connect(dataSet, &TQuery::afterClose, this, &DataSetModel::reload)
                      << connect(dataSet, &TQuery::dataChanged, this, &DataSetModel::reload)
                      << connect(dataSet, &TQuery::afterScroll, this, &DataSetModel::cursorMoved)
                      << connect(dataSet, &QObject::destroyed, this, &DataSetModel::reload);
    }
    reload();
}

void DataSetModel::setColumns(const QList<TDBGridColumn>& columns) {
    m_columns = columns;
    reload();
}

void DataSetModel::setRowColors(std::function<RowColors(int)> colors) {
    m_rowColors = std::move(colors);
    // Only colours change, so announcing the cells is enough; a reset would cost the view its
    // selection.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The field is looked up by name in reload(), so a filter set while the dataset is closed takes
// effect when it opens.
void DataSetModel::setRowFilter(const QString& fieldName, const QVariant& value) {
    m_filterField = fieldName;
    m_filterValue = value;
    m_filtered = true;
    reload();
}

void DataSetModel::clearRowFilter() {
    m_filtered = false;
    m_filterField.clear();
    m_filterValue.clear();
    reload();
}

void DataSetModel::reload() {
    beginResetModel();
    m_effective.clear();
    m_fieldIndex.clear();
    m_rows.clear();
    TQuery* ds = m_dataSet.data();
    const bool active = ds && ds->Active();
    // Columns set by the caller keep their headers while the dataset is closed. Without them the
    // columns come from the open dataset, so a closed one leaves none.
    if (!m_columns.isEmpty()) {
        for (const TDBGridColumn& c : m_columns)
            if (c.Visible)
                m_effective << c;
    } else if (active) {
        for (const auto& col : ds->Columns())
            m_effective << TDBGridColumn{col.name, col.name};
    }
    // Must stay parallel to m_effective; an entry of -1 leaves its column shown but empty.
    for (const TDBGridColumn& c : m_effective)
        m_fieldIndex.push_back(active ? ds->FieldIndex(c.FieldName) : -1);
    if (active) {
        const int filterIndex = m_filtered ? ds->FieldIndex(m_filterField) : -1;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            // A filter field the dataset lacks hides every row instead of showing them unfiltered.
            if (m_filtered && (filterIndex < 0 || !sameKey(ds->Value(r, filterIndex), m_filterValue)))
                continue;
            m_rows.push_back(r);
        }
    }
    endResetModel();
    // Comes after endResetModel() because a reset clears the view's current index, which a
    // receiver can now set again.
    emit currentRowChanged(currentRow());
}

void DataSetModel::cursorMoved() {
    emit currentRowChanged(currentRow());
}

int DataSetModel::columnOfField(const QString& fieldName) const {
    for (int i = 0; i < m_effective.size(); ++i)
        if (m_effective[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// With m_rows {2, 5}, model row 1 gives 5, and rows 2 and -1 give -1. modelRow() is the inverse
// and turns 5 back into 1.
int DataSetModel::dataSetRow(int modelRow) const {
    return modelRow >= 0 && size_t(modelRow) < m_rows.size() ? m_rows[size_t(modelRow)] : -1;
}

int DataSetModel::modelRow(int dataSetRow) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] == dataSetRow)
            return int(i);
    return -1;
}

int DataSetModel::currentRow() const {
    TQuery* ds = m_dataSet.data();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return -1;
    return modelRow(ds->RecNo() - 1);
}

void DataSetModel::setCurrentRow(int row) {
    TQuery* ds = m_dataSet.data();
    const int r = dataSetRow(row);
    // A cursor already on the row is left alone, so a view reacting to currentRowChanged does not
    // move it again.
    if (!ds || r < 0 || ds->RecNo() - 1 == r)
        return;
    ds->SetRecNo(r + 1);
}

QVariant DataSetModel::value(int row, int column) const {
    TQuery* ds = m_dataSet.data();
    const int r = dataSetRow(row);
    if (!ds || r < 0 || column < 0 || size_t(column) >= m_fieldIndex.size() ||
        m_fieldIndex[size_t(column)] < 0)
        return {};
    return ds->Value(r, m_fieldIndex[size_t(column)]);
}

FieldType DataSetModel::fieldType(int column) const {
    TQuery* ds = m_dataSet.data();
    if (!ds || column < 0 || size_t(column) >= m_fieldIndex.size() || m_fieldIndex[size_t(column)] < 0)
        return FieldType::Unknown;
    return ds->Columns()[size_t(m_fieldIndex[size_t(column)])].type;
}

QString DataSetModel::formatValue(const QVariant& v, const QString& format) {
    if (isNull(v))
        return {};
    if (platform::db::IsNumericValue(v)) {
        const double d = v.toDouble();
        if (!format.isEmpty())
            return text::FormatFloat(format, d);
        // Whole numbers skip the double here, which cannot hold every integer above 2^53 exactly.
        if (v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float)
            return QString::number(v.toLongLong());
        return text::FloatToStr(d);
    }
    if (v.metaType().id() == QMetaType::QDateTime)
        return text::FormatDateTime(format.isEmpty() ? QStringLiteral("c") : format, v.toDateTime());
    if (v.metaType().id() == QMetaType::QDate)
        return text::FormatDateTime(format.isEmpty() ? QStringLiteral("ddddd") : format,
                                    QDateTime(v.toDate(), QTime(0, 0)));
    // The formatter takes a date and time together, so a bare time borrows 30 December 1899, day
    // zero of Delphi's TDateTime.
    if (v.metaType().id() == QMetaType::QTime)
        return text::FormatDateTime(format.isEmpty() ? QStringLiteral("tt") : format,
                                    QDateTime(QDate(1899, 12, 30), v.toTime()));
    return v.toString();
}

QString DataSetModel::displayText(int row, int column) const {
    if (column < 0 || column >= m_effective.size())
        return {};
    return formatValue(value(row, column), m_effective[column].DisplayFormat);
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_effective.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const bool check = m_effective[index.column()].CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        // A check box column shows no text, or its 1 or 0 would stand beside the box.
        return check ? QVariant() : QVariant(displayText(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!check)
            return {};
        return value(index.row(), index.column()).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (!m_rowColors)
            return {};
        // Asked with the dataset row, so a colour stays with its record whatever the filter hides.
        const RowColors colors = m_rowColors(dataSetRow(index.row()));
        const QColor& c = role == Qt::ForegroundRole ? colors.foreground : colors.background;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::EditRole:
    case Qt::UserRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const TDBGridColumn& c = m_effective[index.column()];
        if (c.Alignment)
            return int(c.Alignment | Qt::AlignVCenter);
        // Without an alignment of its own, a column goes right if its field type is numeric or
        // this cell's value is, so cells of one column can differ.
        const FieldType t = fieldType(index.column());
        const bool number = t == FieldType::Integer || t == FieldType::Float ||
                            platform::db::IsNumericValue(value(index.row(), index.column()));
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range are left to Qt, whose default is the section number
    // counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_effective.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TDBGridColumn& c = m_effective[section];
    if (role == Qt::DisplayRole)
        return c.Caption.isEmpty() ? c.FieldName : c.Caption;
    if (role == Qt::TextAlignmentRole)
        return int(c.HeaderAlignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_effective[index.column()].CheckBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TQuery* ds = m_dataSet.data();
    if (role != Qt::CheckStateRole || !index.isValid() || !ds || !m_effective[index.column()].CheckBox)
        return false;
    const int r = dataSetRow(index.row());
    const int field = m_fieldIndex[size_t(index.column())];
    if (r < 0 || field < 0)
        return false;
    // Only a full tick writes 1; a partial one writes 0, just as data() ticks the box for 1 alone.
    ds->SetValue(r, field, value.toInt() == Qt::Checked ? 1 : 0);
    return true;
}

} // namespace platform::ui
