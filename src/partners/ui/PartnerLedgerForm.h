#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include "partners/PartnerLedger.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;
class QueryListModel;
class PartnerField;

// The rows of the ledger detail (computed with monthly subtotals).
class LedgerDetailModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const QList<PartnerLedger::DetailRow> &rows);
    const QList<PartnerLedger::DetailRow> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<PartnerLedger::DetailRow> m_rows;
};

// A partner's ledger and its companion views over one period:
// frm거래처원장 (running balance), frm거래처원장세부내역 (slip lines with
// monthly subtotals), frm거래처거래이력, frm전표거래이력 and
// frm거래처원장메모내역. The ledger opens the others for its partner.
class PartnerLedgerForm : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Ledger, Detail, History, ShortHistory, Memos };
    explicit PartnerLedgerForm(Mode mode, QWidget *parent = nullptr);
    static QString formName(Mode mode);

    Mode mode() const { return m_mode; }
    QueryListModel *model() const { return m_model; }
    LedgerDetailModel *detailModel() const { return m_detail; }
    QString partner() const;
    QLabel *countLabel() const { return m_count; }

public slots:
    // Shows the partner's view for the period ("yyyymmdd").
    void setPartner(const QString &code, const QString &from, const QString &to);
    void search();
    void print();
    void exportXlsx();
    // Opens the selected slip in its entry screen; refuses without a selection.
    bool openSlip();
    void openView(int mode);

private:
    void applyCaptions();
    Mode m_mode;
    QComboBox *m_kindFilter;
    PartnerField *m_partner;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableView *m_list;
    QueryListModel *m_model = nullptr;
    LedgerDetailModel *m_detail = nullptr;
    QLabel *m_count;
    QLabel *m_totals;
};
