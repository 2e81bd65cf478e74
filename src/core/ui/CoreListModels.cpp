/*
 * Backs the staff, login-permission and settings-row tables with plain QAbstractTableModel lists.
 * Each model swaps its whole list in setRows inside a model reset, so attached views reload
 * everything and no per-row signals are needed. Only the permission model can be edited: its check
 * boxes write into a working copy, while a second copy keeps the flags as they were loaded, and
 * changedRows compares the two to find what must be saved. The lookup helpers answer "" or -1 for
 * rows or codes outside the list.
 */
#include "core/ui/CoreListModels.h"

using namespace Qt::StringLiterals;

// ---- StaffListModel --------------------------------------------------------

void StaffListModel::setRows(const QList<cls직원관리> &rows)
{
    // The reset brackets the swap so views drop their indexes before the list changes and re-query
    // row and column counts afterwards.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// A valid parent means a child index, which gets zero rows, so the model stays a flat table.
int StaffListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int StaffListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 6; }

QVariant StaffListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    const cls직원관리 &r = m_rows[index.row()];
    switch (index.column()) {
    case 0: return r.담당코드;
    case 1: return r.담당자명;
    case 2: return r.Uid;
    // The stored authority is passed one higher, so a 로그인권한 of 0 asks levelName for 1.
    case 3: return cls직원관리::levelName(r.로그인권한 + 1);
    case 4: return r.연락처1;
    case 5: return r.매장코드;
    default: return {};
    }
}

QVariant StaffListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList h = {u"담당코드"_s, u"담당자명"_s, u"아이디"_s,
                                  u"권한"_s,     u"연락처"_s,   u"매장"_s};
    // value() gives an empty string for sections past the six headers instead of indexing out of
    // range.
    return h.value(section);
}

QString StaffListModel::code(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].담당코드 : QString(); }

int StaffListModel::rowOf(const QString &code) const
{
    // Linear scan; if two rows share a code, the first one is returned.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].담당코드 == code)
            return i;
    return -1;
}

// ---- PermissionModel -------------------------------------------------------

void PermissionModel::setRows(const QList<Permission::Row> &rows)
{
    beginResetModel();
    m_rows = rows;
    // m_loaded is the baseline that changedRows compares against, so right after setRows nothing
    // counts as changed.
    m_loaded = rows;
    endResetModel();
}

int PermissionModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int PermissionModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

// Maps columns 1, 2 and 3 to 퍼미션1, 퍼미션2 and 퍼미션3, and any other level to 퍼미션3, so callers pass
// only 1..3. The reference form lets setData write the flag in place.
int &PermissionModel::flag(Permission::Row &r, int level)
{
    return level == 1 ? r.퍼미션1 : level == 2 ? r.퍼미션2 : r.퍼미션3;
}

int PermissionModel::flag(const Permission::Row &r, int level)
{
    return level == 1 ? r.퍼미션1 : level == 2 ? r.퍼미션2 : r.퍼미션3;
}

QVariant PermissionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Permission::Row &r = m_rows[index.row()];
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return r.사용자폼명.isEmpty() ? r.폼명 : r.사용자폼명;
        if (role == Qt::ToolTipRole)
            return r.폼명;
        return {};
    }
    if (role == Qt::CheckStateRole)
        return flag(r, index.column()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool PermissionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() == 0 || index.row() >= m_rows.size() || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked stores 1; Unchecked or PartiallyChecked both store 0.
    flag(m_rows[index.row()], index.column()) = value.toInt() == Qt::Checked ? 1 : 0;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags PermissionModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Column 0 holds the screen name and gets no check box.
    if (index.column() > 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant PermissionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList h = {u"화면"_s, u"판매자"_s, u"관리자"_s, u"사장"_s};
    return h.value(section);
}

QList<Permission::Row> PermissionModel::changedRows() const
{
    QList<Permission::Row> out;
    for (int i = 0; i < m_rows.size(); ++i)
        for (int level = 1; level <= 3; ++level)
            if ((flag(m_rows[i], level) != 0) != (flag(m_loaded[i], level) != 0)) {
                out << m_rows[i];
                break;
            }
    return out;
}

// ---- StoreRowsModel --------------------------------------------------------

void StoreRowsModel::setRows(const QList<StoreRowInfo> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int StoreRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int StoreRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

QVariant StoreRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    const StoreRowInfo &r = m_rows[index.row()];
    switch (index.column()) {
    case 0: return QString::number(r.id);
    case 1: return r.storeCode;
    case 2: return r.officeName;
    default: return {};
    }
}

QVariant StoreRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList h = {u"ID"_s, u"매장코드"_s, u"상호"_s};
    return h.value(section);
}

// Out-of-range rows give -1, the same value callers get when nothing is selected.
int StoreRowsModel::id(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].id : -1; }
