#pragma once
#include <QString>

// Shop records written through their data classes or as the counter leaves
// them, for tests that need a few products, partners and slips.
namespace ShopFixture {
// A product as the counter lists it: maker 한빛식품, a retail price and
// optionally a barcode and a shortcut key (구분키).
struct CounterProduct
{
    QString code;
    QString name;
    QString barcode;
    QString key;
    QString spec;
    qint64 retail = 0;
};
void addCounterProduct(const CounterProduct &p);

// A counter slip header on the walk-in customer X00001, paid in cash.
struct CounterSlip
{
    QString date;
    QString number;
    int kind = 1;
    QString memo;   // Chk_Memo
    qint64 amount = 0;
    QString time;   // 거래시간
    bool voiceColumn = false; // writes 음성경로 (voice, null when empty)
    QString voice;
};
void addCounterSlip(const CounterSlip &s);

// A partner saved through cls거래처마스터; its new code, empty when the save failed.
QString addPartner(const QString &name, int kind, double rate = 0, const QString &cls = QString());
}
