#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include "core/Money.h"
#include "products/ProductRow.h"

// One line of an adjustment slip as the screen edits it, with the stock and
// stock cost of its product as of the slip's work date (Fun현자료).
struct AdjustmentLine
{
    QString 제품코드;
    QString 제품명;
    QString 규격;
    int 사이즈번호 = 0;
    double 수량 = 0;
    Money 단가;
    QString 비고;
    double 현재고 = 0;
    Money 재고단가;
    Money 금액() const { return 단가 * 수량; }
};

// The adjustment slip entry (kinds 4 조입 and 5 조출): header, lines, the
// stock figures as of the work date and the save through the posting
// service. The screens are views on it.
class AdjustmentSlip
{
public:
    // Reason codes kept in 전표마스터.조정전표사유.
    static QList<QPair<int, QString>> reasons();
    static QString reasonName(int code);

    explicit AdjustmentSlip(bool bySize = false);
    bool bySize() const { return m_bySize; }

    // Header.
    QString 작업일자; // "yyyymmdd"
    int 전표종류 = 5;
    QString 담당코드;
    int 조정전표사유 = 0;
    QString 비고;
    // The saved slip on screen (empty for a new one).
    QString 전표일자;
    QString 전표번호;
    bool isNew() const { return 전표번호.isEmpty(); }

    // A new slip dated today (after the last closing).
    void clear();
    // Loads a saved adjustment slip; false when it is not a live one.
    bool load(const QString &date, const QString &number);
    // Changes the work date and reads every line's stock again.
    void setWorkDate(const QString &date);

    // Product by code, barcode, user code or abbreviation.
    static bool findProduct(const QString &key, ProductRow *out);
    // Adds a product (by any code); refuses an unknown product and one already
    // on the slip (the same size on the size screen). Returns the row or -1.
    int addProduct(const QString &key, int size = 0);
    int addProduct(const ProductRow &p, int size = 0);
    // Asks "<name> 제품을 삭제합니까?" when confirm is set.
    bool removeLine(int row, bool confirm = true);
    const QList<AdjustmentLine> &lines() const { return m_lines; }
    // Row of the product (of that size on the size screen), -1 when absent.
    int lineOf(const QString &code, int size = 0) const { return findLine(code, size); }
    void setQuantity(int row, double qty);
    void setPrice(int row, Money price);
    void setRemark(int row, const QString &remark);
    // Size screen: false (and a message) when that size of the product is already there.
    bool setSize(int row, int size);
    void refreshStock();

    double totalQuantity() const;
    Money totalAmount() const;

    // Saves (a loaded slip is replaced under a new number); practice mode,
    // the closing lock and the new-slip date rule apply. On success 전표일자
    // and 전표번호 name the saved slip.
    bool save();
    // Cancels a saved adjustment slip after asking (when confirm is set).
    static bool deleteSlip(const QString &date, const QString &number, bool confirm = true);

    // The adjustment slip list (DataLoad조정전표) as one query for the list model.
    // Keys: 0 all, 1 line remark, 2 product name, 3 slip remark.
    static bool listQuery(int key, const QString &from, const QString &to, const QString &text, QString *sql, QVariantList *binds);

private:
    int findLine(const QString &code, int size) const;
    void readStock(AdjustmentLine &l) const;
    bool m_bySize = false;
    QList<AdjustmentLine> m_lines;
};
