#pragma once

// The data grid of the screens: a read-only table over a dataset with column captions and
// display formats, a footer row with sums or counts of chosen columns, and optionally one
// detail level (master-detail: expanding a master row shows, under it, the rows of a
// detail dataset whose link field equals the master row's key).
//
// The current row follows the dataset cursor and moving in the grid moves the cursor.
// A click on a column title emits TitleClick (a consult form re-sorts its query there).
// Master rows are expanded and collapsed through the row header ("+" / "-"), the "+" and
// "-" keys, or SetExpanded.

#include "platform/ui/DataSetModel.h"

#include <QHash>
#include <QPointer>
#include <QTableView>

namespace platform::ui {

enum class FooterKind { None, Sum, Count, Average, Min, Max };

class TDBGridFooter;
class MasterDetailModel;

} // namespace platform::ui

class TDBGrid : public QTableView {
    using TDBGridColumn = platform::ui::TDBGridColumn;
    using FooterKind = platform::ui::FooterKind;
    using DataSetModel = platform::ui::DataSetModel;

    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    void SetDataSource(platform::db::TQuery* dataSet);
    platform::db::TQuery* DataSource() const;
    DataSetModel* dataSetModel() const { return m_source; }

    void SetColumns(const QList<TDBGridColumn>& columns);
    int ColumnCount() const;
    // Enter moves to the next cell (the next column, then the first of the next row), as
    // in grids of screens that do not preview keys at the form.
    void SetEnterMovesToNextCell(bool on) { m_enterNextCell = on; }
    TDBGridColumn Column(int column) const;

    // The column of the current cell (the Enter key of the forms moves it).
    int SelectedIndex() const;
    void SetSelectedIndex(int column);

    // Footer: one summary per column, formatted with a FormatFloat mask ("" = general).
    void SetFooterSummary(const QString& fieldName, FooterKind kind, const QString& format = {});
    void ClearFooter();
    bool FooterVisible() const;
    double FooterValue(int column) const; // NaN without a summary or values
    QString FooterText(int column) const;

    // Detail level.
    void SetDetailLevel(platform::db::TQuery* detail, const QString& masterKeyField,
                        const QString& detailLinkField, const QList<TDBGridColumn>& detailColumns = {});
    bool HasDetailLevel() const;
    void SetExpanded(int masterRow, bool expanded);
    bool IsExpanded(int masterRow) const;
    void FullCollapse();
    // The grid showing the detail rows of an expanded master row, or nullptr.
    TDBGrid* DetailGrid(int masterRow) const;

    // View row of a master row and back (they differ while rows are expanded); -1 for none.
    int viewRow(int masterRow) const;
    int masterRow(int viewRow) const;

signals:
    void TitleClick(int column);

protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize sizeHint() const override;

private:
    friend class platform::ui::TDBGridFooter;
    void applyColumnWidths();
    void layoutDetails();
    void syncCurrentFromDataSet(int modelRow);
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    int detailHeight(const TDBGrid* detail) const;

    DataSetModel* m_source;
    platform::ui::MasterDetailModel* m_view;
    platform::ui::TDBGridFooter* m_footer;
    struct Summary {
        FooterKind kind = FooterKind::None;
        QString format;
    };
    QHash<QString, Summary> m_summaries; // by upper-case field name
    QPointer<platform::db::TQuery> m_detail;
    QString m_masterKey;
    QString m_detailLink;
    QList<TDBGridColumn> m_detailColumns;
    QHash<int, QPointer<TDBGrid>> m_detailGrids; // by master row
    bool m_syncing = false;
    bool m_enterNextCell = false;
};
