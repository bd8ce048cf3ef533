/*
 * Shows a dataset as a table with an optional footer and nested detail grids. The dataset model
 * feeds a second model that adds a placeholder row under each expanded master row, and the table
 * displays that second model. A reset of the dataset model rebuilds the row list, whose own reset
 * then makes the grid redo widths, detail grids, current row and footer, in that order. Row
 * numbers therefore come in two kinds, master rows and view rows, and must be converted with
 * viewRow and masterRow. The m_syncing flag stops cursor and selection from driving each other in
 * a loop.
 */
#include "platform/ui/DBGrid.h"

#include "platform/text/FormatFloat.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionHeader>

#include <cmath>
#include <limits>
#include <vector>

namespace platform::ui {

using platform::db::TQuery;

// The rows the view shows: every row of the dataset model and, under each expanded master
// row, one row that holds the detail grid.
class MasterDetailModel : public QAbstractTableModel {
public:
    MasterDetailModel(DataSetModel* source, QObject* parent) : QAbstractTableModel(parent), m_source(source) {
        // The grid listens to the reset of this model and not to that of the source, so it lays
        // itself out only after the row list matches the new data.
        connect(source, &QAbstractItemModel::modelReset, this, &MasterDetailModel::rebuild);
        // Colour changes repaint every shown row.
        connect(source, &QAbstractItemModel::dataChanged, this, [this] {
            // An empty model has no last row, and index(-1, ...) would give an invalid index for
            // the range.
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        });
    }

    void setKeyField(const QString& field) {
        m_keyField = field;
        rebuild();
    }
    bool hasDetail() const { return !m_keyField.isEmpty(); }

    // Returns the master key as text, which is what the set of expanded rows stores, so a row
    // stays expanded when a re-sort or reopen moves it. Numbers are written with 17 digits, enough
    // to tell any two doubles apart, and integer 5 and double 5.0 both give "5". A string value is
    // kept as it is, so "007" does not become "7". An empty result means the row has no usable key
    // and cannot be expanded; rows sharing a key expand together.
    QString keyOf(int sourceRow) const {
        TQuery* ds = m_source->dataSet();
        if (!ds || m_keyField.isEmpty())
            return {};
        const int f = ds->FieldIndex(m_keyField);
        const QVariant v = f < 0 ? QVariant() : ds->Value(m_source->dataSetRow(sourceRow), f);
        if (!v.isValid() || v.isNull())
            return {};
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok && v.metaType().id() != QMetaType::QString ? QString::number(d, 'g', 17) : v.toString();
    }
    // Gives the key with its own type, as layoutDetails passes it to the row filter of the detail
    // grid; keyOf is only for remembering expansion.
    QVariant keyValue(int sourceRow) const {
        TQuery* ds = m_source->dataSet();
        const int f = ds ? ds->FieldIndex(m_keyField) : -1;
        return f < 0 ? QVariant() : ds->Value(m_source->dataSetRow(sourceRow), f);
    }

    void setExpanded(int sourceRow, bool expanded) {
        const QString key = keyOf(sourceRow);
        // Leaves early when the state would not change, because a rebuild resets the whole view
        // and makes the detail grids anew.
        if (key.isEmpty() || m_expanded.contains(key) == expanded)
            return;
        if (expanded)
            m_expanded.insert(key);
        else
            m_expanded.remove(key);
        rebuild();
    }
    bool isExpanded(int sourceRow) const {
        const QString key = keyOf(sourceRow);
        return !key.isEmpty() && m_expanded.contains(key);
    }
    void collapseAll() {
        m_expanded.clear();
        rebuild();
    }

    // view row -> source row; placeholders carry the master's source row, flagged
    struct Row {
        int source;
        bool placeholder;
    };
    const std::vector<Row>& rows() const { return m_rows; }
    // Searches the list from the top and skips placeholders. With three master rows and the first
    // expanded, the list is 0, 0 (placeholder), 1, 2, so master row 1 is view row 2.
    int viewRowOf(int sourceRow) const {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (!m_rows[i].placeholder && m_rows[i].source == sourceRow)
                return int(i);
        return -1;
    }
    // Gives -1 for a placeholder as well as for a row out of range, so callers treat a detail row
    // as having no record of its own.
    int sourceRowOf(int viewRow) const {
        if (viewRow < 0 || size_t(viewRow) >= m_rows.size() || m_rows[size_t(viewRow)].placeholder)
            return -1;
        return m_rows[size_t(viewRow)].source;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_source->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int s = sourceRowOf(index.row());
        if (s < 0)
            return {};
        return m_source->data(m_source->index(s, index.column()), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal)
            return m_source->headerData(section, orientation, role);
        // The row header doubles as the expand button: "-" on an expanded row, "+" on a collapsed
        // one, and nothing beside a detail grid.
        if (role == Qt::DisplayRole && hasDetail() && section >= 0 && size_t(section) < m_rows.size()) {
            const Row& r = m_rows[size_t(section)];
            if (r.placeholder)
                return QString();
            return isExpanded(r.source) ? QStringLiteral("-") : QStringLiteral("+");
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const int s = sourceRowOf(index.row());
        // A placeholder stays enabled so that the grid inside it can be used, but it is not
        // selectable.
        return s < 0 ? Qt::ItemIsEnabled : m_source->flags(m_source->index(s, index.column()));
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const int s = sourceRowOf(index.row());
        return s >= 0 && m_source->setData(m_source->index(s, index.column()), value, role);
    }

    // Rebuilds the row list from the current source rows and the remembered keys. Keys that no row
    // has at the moment stay in the set, so such a row shows expanded again if it comes back.
    void rebuild() {
        beginResetModel();
        m_rows.clear();
        for (int r = 0; r < m_source->rowCount(); ++r) {
            m_rows.push_back({r, false});
            if (hasDetail() && isExpanded(r))
                m_rows.push_back({r, true});
        }
        endResetModel();
    }

private:
    DataSetModel* m_source;
    QString m_keyField;
    QSet<QString> m_expanded;
    std::vector<Row> m_rows;
};

// The footer row under the grid: one cell per column, aligned with the column headers.
class TDBGridFooter : public QWidget {
public:
    explicit TDBGridFooter(TDBGrid* grid) : QWidget(grid), m_grid(grid) { hide(); }

    QSize sizeHint() const override { return {0, fontMetrics().height() + 8}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        QHeaderView* h = m_grid->horizontalHeader();
        for (int c = 0; c < m_grid->ColumnCount(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            // The header's viewport position already allows for horizontal scrolling and moved
            // columns, which keeps each cell under its title.
            const QRect cell(h->sectionViewportPosition(c), 0, h->sectionSize(c), height());
            p.setPen(palette().mid().color());
            // With a one pixel pen drawRect covers one pixel more than the rectangle's width and
            // height, hence the -1 on both.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const QString text = m_grid->FooterText(c);
            if (text.isEmpty())
                continue;
            p.setPen(palette().buttonText().color());
            p.drawText(cell.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    TDBGrid* m_grid;
};

} // namespace platform::ui

using namespace platform::ui;
using platform::db::TQuery;

// The members are built in the order the class declares them, which matters here: the view model's
// constructor already uses m_source.
TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), m_source(new DataSetModel(nullptr, this)),
      m_view(new MasterDetailModel(m_source, this)), m_footer(new TDBGridFooter(this)) {
    // The model has to be set before the connections below: setModel installs a new selection
    // model, and it lets the view handle a reset before the grid's own handler runs.
    setModel(m_view);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Users cannot drag row heights; layoutDetails sets them, which Fixed still allows from code.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::TitleClick);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int m = masterRow(section);
        if (m >= 0 && HasDetailLevel())
            SetExpanded(m, !IsExpanded(m));
    });
    connect(m_source, &DataSetModel::currentRowChanged, this, &TDBGrid::syncCurrentFromDataSet);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TDBGrid::onCurrentChanged);
    // The order counts. The reset has dropped the current cell, so it is restored once the rows
    // have their detail grids, and updateGeometries comes last because the scroll range depends on
    // the row heights just set.
    connect(m_view, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        layoutDetails();
        syncCurrentFromDataSet(m_source->currentRow());
        m_footer->update();
        updateGeometries();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TQuery* dataSet) {
    m_source->setDataSet(dataSet);
}

TQuery* TDBGrid::DataSource() const {
    return m_source->dataSet();
}

void TDBGrid::SetColumns(const QList<TDBGridColumn>& columns) {
    m_source->setColumns(columns);
}

int TDBGrid::ColumnCount() const {
    return m_source->columnCount();
}

TDBGridColumn TDBGrid::Column(int column) const {
    // QList::value gives a default column for an index out of range, so callers need no check of
    // their own.
    return m_source->columns().value(column);
}

void TDBGrid::applyColumnWidths() {
    const auto& cols = m_source->columns();
    for (int c = 0; c < cols.size(); ++c) {
        if (cols[c].Width > 0)
            setColumnWidth(c, cols[c].Width);
        else
            resizeColumnToContents(c);
    }
}

int TDBGrid::SelectedIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void TDBGrid::SetSelectedIndex(int column) {
    if (column < 0 || column >= ColumnCount())
        return;
    // Without a current cell the row of the dataset cursor is used, and failing that the first
    // row; an empty grid is left alone by the check below.
    int row = currentIndex().isValid() ? currentIndex().row() : viewRow(m_source->currentRow());
    if (row < 0)
        row = 0;
    if (row >= m_view->rowCount())
        return;
    selectionModel()->setCurrentIndex(m_view->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(currentIndex());
}

void TDBGrid::SetFooterSummary(const QString& fieldName, FooterKind kind, const QString& format) {
    // Field names are stored in upper case, so a summary finds its column whatever the case used
    // in either place.
    if (kind == FooterKind::None)
        m_summaries.remove(fieldName.toUpper());
    else
        m_summaries.insert(fieldName.toUpper(), Summary{kind, format});
    updateGeometries();
    m_footer->update();
}

void TDBGrid::ClearFooter() {
    m_summaries.clear();
    updateGeometries();
}

bool TDBGrid::FooterVisible() const {
    return !m_summaries.isEmpty();
}

// Computes the summary anew from all rows of the dataset model, so collapsed details and
// placeholders play no part. Null values are skipped: 4, null and 6 give a count of 2, a sum of 10
// and an average of 5. Without values Sum and Count give 0 and the others NaN. A value that does
// not convert to a number counts as 0.
double TDBGrid::FooterValue(int column) const {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TDBGridColumn col = Column(column);
    const auto it = m_summaries.constFind(col.FieldName.toUpper());
    if (col.FieldName.isEmpty() || it == m_summaries.constEnd())
        return nan;
    double sum = 0, mn = 0, mx = 0;
    int count = 0;
    for (int r = 0; r < m_source->rowCount(); ++r) {
        const QVariant v = m_source->value(r, column);
        if (!v.isValid() || v.isNull())
            continue;
        const double d = v.toDouble();
        // The first value found sets both bounds; starting from the initial 0 would give a minimum
        // of 0 for 4 and 6.
        mn = count == 0 ? d : std::min(mn, d);
        mx = count == 0 ? d : std::max(mx, d);
        sum += d;
        ++count;
    }
    switch (it->kind) {
    case FooterKind::Sum:
        return sum;
    case FooterKind::Count:
        return count;
    case FooterKind::Average:
        return count ? sum / count : nan;
    case FooterKind::Min:
        return count ? mn : nan;
    case FooterKind::Max:
        return count ? mx : nan;
    case FooterKind::None:
        break;
    }
    return nan;
}

QString TDBGrid::FooterText(int column) const {
    const double v = FooterValue(column);
    if (std::isnan(v))
        return {};
    // A value other than NaN means that FooterValue found a summary for this column, so the
    // iterator can be used without a check.
    const auto it = m_summaries.constFind(Column(column).FieldName.toUpper());
    return it->format.isEmpty() ? platform::text::FloatToStr(v) : platform::text::FormatFloat(it->format, v);
}

// Stores the detail settings and switches the master level on, or off when detail is null. Nothing
// is expanded by the call itself, though keys remembered from before still apply.
void TDBGrid::SetDetailLevel(TQuery* detail, const QString& masterKeyField, const QString& detailLinkField,
                             const QList<TDBGridColumn>& detailColumns) {
    m_detail = detail;
    m_masterKey = masterKeyField;
    m_detailLink = detailLinkField;
    m_detailColumns = detailColumns;
    verticalHeader()->setVisible(detail != nullptr);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    if (detail) {
        // the detail grids follow a reopened detail dataset through their own models; the
        // rows that hold them only need their heights fitted again
        connect(detail, &TQuery::afterOpen, this, &TDBGrid::layoutDetails, Qt::UniqueConnection);
        // Qt::UniqueConnection keeps a second call with the same dataset from adding another
        // layout run per signal.
        connect(detail, &TQuery::afterClose, this, &TDBGrid::layoutDetails, Qt::UniqueConnection);
        connect(detail, &TQuery::dataChanged, this, &TDBGrid::layoutDetails, Qt::UniqueConnection);
    }
    // Must stay last: it resets the view model, and the layout that follows reads the detail
    // members assigned above.
    m_view->setKeyField(detail ? masterKeyField : QString());
}

bool TDBGrid::HasDetailLevel() const {
    // m_detail turns null by itself when the dataset is destroyed, which also ends expanding by
    // header, keys or SetExpanded.
    return m_detail != nullptr && m_view->hasDetail();
}

void TDBGrid::SetExpanded(int masterRow, bool expanded) {
    if (!HasDetailLevel() || masterRow < 0 || masterRow >= m_source->rowCount())
        return;
    m_view->setExpanded(masterRow, expanded);
}

bool TDBGrid::IsExpanded(int masterRow) const {
    return HasDetailLevel() && m_view->isExpanded(masterRow);
}

void TDBGrid::FullCollapse() {
    m_view->collapseAll();
}

TDBGrid* TDBGrid::DetailGrid(int masterRow) const {
    return m_detailGrids.value(masterRow).data();
}

int TDBGrid::viewRow(int masterRow) const {
    return m_view->viewRowOf(masterRow);
}

int TDBGrid::masterRow(int viewRow) const {
    return m_view->sourceRowOf(viewRow);
}

// Room for the header, the rows, the frame and the footer if there is one, plus 4 pixels. The row
// count is held between 1 and 8: an empty detail still gets one row's height, and one with 12 rows
// gets 8 and scrolls. With a 24 pixel header, 3 rows of 30, a frame of 1 and no footer the result
// is 24 + 90 + 2 + 4 = 120.
int TDBGrid::detailHeight(const TDBGrid* detail) const {
    const int rows = std::clamp(detail->m_source->rowCount(), 1, 8);
    return detail->horizontalHeader()->sizeHint().height() +
           rows * detail->verticalHeader()->defaultSectionSize() + 2 * detail->frameWidth() +
           (detail->FooterVisible() ? detail->m_footer->sizeHint().height() : 0) + 4;
}

// Gives each placeholder row its detail grid, span and height. It runs after a reset of the view
// model and also when the detail dataset opens, closes or changes; in the second case the rows are
// the same, so the existing grids can be kept.
void TDBGrid::layoutDetails() {
    clearSpans();
    // index widgets of the previous rows went with the reset; forget them
    QHash<int, QPointer<TDBGrid>> grids;
    const auto& rows = m_view->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int viewRowIndex = int(i);
        if (!rows[i].placeholder) {
            setRowHeight(viewRowIndex, verticalHeader()->defaultSectionSize());
            continue;
        }
        const int master = rows[i].source;
        TDBGrid* detail = m_detailGrids.value(master).data();
        const QModelIndex at = m_view->index(viewRowIndex, 0);
        // A remembered grid is reused only if it still sits in this very row; after a reset the
        // row holds no widget, so a new one is made. setIndexWidget takes ownership of it, which
        // is why it is created without a parent.
        if (!detail || indexWidget(at) != detail) {
            detail = new TDBGrid;
            detail->SetColumns(m_detailColumns);
            detail->SetDataSource(m_detail);
            setIndexWidget(at, detail);
        }
        // All detail grids share one dataset, and the filter limits each to the rows of its
        // master. It has to be set before detailHeight, which counts the filtered rows.
        detail->m_source->setRowFilter(m_detailLink, m_view->keyValue(master));
        grids.insert(master, detail);
        // The detail grid sits in column 0 and needs the whole row. With one column there is
        // nothing to span.
        if (m_view->columnCount() > 1)
            setSpan(viewRowIndex, 0, 1, m_view->columnCount());
        setRowHeight(viewRowIndex, detailHeight(detail));
    }
    m_detailGrids = grids;
}

// Brings the grid to the dataset's current row, keeping the current column. While m_syncing is
// set, onCurrentChanged ignores the selection change made here, so it is not sent back to the
// dataset.
void TDBGrid::syncCurrentFromDataSet(int modelRow) {
    if (m_syncing)
        return;
    m_syncing = true;
    const int row = viewRow(modelRow);
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const int col = currentIndex().isValid() ? currentIndex().column() : 0;
        selectionModel()->setCurrentIndex(m_view->index(row, std::max(0, col)),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_syncing = false;
}

void TDBGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex&) {
    if (m_syncing || !current.isValid())
        return;
    const int m = masterRow(current.row());
    // A placeholder has no record, so the cursor stays where it was.
    if (m < 0)
        return;
    m_syncing = true;
    m_source->setCurrentRow(m);
    m_syncing = false;
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    // The key is used up only on a master row; elsewhere it goes on to the table's normal
    // handling.
    if (HasDetailLevel() && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        const int m = masterRow(currentIndex().row());
        if (m >= 0) {
            SetExpanded(m, event->key() == Qt::Key_Plus);
            return;
        }
    }
    if (m_enterNextCell && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        const QModelIndex atual = currentIndex();
        const bool ultima = atual.column() + 1 >= ColumnCount();
        // From the last column the move goes to column 0 of the next row: with 3 columns, row 4
        // column 2 leads to row 5 column 0. On the last cell of the grid nothing moves, but the
        // key is still consumed.
        const int linha = ultima ? atual.row() + 1 : atual.row();
        if (linha < m_view->rowCount())
            selectionModel()->setCurrentIndex(m_view->index(linha, ultima ? 0 : atual.column() + 1),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The footer lies outside the viewport and does not scroll with it, so a sideways move needs a
    // repaint; a vertical one leaves its cells where they are.
    if (dx)
        m_footer->update();
}

QSize TDBGrid::sizeHint() const {
    return QTableView::sizeHint();
}

void TDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    // QTableView leaves room for its headers only; the footer takes the bottom of the view
    const int fh = FooterVisible() ? m_footer->sizeHint().height() : 0;
    const QMargins m = viewportMargins();
    // Set only when it differs, since a new margin resizes the viewport and can bring this method
    // in again.
    if (m.bottom() != fh)
        setViewportMargins(m.left(), m.top(), m.right(), fh);
    const QRect vg = viewport()->geometry();
    // The row header is cut to the viewport's height so that it does not run down beside the
    // footer.
    if (!verticalHeader()->isHidden())
        verticalHeader()->setGeometry(verticalHeader()->x(), vg.top(), verticalHeader()->width(),
                                      vg.height());
    QScrollBar* sb = verticalScrollBar();
    sb->setPageStep(vg.height());
    // The range is in pixels, which fits the ScrollPerPixel mode set in the constructor. Rows
    // totalling 600 pixels in a viewport of 400 give a maximum of 200.
    sb->setRange(0, std::max(0, verticalHeader()->length() - vg.height()));
    if (fh > 0) {
        // QRect::bottom is the last row of pixels inside the rectangle, so the footer starts one
        // below it: a viewport with top 25 and height 400 ends at 424 and the footer begins at
        // 425.
        m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), fh);
        m_footer->show();
        m_footer->raise();
        m_footer->update();
    } else {
        m_footer->hide();
    }
}
