#pragma once

// Small data-aware controls: a label showing one field of a dataset's current row, a
// lookup combo box over a list dataset, and a radio group.

#include "platform/db/Database.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

// Shows a field of the current row, formatted like a grid cell; empty when the dataset is
// closed, empty or has no such field.
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);

    void SetDataSource(platform::db::TQuery* dataSet);
    platform::db::TQuery* DataSource() const { return m_dataSet; }
    void SetDataField(const QString& fieldName);
    QString DataField() const { return m_field; }
    void SetDisplayFormat(const QString& format);

private:
    void refresh();
    QPointer<platform::db::TQuery> m_dataSet;
    QString m_field;
    QString m_format;
    QList<QMetaObject::Connection> m_connections;
};

// A combo box listing ListField of every row of a list dataset. Choosing an entry (by mouse,
// keyboard or setCurrentIndex) makes that row the list dataset's current row and sets
// KeyValue to its KeyField. Setting KeyValue moves the list to the row with that key, or
// shows nothing (and leaves the dataset where it is) when no row has it. When the list
// dataset reopens, the entries are rebuilt and the key is looked up again.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    void SetListSource(platform::db::TQuery* dataSet);
    platform::db::TQuery* ListSource() const { return m_dataSet; }
    void SetKeyField(const QString& fieldName);
    QString KeyField() const { return m_keyField; }
    void SetListField(const QString& fieldName);
    QString ListField() const { return m_listField; }

    QVariant KeyValue() const { return m_keyValue; }
    void SetKeyValue(const QVariant& value);
    QString Text() const { return currentText(); }

    void hidePopup() override;

signals:
    void KeyValueChanged();
    // The drop-down list closed (after a choice or not), as the screens' CloseUp handlers expect.
    void CloseUp();

private:
    void rebuild();
    void indexChanged(int index);
    bool locateKey();

    QPointer<platform::db::TQuery> m_dataSet;
    QString m_keyField;
    QString m_listField;
    QVariant m_keyValue;
    bool m_updating = false;
    QList<QMetaObject::Connection> m_connections;
};

// A group box of radio buttons, one per item; ItemIndex is the checked one (-1 = none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    QStringList Items() const { return m_items; }
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);

signals:
    // The checked item changed, by the operator or by SetItemIndex.
    void Click();
    void ItemIndexChanged(int index);

private:
    void rebuild();

    QStringList m_items;
    int m_columns = 1;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_index = -1;
};
