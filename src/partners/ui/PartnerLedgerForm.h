#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include "reports/ui/ListScreen.h"
#include "partners/PartnerLedger.h"

class QComboBox;
class QLabel;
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
class PartnerLedgerForm : public ListScreen
{
    Q_OBJECT
public:
    enum Mode { Ledger, Detail, History, ShortHistory, Memos };
    explicit PartnerLedgerForm(Mode mode, QWidget *parent = nullptr);
    static QString formName(Mode mode);

    Mode mode() const { return m_mode; }
    // The list of the query views; none in the detail, which has its own model.
    QueryListModel *model() const { return m_detail ? nullptr : ListScreen::model(); }
    LedgerDetailModel *detailModel() const { return m_detail; }
    QString partner() const;
    QLabel *countLabel() const { return m_count; }

    void reload() override { search(); }

public slots:
    // Shows the partner's view for the period ("yyyymmdd").
    void setPartner(const QString &code, const QString &from, const QString &to);
    void search();
    void print() override;
    void exportXlsx();
    // Opens the selected slip in its entry screen; refuses without a selection.
    bool openSlip();
    void openView(int mode);

private:
    void applyCaptions();
    Mode m_mode;
    QComboBox *m_kindFilter;
    PartnerField *m_partner;
    LedgerDetailModel *m_detail = nullptr;
    QLabel *m_count;
};
