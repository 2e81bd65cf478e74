#pragma once
#include <QList>
#include <QString>

// The login permissions (로그인퍼미션): which of the levels 1..3 may open a screen.
namespace Permission {
// True when the current user may open the screen formName. Refusals of a
// logged-in user at levels 1..3 are reported; level 0 is refused quietly.
bool 퍼미션지정(const QString &formName);
// The same answer without any message.
bool 허용(const QString &formName);

struct Row
{
    int id = 0;
    QString 폼명;
    QString 사용자폼명;
    int 퍼미션1 = 0;
    int 퍼미션2 = 0;
    int 퍼미션3 = 0;
    QString 매장코드;
};

// Rows of a store for the admin settings screen. A store without rows gets
// a copy of the rows of another store first.
QList<Row> LoadForStore(const QString &store);
// Saves the three flags of one row (and its store code).
bool SaveRow(int id, int p1, int p2, int p3, const QString &store);

// A screen's suggested flags for a fresh table.
struct Default
{
    QString 폼명;
    QString 사용자폼명;
    int 퍼미션1 = 0;
    int 퍼미션2 = 0;
    int 퍼미션3 = 1;
};
// Adds rows for the screens the store has none for. onlyWhenEmpty limits
// this to a table without any row (the first start of a database).
int AddMissing(const QString &store, const QList<Default> &defaults, bool onlyWhenEmpty);
}
