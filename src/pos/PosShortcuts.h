#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "pos/PosSlipList.h"
#include "products/ProductRow.h"

// Product search of the shortcut editors: live store products whose name,
// code, barcode or user code contains the text (all when empty), by name.
// Fields: 제품코드, 제품명, 제조사, 규격, 바코드, 구분키, 대분류명, 중분류명. middleKey, when
// given, keeps the products of that middle category (구분키 characters 7-9).
PosListQuery posProductSearch(const QString &text, const QString &middleKey = QString());

// The counter's shortcut buttons (바로가기상품, frm상품바로가기), at most 32.
class PosShortcuts
{
public:
    static constexpr int Max = 32;

    // Reads the rows in 출력순서 order.
    bool load();
    const QList<ShortcutProduct> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    // Adds a product as the last button. Refused when it is a shortcut
    // already or the 32 places are taken (with their messages).
    bool add(const QString &productCode);
    // Adds several products: products that are shortcuts already are
    // skipped; when the rest does not fit, nothing is added ("최대 등록 갯수
    // 32개를 초과 하였습니다. 작업을 취소 합니다."). The number added, -1
    // when refused or failed.
    int addBatch(const QStringList &productCodes);
    // Moves a button and writes the new 출력순서 of every row.
    bool move(int from, int to);
    // Asks the delete question for the row and deletes it on yes.
    bool remove(int row);
    // The delete question's text for a row.
    QString removeQuestion(int row) const;

private:
    bool writeOrder();
    QList<ShortcutProduct> m_rows;
};
