/*
 * Holds a query's result rows in memory and decodes each cell on first read, so opening a large
 * list does not convert values nobody looks at. `Open` moves columns, cells and server storage out
 * of the `ResultSet`, and `TField` then reads them through the query's cursor. Cells lie row after
 * row in `CellTable`, a list of pooled blocks, while values that do not fit in a cell sit in
 * `m_values` and are reached by index. Reads go through `decoded`, which replaces the raw cell
 * with its decoded form; edits go through `store` and stay in memory.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

namespace platform::db {

// Turns one cell into a QVariant without changing it. A `Value` cell yields an invalid QVariant
// here because its content lies in the query's `m_values`; `TQuery::cell` handles that kind before
// calling.
QVariant decodeCell(const Cell& cell) {
    switch (cell.kind) {
    case Cell::Kind::Null:
        return {};
    case Cell::Kind::Integer:
        return QVariant(cell.i);
    case Cell::Kind::Float:
        return QVariant(cell.d);
    case Cell::Kind::Boolean:
        return QVariant(cell.i != 0);
    case Cell::Kind::Value:
        break; // the owner's to look up
    case Cell::Kind::Utf8:
        return QVariant(QString::fromUtf8(cell.text, qsizetype(cell.length)));
    case Cell::Kind::Bytes:
        return QVariant(QByteArray(cell.text, qsizetype(cell.length)));
    case Cell::Kind::Utf8Date: {
        const QString text = QString::fromUtf8(cell.text, qsizetype(cell.length));
        const QDate d = dateFromSql(text);
        // Text that does not parse as a date is handed on as text, so the stored content still
        // reaches the reader.
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    case Cell::Kind::Utf8DateTimeOrText: {
        const QString text = QString::fromUtf8(cell.text, qsizetype(cell.length));
        const QDateTime dt = dateTimeFromSql(text);
        return dt.isValid() ? QVariant(dt) : QVariant(text);
    }
    case Cell::Kind::ServerInteger:
        return QVariant(QByteArrayView(cell.text, qsizetype(cell.length)).toLongLong());
    case Cell::Kind::ServerFloat: {
        const QByteArrayView t(cell.text, qsizetype(cell.length));
        if (t == "NaN")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        return QVariant(t.toDouble());
    }
    case Cell::Kind::ServerDate:
        return QVariant(dateFromSql(QString::fromLatin1(cell.text, qsizetype(cell.length))));
    case Cell::Kind::ServerDateTime:
        return QVariant(dateTimeFromSql(QString::fromLatin1(cell.text, qsizetype(cell.length))));
    }
    return {};
}

// ---- cell table --------------------------------------------------------------------------

namespace {

// Blocks released by one `CellTable` wait here for the next one. The mutex guards the list because
// the pool is shared by the tables of the whole process.
struct BlockPool {
    // Enough for a few lists of tens of thousands of rows; more goes back to the system.
    static constexpr size_t kKeep = 64;
    std::mutex mutex;
    std::vector<void*> blocks;
    ~BlockPool() {
        for (void* b : blocks)
            ::operator delete(b);
    }
};

BlockPool& blockPool() {
    static BlockPool pool;
    return pool;
}

} // namespace

// Takes the block returned last, or allocates one after the lock is released. The memory is raw or
// still holds old cells, so a slot must be written before it is read.
void* CellTable::takeBlock() {
    BlockPool& pool = blockPool();
    {
        std::lock_guard lock(pool.mutex);
        if (!pool.blocks.empty()) {
            void* b = pool.blocks.back();
            pool.blocks.pop_back();
            return b;
        }
    }
    return ::operator new(kBlockBytes);
}

// Keeps the block while fewer than `kKeep` are waiting; beyond that it is freed outside the lock.
void CellTable::giveBlock(void* block) {
    BlockPool& pool = blockPool();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.blocks.size() < BlockPool::kKeep) {
            pool.blocks.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

// Leaves `other` with no blocks and size zero, so each block keeps a single owner and goes back to
// the pool once.
CellTable::CellTable(CellTable&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_size(std::exchange(other.m_size, 0)) {
    other.m_blocks.clear();
}

// The table's own blocks go back to the pool before the new ones are taken over. Without the self
// check, that `clear` would drop the very cells being assigned.
CellTable& CellTable::operator=(CellTable&& other) noexcept {
    if (this != &other) {
        clear();
        m_blocks = std::move(other.m_blocks);
        other.m_blocks.clear();
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void CellTable::grow() {
    m_blocks.push_back(static_cast<Cell*>(takeBlock()));
}

// Growing appends null cells. Shrinking only lowers the size and then returns the blocks left
// over.
void CellTable::resize(size_t size) {
    while (m_size < size)
        push_back(Cell{});
    m_size = size;
    // Keeps just as many blocks as the size needs. With 100 cells to a block, going from 250 cells
    // to 200 gives 300 >= 300, so the third block goes; then 200 >= 300 fails and two stay. At
    // size zero the last block goes too.
    while (m_blocks.size() * kPerBlock >= m_size + kPerBlock) {
        giveBlock(m_blocks.back());
        m_blocks.pop_back();
    }
}

// Closes the gap by moving later cells down: of 6 cells, erasing 2 from position 2 copies cells 4
// and 5 to 2 and 3, then cuts the size to 4. `first + count` must not exceed the size, since the
// subtraction is unsigned.
void CellTable::erase(size_t first, size_t count) {
    for (size_t i = first; i + count < m_size; ++i)
        (*this)[i] = (*this)[i + count];
    resize(m_size - count);
}

// No cell destructor runs, so a Cell may only hold data that needs none; texts and QVariants are
// owned elsewhere.
void CellTable::clear() {
    for (Cell* b : m_blocks)
        giveBlock(b);
    m_blocks.clear();
    m_size = 0;
}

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
    if (!q.m_active || q.m_rowCount == 0)
        return {};
    return q.cell(size_t(q.m_cursor), size_t(m_index));
}

namespace {

bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

} // namespace

// The typed readers below read the decoded cell in place: a list that reads every value of
// ten thousand rows would otherwise build and copy two QVariants per value.
const Cell* TField::current() const {
    // Null when the query is closed or has no rows. Otherwise the cell is already decoded, so its
    // kind is Null, Integer, Float, Boolean or Value, and the readers need to handle no raw kinds.
    const TQuery& q = *m_owner;
    if (!q.m_active || q.m_rowCount == 0)
        return nullptr;
    return &q.decoded(size_t(q.m_cursor), size_t(m_index));
}

bool TField::IsNull() const {
    const Cell* c = current();
    if (!c || c->kind == Cell::Kind::Null)
        return true;
    // A QVariant can carry a type and still be null. `store` keeps such a value as a `Value` cell,
    // so the cell kind alone does not settle the question.
    return c->kind == Cell::Kind::Value && isNullValue(m_owner->m_values[c->index]);
}

QString TField::AsString() const {
    const Cell* c = current();
    if (!c)
        return {};
    switch (c->kind) {
    case Cell::Kind::Integer:
        return QString::number(c->i);
    case Cell::Kind::Float:
        // The shortest text that reads back as the same double: 0.1 gives "0.1", not a tail of
        // rounding digits.
        return QString::number(c->d, 'g', QLocale::FloatingPointShortest);
    case Cell::Kind::Value: {
        const QVariant& v = m_owner->m_values[c->index];
        if (isNullValue(v))
            return {};
        if (v.metaType().id() == QMetaType::QString)
            return *static_cast<const QString*>(v.constData());
        // Doubles written through `SetValue` stay in `m_values` instead of becoming Float cells,
        // so they need the same formatting here to read alike.
        if (v.metaType().id() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return v.toString();
    }
    case Cell::Kind::Boolean:
        return QVariant(c->i != 0).toString();
    default:
        return {};
    }
}

// Null, a closed query and text that is no number all give 0.0; `IsNull` is what tells a null from
// a real zero.
double TField::AsFloat() const {
    const Cell* c = current();
    if (!c)
        return 0.0;
    switch (c->kind) {
    case Cell::Kind::Integer:
    case Cell::Kind::Boolean:
        return double(c->i);
    case Cell::Kind::Float:
        return c->d;
    case Cell::Kind::Value: {
        const QVariant& v = m_owner->m_values[c->index];
        return isNullValue(v) ? 0.0 : v.toDouble();
    }
    default:
        return 0.0;
    }
}

qint64 TField::AsInteger() const {
    const Cell* c = current();
    if (!c)
        return 0;
    switch (c->kind) {
    case Cell::Kind::Integer:
    case Cell::Kind::Boolean:
        return c->i;
    case Cell::Kind::Float:
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3.
        return qint64(std::llround(c->d));
    case Cell::Kind::Value: {
        const QVariant& v = m_owner->m_values[c->index];
        if (isNullValue(v))
            return 0;
        if (v.metaType().id() == QMetaType::Double)
            return qint64(std::llround(v.toDouble()));
        return v.toLongLong();
    }
    default:
        return 0;
    }
}

QDateTime TField::AsDateTime() const {
    const Cell* c = current();
    if (!c || c->kind == Cell::Kind::Null)
        return {};
    if (c->kind != Cell::Kind::Value)
        return Value().toDateTime();
    const QVariant& v = m_owner->m_values[c->index];
    if (isNullValue(v))
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return *static_cast<const QDateTime*>(v.constData());
    // A plain date becomes the first moment of that day in local time.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

void TField::SetValue(const QVariant& v) {
    TQuery& q = *m_owner;
    if (!q.m_active || q.m_rowCount == 0)
        throw EDatabaseError(QStringLiteral("No current record to change"));
    q.SetValue(q.m_cursor, m_index, v);
}

// ---- TQuery ------------------------------------------------------------------------------

TQuery::TQuery(QString databaseName, QObject* parent)
    : QObject(parent), m_databaseName(std::move(databaseName)) {}

// Keeps a pointer to the database, which must outlive its use by the query. `SetDatabaseName`
// drops the pointer, and from then on the database is looked up by name at each use.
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

// Rebuilds the parameters when the SQL text has changed since the last parse. Pointers handed out
// by `Params` or `FindParam` die with that rebuild, so they should be fetched again after editing
// `SQL`.
void TQuery::refreshParams() {
    const QString text = SQL.join(u'\n');
    if (m_parsed && text == m_parsedFor)
        return;
    // Only the names are used from this parse, so the placeholder style need not match the
    // database's.
    const ParsedSql parsed = parseSql(text, PlaceholderStyle::QuestionNumber);
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& name : parsed.names) {
        auto p = std::make_unique<TParam>(name);
        // Values survive an edit of the SQL by name, ignoring case: going from the name ID to the
        // names id and X, id keeps the value of ID and X starts unset.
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

// Gives one value per requested name, in the same order, so a repeated name gets its value again.
// A name with no parameter yields a default `BoundValue` to keep the positions aligned.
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
    // Sent before the SQL and the parameters are read, so a handler can still change both.
    emit beforeOpen();
    ResultSet rs =
        database().execute(SQL.join(u'\n'), [this](const QStringList& names) { return boundValues(names); });
    // No columns means the statement was not a query, though it has already run; zero rows with
    // columns is a normal, empty result. The dataset stays closed after this throw.
    if (rs.columns.empty())
        throw EDatabaseError(QStringLiteral("The statement returned no result set"));
    m_columns = std::move(rs.columns);
    m_rowCount = rs.rowCount;
    m_values = std::move(rs.values);
    // Undecoded cells may point into this storage, so it has to live as long as they do.
    m_storage = std::move(rs.storage);
    if (m_localFields.empty()) {
        m_cells = std::move(rs.cells);
    } else {
        // Local columns follow the statement's, NULL in every row.
        const size_t width = m_columns.size();
        m_columns.insert(m_columns.end(), m_localFields.begin(), m_localFields.end());
        m_cells.clear();
        // Rows are copied one by one because they get wider. With 3 statement columns and 2 local
        // ones, row 1 is read from cells 3 to 5 and written to 5 to 7, and the resize adds nulls
        // at 8 and 9.
        for (size_t r = 0; r < m_rowCount; ++r) {
            for (size_t c = 0; c < width; ++c)
                m_cells.push_back(rs.cells[r * width + c]);
            m_cells.resize(m_cells.size() + m_localFields.size());
        }
    }
    m_rowsAffected = rs.rowsAffected;
    m_active = true;
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rowCount == 0;
    emit afterOpen();
    emit afterScroll();
}

void TQuery::Close() {
    if (!m_active)
        return;
    // Handlers of this signal can still read the rows; by `afterClose` rows and columns are gone.
    emit beforeClose();
    m_active = false;
    m_columns.clear();
    clearRows();
    m_cursor = 0;
    m_bof = m_eof = true;
    emit afterClose();
}

// Leaves an open dataset as it is: rows the statement returns are dropped and only the affected
// count is kept.
void TQuery::ExecSQL() {
    ResultSet rs =
        database().execute(SQL.join(u'\n'), [this](const QStringList& names) { return boundValues(names); });
    m_rowsAffected = rs.rowsAffected;
}

// Cells go before the storage they may point into. Columns are left to the caller.
void TQuery::clearRows() {
    m_cells.clear();
    m_values.clear();
    m_storage.reset();
    m_rowCount = 0;
}

// All cursor moves end here. The empty case must come first, because clamping between 0 and -1 is
// undefined; it sends no `afterScroll`.
void TQuery::moveTo(int row) {
    if (m_rowCount == 0) {
        m_cursor = 0;
        m_bof = m_eof = true;
        return;
    }
    // A row outside the range lands on the nearest end: with 5 rows, 9 becomes 4 and -3 becomes 0.
    m_cursor = std::clamp(row, 0, int(m_rowCount) - 1);
    m_bof = false;
    m_eof = false;
    emit afterScroll();
}

void TQuery::First() {
    moveTo(0);
    // Set after the move, since `moveTo` clears both flags. `Last` does the same with `m_eof`.
    m_bof = true;
}

void TQuery::Next() {
    // The cursor stays on the last row and only the flag changes. With 3 rows, two calls reach row
    // 2 and the third sets `m_eof`, so a loop that runs until then visits each row once.
    if (m_rowCount == 0 || m_cursor >= int(m_rowCount) - 1) {
        m_eof = true;
        return;
    }
    moveTo(m_cursor + 1);
}

void TQuery::Prior() {
    if (m_rowCount == 0 || m_cursor == 0) {
        m_bof = true;
        return;
    }
    moveTo(m_cursor - 1);
}

void TQuery::Last() {
    moveTo(int(m_rowCount) - 1);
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

// Record numbers start at 1, rows at 0.
void TQuery::SetRecNo(int recNo) {
    moveTo(recNo - 1);
}

namespace {

bool matches(const QVariant& field, const QVariant& wanted, int options) {
    const bool fieldNull = !field.isValid() || field.isNull();
    const bool wantedNull = !wanted.isValid() || wanted.isNull();
    // Null matches null and nothing else, not even an empty text or zero.
    if (fieldNull || wantedNull)
        return fieldNull && wantedNull;
    // A text can always be asked for a double, so `ok` decides: a field of 7 matches "7.0" as a
    // number, while "7a" falls through to the text comparison. A numeric match ignores
    // `loPartialKey`, so "1" does not find 12.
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
    // The wanted text only has to begin the field, so an empty one matches any field that is not
    // null.
    if (options & loPartialKey)
        return f.startsWith(w, cs);
    return f.compare(w, cs) == 0;
}

} // namespace

bool TQuery::Locate(const QString& fieldName, const QVariant& value, int options) {
    return Locate(QStringList{fieldName}, QVariantList{value}, options);
}

// Scans from the first row, wherever the cursor is, and moves only on a match. Names are resolved
// first, so an unknown one throws before the cursor changes. A field without a value in `values`
// is looked up as null.
bool TQuery::Locate(const QStringList& fieldNames, const QVariantList& values, int options) {
    std::vector<int> indexes;
    for (const QString& name : fieldNames) {
        const int i = FieldIndex(name);
        if (i < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        indexes.push_back(i);
    }
    for (size_t r = 0; r < m_rowCount; ++r) {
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

// Ignores case; when two columns share a name, the first one wins.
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

// Reads any row without moving the cursor; a position out of range gives an invalid QVariant.
QVariant TQuery::Value(int row, int column) const {
    if (row < 0 || size_t(row) >= m_rowCount || column < 0 || column >= int(m_columns.size()))
        return {};
    return cell(size_t(row), size_t(column));
}

// Decodes a cell once and writes the result over it, even though the method is const. Reading
// therefore changes the query, and two threads must not read the same one without a lock. The
// position is row times column count plus column: with 4 columns, row 2, column 1 is cell 9.
const Cell& TQuery::decoded(size_t row, size_t column) const {
    Cell& c = m_cells[row * m_columns.size() + column];
    switch (c.kind) {
    case Cell::Kind::Null:
    case Cell::Kind::Integer:
    case Cell::Kind::Float:
    case Cell::Kind::Boolean:
    case Cell::Kind::Value:
        return c;
    default:
        break;
    }
    QVariant value = decodeCell(c);
    // Numbers go back into the cell; anything else is kept beside it, built once.
    if (c.kind == Cell::Kind::ServerInteger && value.metaType().id() == QMetaType::LongLong) {
        c = Cell::integer(value.toLongLong());
    } else if (c.kind == Cell::Kind::ServerFloat && value.metaType().id() == QMetaType::Double) {
        c = Cell::real(value.toDouble());
    } else {
        // The cell keeps an index, not a pointer, because `m_values` may move its elements as it
        // grows.
        m_values.push_back(std::move(value));
        c = Cell::value(m_values.size() - 1);
    }
    return c;
}

QVariant TQuery::cell(size_t row, size_t column) const {
    const Cell& c = decoded(row, column);
    return c.kind == Cell::Kind::Value ? m_values[c.index] : decodeCell(c);
}

// Each index in `m_values` belongs to one cell, which is why a `Value` cell can be overwritten in
// its slot. An invalid QVariant makes the cell null and leaves its old slot unused until
// `clearRows`.
void TQuery::store(size_t row, size_t column, const QVariant& value) {
    Cell& c = m_cells[row * m_columns.size() + column];
    if (!value.isValid()) {
        c = Cell{};
    } else if (c.kind == Cell::Kind::Value) {
        m_values[c.index] = value;
    } else {
        m_values.push_back(value);
        c = Cell::value(m_values.size() - 1);
    }
}

// Changes the row in memory and sends nothing to the database. The message counts records from 1,
// as `SetRecNo` does.
void TQuery::SetValue(int row, int column, const QVariant& value) {
    if (row < 0 || size_t(row) >= m_rowCount || column < 0 || column >= int(m_columns.size()))
        throw EDatabaseError(QStringLiteral("No record %1 / field %2 to change").arg(row + 1).arg(column));
    store(size_t(row), size_t(column), value);
    emit dataChanged();
}

void TQuery::AddLocalField(const QString& name, FieldType type) {
    // Cell positions depend on the column count, so a new column would shift the rows already
    // loaded.
    if (m_active)
        throw EDatabaseError(QStringLiteral("Fields cannot be added to an open dataset"));
    m_localFields.push_back(Column{name, type});
}

// Opens an empty dataset made of the local fields alone, without running SQL. The fields are
// copied, so they remain for the next `Open` or `CreateDataSet`.
void TQuery::CreateDataSet() {
    Close();
    m_columns = m_localFields;
    clearRows();
    m_active = true;
    m_cursor = 0;
    m_bof = m_eof = true;
    emit afterOpen();
}

void TQuery::Append(const QVariantList& values) {
    if (!m_active)
        throw EDatabaseError(QStringLiteral("Cannot append to a closed dataset"));
    // Adds a whole row of nulls first, so columns without a value stay null; values beyond the
    // last column are ignored.
    m_cells.resize(m_cells.size() + m_columns.size());
    ++m_rowCount;
    for (qsizetype i = 0; i < values.size() && size_t(i) < m_columns.size(); ++i)
        store(m_rowCount - 1, size_t(i), values[i]);
    emit dataChanged();
    moveTo(int(m_rowCount) - 1);
}

void TQuery::Delete() {
    if (!m_active || m_rowCount == 0)
        throw EDatabaseError(QStringLiteral("No current record to delete"));
    // Removes one full row: with 5 columns and the cursor on row 2, cells 10 to 14. Values the row
    // kept in `m_values` stay there, so the indexes in other cells remain right.
    m_cells.erase(size_t(m_cursor) * m_columns.size(), m_columns.size());
    --m_rowCount;
    emit dataChanged();
    // The cursor now stands on the row that followed. If the last of 3 rows was deleted, the clamp
    // takes it from 2 to 1.
    moveTo(m_cursor);
}

// Drops the rows but keeps the columns and the open state, so `Append` can go on filling the
// dataset.
void TQuery::EmptyDataSet() {
    clearRows();
    m_cursor = 0;
    m_bof = m_eof = true;
    emit dataChanged();
    emit afterScroll();
}

} // namespace platform::db
