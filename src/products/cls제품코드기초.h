#pragma once
#include <QList>
#include <QString>
#include "products/ComboItem.h"
#include "products/ProductRow.h"

// One row of a level of the code hierarchy that makes up 구분키.
struct CodeBaseRow
{
    QString 분류키;
    QString 분류명;
    int 사용구분 = 1;
    QString 비고;
    int 순서 = 0;
    int Del_Chk = 0;
    QString 바코드;
    QString 수용코드;
    QString UP_DATE;
};

// The four levels of the classification key 구분키: level 0 코드마스터
// (characters 1-3), 1 코드대분류 (4-6), 2 코드중분류 (7-9), 3 코드소분류
// (10-11). In clothing shops level 2 is the style and level 3 the size.
class cls제품코드기초 : public CodeBaseRow
{
public:
    explicit cls제품코드기초(int level = 0);

    int Level = 0;
    int 작업구분 = 0;
    int Status = 3; // 0 inserted, 1 updated, 2 deleted, 3 failed
    bool CallerHoldsTransaction = false;

    static QString tableOf(int level);
    static int keyWidth(int level);        // 3, or 2 for level 3
    static int keyPosition(int level);     // 1, 4, 7, 10 in 구분키

    // The live row by 분류키 (or by 분류명); a missing row is reported
    // ("기초키값 누락/사용자삭제").
    bool RecordSelect(const QString &value, bool byName = false);
    // 0 insert (empty 분류키 takes New분류코드, 순서 0 takes New순서);
    // 1 update name, remark, in-use flag, order, barcode and group code;
    // 2 mark deleted (Del_Chk 1).
    bool UpDate();
    bool UpDate(int workKind);
    bool ChkUpdate(const QString &key, int 사용구분_);
    // Removes the row for good.
    bool Delete(const QString &key);
    // Highest key plus one ("001", or "01" on level 3); keys of deleted rows
    // and keys still standing in product classification keys are never
    // handed out again. "" when the level is full.
    QString New분류코드() const;
    int New순서() const;

    // Rows in use (사용구분 1, live) as (key, name) by 순서 and name, optionally
    // of one group code; the combo versions put "---전체---" first.
    QList<ComboItem> 코드기초분류Combo(bool withAll = true, const QString &수용코드_ = QString()) const;
    QList<ComboItem> CmbComboAdd(const QString &수용코드_ = QString()) const;
    QList<ComboItem> spComboAdd(const QString &수용코드_ = QString()) const;
    // Live rows whose name contains text, by name.
    QList<CodeBaseRow> DataLoad(const QString &text) const;

    // Parts of the keys of live store products (key, name, order):
    // sizes (characters 10-11) of one style (구분키 prefix of 9 characters),
    static QList<TouchKey> DataLoad사이즈(const QString &stylePrefix);
    // large classes (4-6) under a master key, styles (7-9) under a prefix of 6.
    static QList<TouchKey> DataLoad대분류(const QString &masterKey);
    static QList<TouchKey> DataLoad스타일(const QString &prefix);

    // Rebuilds the names of the catalogue products whose class at `level` is
    // `key`: the names of their four classes, space separated. Returns the
    // number of products renamed, -1 on failure.
    static int proc상품명갱신(int level, const QString &key);
};
