#pragma once
#include <QString>

// The eight slip kinds of the touch counter, by their position in the kind
// selector (the position is what the counter tests).
#ifndef Q_MOC_RUN // moc cannot read Korean enumerators
namespace PosKind {
enum Kind {
    매출소매 = 0, // "매출(소매)"
    매출도매 = 1, // "매출(도매)"
    반입소매 = 2, // "반입(소매)"
    반입도매 = 3, // "반입(도매)"
    매입 = 4,
    반출 = 5,
    수금 = 6,
    결제 = 7,
};
constexpr int Count = 8;

bool isValid(int pos);
// The selector text ("매출(소매)" ...).
QString name(int pos);
// Slip kind code saved (전표종류): 1 sale, 2 return, 0 purchase, 3 return to supplier, 6, 7.
int slipKind(int pos);
// Positions above 5 carry no goods, need a real partner and cannot be held.
bool isPayment(int pos);
// Purchase side: 매입, 반출, 결제.
bool isSupplierSide(int pos);
bool isWholesale(int pos); // 매출(도매), 반입(도매)
bool isReturn(int pos);    // 반입(소매), 반입(도매)
// The built-in anonymous partner of the kind's side: "X00001" customer, "X00000" supplier.
QString anonymousPartner(int pos);
bool isAnonymous(const QString &partnerCode);
// Price basis (단가구분) of the kind's lines: 1 wholesale, 2 retail, 20 base
// price (when 단가단계 is not 0), 0 for the supplier side.
int priceBasis(int pos, int 단가단계);
}
#endif
