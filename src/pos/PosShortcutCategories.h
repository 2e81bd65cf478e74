#pragma once
#include <QString>
#include <QStringList>
#include "pos/PosSlipList.h"

// The counter's category buttons (frm상품바로가기2단계): the big (코드대분류)
// and middle (코드중분류) categories and which products stand in a middle
// category (구분키: characters 4-6 big, 7-9 middle).
namespace PosShortcutCategories {

// Live categories of level 1 (big) or 2 (middle) whose name contains the
// text (all when empty), by 순서 and name. Fields: 분류키, 분류명.
PosListQuery categories(int level, const QString &text = QString());
// "데이타 없음" for an empty list, else "검색 자료수 : " + n.
QString countText(int n);
// The product list's count: "검색 자료수 : " + n.
QString productCountText(int n);

// A new category of level 1 or 2; the key it got, "" when refused or failed.
QString addCategory(int level, const QString &name);
// Asks "[" + name + "] 분류를 정말 삭제 하시겠습니까?" and deletes the big
// category on yes.
bool deleteBig(const QString &key, const QString &name);
// The same for a middle category.
bool deleteMiddle(const QString &key, const QString &name);

// Puts products into a middle category under a big category. A product that
// has a middle category already is refused ("상품의 중분류가 이미 등록되어
// 있습니다.", one message naming them); the others are written in one
// transaction. The number written, -1 on failure.
int assign(const QStringList &productCodes, const QString &bigKey, const QString &middleKey);
// Takes products out of their middle category (its key becomes "000").
int unassign(const QStringList &productCodes);

// 구분키 with the big and middle parts replaced (an empty or short key is
// filled with "000" / "00").
QString withCategory(const QString &구분키, const QString &bigKey, const QString &middleKey);
// True when the key names a middle category.
bool hasMiddle(const QString &구분키);
}
