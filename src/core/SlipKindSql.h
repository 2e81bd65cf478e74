#pragma once
#include <QString>
#include <initializer_list>

// The slip kinds by name, and the SQL over a kind column built from them:
// queries name kinds through these, never as literal numbers.
namespace SlipKind {
inline constexpr int Purchase = 0;       // 매입
inline constexpr int Sale = 1;           // 매출
inline constexpr int SaleReturn = 2;     // 반입
inline constexpr int PurchaseReturn = 3; // 반출
inline constexpr int StockIn = 4;        // 조입
inline constexpr int StockOut = 5;       // 조출
inline constexpr int Collection = 6;     // 수금 (매출결제)
inline constexpr int Payment = 7;        // 결제 (매입결제)

// One kind as SQL text, and "k1, k2, ..." for an IN list.
QString sql(int kind);
QString sqlList(std::initializer_list<int> kinds);
// CASE kindCol WHEN k THEN '<label>' ... ELSE '<otherwise>' END with the
// short list label of each kind (매입, 매출, 반입, 반출, 조입, 조출, 수금, 결제).
QString labelCase(const QString &kindCol, std::initializer_list<int> kinds, const QString &otherwise);
}
