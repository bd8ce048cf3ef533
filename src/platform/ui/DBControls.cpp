/*
 * Keeps a label and a lookup combo box in step with a dataset through its signals, and builds a
 * radio group that tracks its checked item. The label and the combo hold the dataset through a
 * QPointer and read it again after each connected signal or property change. In the combo, entry i
 * stands for record i + 1, so choosing an entry moves the cursor, while setting a key finds the
 * record first and then its entry. The radio group has no dataset: toggles of its button group
 * drive the stored index and the signals.
 */
#include "platform/ui/DBControls.h"

#include "platform/ui/DataSetModel.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

using platform::db::TQuery;
using platform::ui::DataSetModel;

TDBText::TDBText(QWidget* parent) : QLabel(parent) {}

void TDBText::SetDataSource(TQuery* dataSet) {
    // The old connections go first, or the previous dataset would keep refreshing this label and
    // setting the same one twice would refresh it twice per signal.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_connections << connect(dataSet, &TQuery::afterOpen, this, &TDBText::refresh)
                      << connect(dataSet, &TQuery::afterClose, this, &TDBText::refresh)
                      << connect(dataSet, &TQuery::afterScroll, this, &TDBText::refresh)
                      << connect(dataSet, &TQuery::dataChanged, this, &TDBText::refresh);
    }
    refresh();
}

void TDBText::SetDataField(const QString& fieldName) {
    m_field = fieldName;
    refresh();
}

void TDBText::SetDisplayFormat(const QString& format) {
    m_format = format;
    refresh();
}

void TDBText::refresh() {
    TQuery* ds = m_dataSet.data();
    // The QPointer reads null once the dataset is destroyed, so a label that outlives its dataset
    // just goes blank.
    if (!ds || !ds->Active() || ds->IsEmpty() || m_field.isEmpty() || ds->FieldIndex(m_field) < 0) {
        setText(QString());
        return;
    }
    setText(DataSetModel::formatValue(ds->FieldByName(m_field).Value(), m_format));
}

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, &TDBLookupComboBox::indexChanged);
}

void TDBLookupComboBox::SetListSource(TQuery* dataSet) {
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // afterScroll is not connected: the entries list all rows, so a cursor move changes none
        // of them.
        m_connections << connect(dataSet, &TQuery::afterOpen, this, &TDBLookupComboBox::rebuild)
                      << connect(dataSet, &TQuery::afterClose, this, &TDBLookupComboBox::rebuild)
                      << connect(dataSet, &TQuery::dataChanged, this, &TDBLookupComboBox::rebuild);
    }
    rebuild();
}

void TDBLookupComboBox::SetKeyField(const QString& fieldName) {
    m_keyField = fieldName;
    rebuild();
}

void TDBLookupComboBox::SetListField(const QString& fieldName) {
    m_listField = fieldName;
    rebuild();
}

void TDBLookupComboBox::rebuild() {
    // Filling an empty combo makes Qt select the first entry; without the flag indexChanged would
    // take that for a choice, move the cursor and overwrite m_keyValue before locateKey can look
    // it up.
    m_updating = true;
    clear();
    TQuery* ds = m_dataSet.data();
    const int listIndex =
        ds && ds->Active() ? ds->FieldIndex(m_listField.isEmpty() ? m_keyField : m_listField) : -1;
    if (listIndex >= 0) {
        for (int r = 0; r < ds->RecordCount(); ++r)
            addItem(DataSetModel::formatValue(ds->Value(r, listIndex), {}));
    }
    setCurrentIndex(-1);
    m_updating = false;
    locateKey();
}

bool TDBLookupComboBox::locateKey() {
    TQuery* ds = m_dataSet.data();
    bool found = false;
    m_updating = true;
    if (ds && ds->Active() && m_keyValue.isValid() && !m_keyValue.isNull() &&
        ds->FieldIndex(m_keyField) >= 0 && ds->Locate(m_keyField, m_keyValue)) {
        // RecNo counts from 1 and entries from 0, so a key found in record 3 selects entry 2. This
        // holds only while the entries keep the order of the records.
        setCurrentIndex(ds->RecNo() - 1);
        found = true;
    } else {
        setCurrentIndex(-1);
    }
    m_updating = false;
    return found;
}

void TDBLookupComboBox::SetKeyValue(const QVariant& value) {
    m_keyValue = value;
    locateKey();
    emit KeyValueChanged();
}

void TDBLookupComboBox::indexChanged(int index) {
    if (m_updating)
        return;
    TQuery* ds = m_dataSet.data();
    if (!ds || !ds->Active() || index < 0 || index >= ds->RecordCount()) {
        return;
    }
    // Moves the cursor before the signal goes out, so handlers of KeyValueChanged already find the
    // dataset on the chosen row.
    ds->SetRecNo(index + 1);
    const int keyIndex = ds->FieldIndex(m_keyField);
    m_keyValue = keyIndex >= 0 ? ds->Value(index, keyIndex) : QVariant();
    emit KeyValueChanged();
}

void TDBLookupComboBox::hidePopup() {
    // Qt also calls this while the window holding the combo is being torn down, when no
    // list is open: only a list the user actually had open closes up.
    const bool wasOpen = view() && view()->isVisible();
    QComboBox::hidePopup();
    // Qt hides the list before it applies the item chosen in it; the screens' close-up
    // handlers read the chosen row, so they run once the choice has landed.
    if (wasOpen)
        QMetaObject::invokeMethod(this, &TDBLookupComboBox::CloseUp, Qt::QueuedConnection);
}

TRadioGroup::TRadioGroup(QWidget* parent) : TRadioGroup(QString(), parent) {}

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    m_group->setExclusive(true);
    // Choosing another button toggles two: the old one off, which is ignored, and the new one on,
    // which stores the index before the signals go out.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked || id == m_index)
            return;
        m_index = id;
        emit ItemIndexChanged(id);
        emit Click();
    });
}

void TRadioGroup::SetItems(const QStringList& items) {
    m_items = items;
    rebuild();
}

void TRadioGroup::SetColumns(int columns) {
    m_columns = std::max(1, columns);
    rebuild();
}

void TRadioGroup::rebuild() {
    const int keep = m_index;
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_index = -1;
    // Rounds up so that items fill column by column: 5 items in 2 columns give 3 per column, and
    // item 4 lands in row 1, column 1.
    const int perColumn = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i], this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        m_group->addButton(b, i);
        m_layout->addWidget(b, perColumn ? i % perColumn : i, perColumn ? i / perColumn : 0);
    }
    if (keep >= 0 && keep < m_items.size()) {
        // Restoring the earlier choice is not a change, so the group's signals are blocked and
        // m_index is set by hand.
        const QSignalBlocker block(m_group);
        m_group->button(keep)->setChecked(true);
        m_index = keep;
    }
}

int TRadioGroup::ItemIndex() const {
    return m_index;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= m_items.size()) {
        if (m_index < 0)
            return;
        // an exclusive group cannot uncheck its last button by itself
        m_group->setExclusive(false);
        for (QAbstractButton* b : m_group->buttons())
            b->setChecked(false);
        m_group->setExclusive(true);
        m_index = -1;
        emit ItemIndexChanged(-1);
        emit Click();
        return;
    }
    // The toggle handler set up in the constructor stores the index and emits; checking the button
    // already checked toggles nothing and emits nothing.
    m_group->button(index)->setChecked(true);
}
