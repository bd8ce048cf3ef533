#include "platform/db/Database.h"

#include "platform/db/Connection.h"

#include <cmath>

namespace platform::db {

// ---- TField ------------------------------------------------------------------------------

QString TField::FieldName() const {
    return m_owner->m_columns[size_t(m_index)].name;
}

QString TField::NativeName() const {
    return m_owner->m_columns[size_t(m_index)].sqlName();
}

FieldType TField::DataType() const {
    return m_owner->m_columns[size_t(m_index)].type;
}

QVariant TField::Value() const {
    const TQuery& q = *m_owner;
    if (!q.m_active || q.m_rows.empty())
        return {};
    return q.cell(size_t(q.m_cursor), size_t(m_index));
}

bool TField::IsNull() const {
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString TField::AsString() const {
    const QVariant v = Value();
    if (IsNull())
        return {};
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

double TField::AsFloat() const {
    return IsNull() ? 0.0 : Value().toDouble();
}

qint64 TField::AsInteger() const {
    if (IsNull())
        return 0;
    const QVariant v = Value();
    if (v.metaType().id() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

QDateTime TField::AsDateTime() const {
    if (IsNull())
        return {};
    const QVariant v = Value();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

void TField::SetValue(const QVariant& v) {
    TQuery& q = *m_owner;
    if (!q.m_active || q.m_rows.empty())
        throw EDatabaseError(QStringLiteral("No current record to change"));
    q.SetValue(q.m_cursor, m_index, v);
}

// ---- TQuery ------------------------------------------------------------------------------

TQuery::TQuery(QString databaseName, QObject* parent)
    : QObject(parent), m_databaseName(std::move(databaseName)) {}

TQuery::TQuery(TDatabase& database, QObject* parent)
    : QObject(parent), m_databaseName(database.DatabaseName()), m_database(&database) {}

TQuery::~TQuery() = default;

void TQuery::SetDatabaseName(const QString& name) {
    m_databaseName = name;
    m_database = nullptr;
}

TDatabase& TQuery::database() const {
    return m_database ? *m_database : TDatabase::byName(m_databaseName);
}

void TQuery::refreshParams() {
    const QString text = SQL.join(u'\n');
    if (m_parsed && text == m_parsedFor)
        return;
    const ParsedSql parsed = parseSql(text, PlaceholderStyle::QuestionNumber);
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& name : parsed.names) {
        auto p = std::make_unique<TParam>(name);
        for (const auto& old : m_params) {
            if (old->Name().compare(name, Qt::CaseInsensitive) == 0) {
                p->AssignValue(*old);
                break;
            }
        }
        next.push_back(std::move(p));
    }
    m_params = std::move(next);
    m_parsedFor = text;
    m_parsed = true;
}

QList<TParam*> TQuery::Params() {
    refreshParams();
    QList<TParam*> list;
    for (auto& p : m_params)
        list.append(p.get());
    return list;
}

TParam* TQuery::FindParam(const QString& name) {
    refreshParams();
    for (auto& p : m_params) {
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

TParam& TQuery::ParamByName(const QString& name) {
    if (TParam* p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

QStringList TQuery::ParamNames() {
    refreshParams();
    QStringList names;
    for (auto& p : m_params)
        names.append(p->Name());
    return names;
}

QString TQuery::NativeSQL() {
    return parseSql(SQL.join(u'\n'), database().placeholderStyle()).text;
}

std::vector<BoundValue> TQuery::boundValues(const QStringList& names) {
    refreshParams();
    std::vector<BoundValue> values;
    values.reserve(size_t(names.size()));
    for (const QString& name : names) {
        TParam* p = FindParam(name);
        values.push_back(p ? p->bound() : BoundValue{});
    }
    return values;
}

void TQuery::Open() {
    if (m_active)
        Close();
    emit beforeOpen();
    ResultSet rs =
        database().execute(SQL.join(u'\n'), [this](const QStringList& names) { return boundValues(names); });
    if (rs.columns.empty())
        throw EDatabaseError(QStringLiteral("The statement returned no result set"));
    m_columns = std::move(rs.columns);
    m_rows = std::move(rs.rows);
    for (const Column& local : m_localFields) {
        m_columns.push_back(local);
        for (auto& row : m_rows)
            row.emplace_back();
    }
    m_pending.assign(m_columns.size(), {});
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].deferred == Column::Deferred::None)
            continue;
        auto& pending = m_pending[c];
        pending.resize(m_rows.size());
        for (size_t r = 0; r < m_rows.size(); ++r)
            pending[r] = m_rows[r][c].metaType().id() == QMetaType::QString;
    }
    m_rowsAffected = rs.rowsAffected;
    m_active = true;
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit afterOpen();
    emit afterScroll();
}

void TQuery::Close() {
    if (!m_active)
        return;
    emit beforeClose();
    m_active = false;
    m_columns.clear();
    m_rows.clear();
    m_pending.clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    emit afterClose();
}

void TQuery::ExecSQL() {
    ResultSet rs =
        database().execute(SQL.join(u'\n'), [this](const QStringList& names) { return boundValues(names); });
    m_rowsAffected = rs.rowsAffected;
}

void TQuery::moveTo(int row) {
    if (m_rows.empty()) {
        m_cursor = 0;
        m_bof = m_eof = true;
        return;
    }
    m_cursor = std::clamp(row, 0, int(m_rows.size()) - 1);
    m_bof = false;
    m_eof = false;
    emit afterScroll();
}

void TQuery::First() {
    moveTo(0);
    m_bof = true;
}

void TQuery::Next() {
    if (m_rows.empty() || m_cursor >= int(m_rows.size()) - 1) {
        m_eof = true;
        return;
    }
    moveTo(m_cursor + 1);
}

void TQuery::Prior() {
    if (m_rows.empty() || m_cursor == 0) {
        m_bof = true;
        return;
    }
    moveTo(m_cursor - 1);
}

void TQuery::Last() {
    moveTo(int(m_rows.size()) - 1);
    m_eof = true;
}

bool IsNumericValue(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

void TQuery::SetRecNo(int recNo) {
    moveTo(recNo - 1);
}

namespace {

bool matches(const QVariant& field, const QVariant& wanted, int options) {
    const bool fieldNull = !field.isValid() || field.isNull();
    const bool wantedNull = !wanted.isValid() || wanted.isNull();
    if (fieldNull || wantedNull)
        return fieldNull && wantedNull;
    if (IsNumericValue(field) && (IsNumericValue(wanted) || wanted.canConvert<double>())) {
        bool ok = false;
        const double w = wanted.toDouble(&ok);
        if (ok)
            return field.toDouble() == w;
    }
    if (field.metaType().id() == QMetaType::QDateTime && wanted.metaType().id() == QMetaType::QDateTime)
        return field.toDateTime() == wanted.toDateTime();
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString f = field.toString();
    const QString w = wanted.toString();
    if (options & loPartialKey)
        return f.startsWith(w, cs);
    return f.compare(w, cs) == 0;
}

} // namespace

bool TQuery::Locate(const QString& fieldName, const QVariant& value, int options) {
    return Locate(QStringList{fieldName}, QVariantList{value}, options);
}

bool TQuery::Locate(const QStringList& fieldNames, const QVariantList& values, int options) {
    std::vector<int> indexes;
    for (const QString& name : fieldNames) {
        const int i = FieldIndex(name);
        if (i < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        indexes.push_back(i);
    }
    for (size_t r = 0; r < m_rows.size(); ++r) {
        bool all = true;
        for (size_t k = 0; k < indexes.size() && all; ++k)
            all = matches(cell(r, size_t(indexes[k])),
                          k < size_t(values.size()) ? values[qsizetype(k)] : QVariant(), options);
        if (all) {
            moveTo(int(r));
            return true;
        }
    }
    return false;
}

int TQuery::FieldIndex(const QString& name) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

TField TQuery::Field(int index) {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return TField(this, index);
}

TField TQuery::FieldByName(const QString& name) {
    const int i = FieldIndex(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return TField(this, i);
}

std::optional<TField> TQuery::FindField(const QString& name) {
    const int i = FieldIndex(name);
    if (i < 0)
        return std::nullopt;
    return TField(this, i);
}

QVariant TQuery::Value(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_columns.size()))
        return {};
    return cell(size_t(row), size_t(column));
}

const QVariant& TQuery::cell(size_t row, size_t column) const {
    QVariant& value = m_rows[row][column];
    if (column < m_pending.size() && !m_pending[column].empty() && m_pending[column][row]) {
        m_pending[column][row] = 0;
        const QDateTime dt = dateTimeFromSql(value.toString());
        if (dt.isValid() || m_columns[column].deferred == Column::Deferred::DateTime)
            value = QVariant(dt);
    }
    return value;
}

void TQuery::SetValue(int row, int column, const QVariant& value) {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_columns.size()))
        throw EDatabaseError(QStringLiteral("No record %1 / field %2 to change").arg(row + 1).arg(column));
    m_rows[size_t(row)][size_t(column)] = value;
    if (size_t(column) < m_pending.size() && !m_pending[size_t(column)].empty())
        m_pending[size_t(column)][size_t(row)] = 0;
    emit dataChanged();
}

void TQuery::AddLocalField(const QString& name, FieldType type) {
    if (m_active)
        throw EDatabaseError(QStringLiteral("Fields cannot be added to an open dataset"));
    m_localFields.push_back(Column{name, type});
}

void TQuery::CreateDataSet() {
    Close();
    m_columns = m_localFields;
    m_rows.clear();
    m_pending.clear();
    m_active = true;
    m_cursor = 0;
    m_bof = m_eof = true;
    emit afterOpen();
}

void TQuery::Append(const QVariantList& values) {
    if (!m_active)
        throw EDatabaseError(QStringLiteral("Cannot append to a closed dataset"));
    std::vector<QVariant> row(m_columns.size());
    for (qsizetype i = 0; i < values.size() && size_t(i) < row.size(); ++i)
        row[size_t(i)] = values[i];
    m_rows.push_back(std::move(row));
    for (auto& pending : m_pending) {
        if (!pending.empty())
            pending.push_back(0);
    }
    emit dataChanged();
    moveTo(int(m_rows.size()) - 1);
}

void TQuery::Delete() {
    if (!m_active || m_rows.empty())
        throw EDatabaseError(QStringLiteral("No current record to delete"));
    m_rows.erase(m_rows.begin() + m_cursor);
    for (auto& pending : m_pending) {
        if (!pending.empty())
            pending.erase(pending.begin() + m_cursor);
    }
    emit dataChanged();
    moveTo(m_cursor);
}

void TQuery::EmptyDataSet() {
    m_rows.clear();
    for (auto& pending : m_pending)
        pending.clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    emit dataChanged();
    emit afterScroll();
}

} // namespace platform::db
