#pragma once
#include "core/Permission.h"
#include "core/Settings.h"
#include "core/cls직원관리.h"
#include <QAbstractTableModel>

// The lists of the staff and settings screens. Plain models: the screens
// show them in views, tests drive them without widgets.

// Staff members: code, name, id, authority, telephone, store.
class StaffListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const QList<cls직원관리> &rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The staff code of a row ("" outside the list); the row of a code or -1.
    QString code(int row) const;
    int rowOf(const QString &code) const;

private:
    QList<cls직원관리> m_rows;
};

// Login permissions of a store: the screen and a check box per level.
// Remembers the loaded flags so only changed rows are saved.
class PermissionModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const QList<Permission::Row> &rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Rows whose flags differ from those loaded, with the flags now set.
    QList<Permission::Row> changedRows() const;
    const Permission::Row &row(int r) const { return m_rows[r]; }

private:
    static int &flag(Permission::Row &r, int level);
    static int flag(const Permission::Row &r, int level);
    QList<Permission::Row> m_rows;
    QList<Permission::Row> m_loaded;
};

// The 환경설정 rows: ID, store code, shop name.
class StoreRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const QList<StoreRowInfo> &rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The settings ID of a row, or -1.
    int id(int row) const;

private:
    QList<StoreRowInfo> m_rows;
};
