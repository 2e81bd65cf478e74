#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

class QSqlQuery;

// A column of a temporary print table, declared as the report needs it:
// "text(n)", "Money", "double" or "long".
struct PrintColumn
{
    enum Kind { Text, Money, Double, Long };
    QString name;
    QString declared;
    Kind kind = Text;
};

// The local print databases under Data/: "PrT" (list reports, table
// printTmp) and "tempDB" (slip statements and lists, table 공통질의). Each is
// its own SQLite file and connection, recreated before every print.
namespace PrintDb {
inline const QString PrT = QStringLiteral("PrT");
inline const QString TempDb = QStringLiteral("tempDB");
QString path(const QString &name);
// Deletes the file (and a leftover ".dbf" of the same name) and opens it anew.
bool recreate(const QString &name, QString *error);
QSqlDatabase db(const QString &name);
void close(const QString &name);
}

// "제품코드 text(10), 제품명 text(30), 수량 double, 단가 Money" -> columns.
QList<PrintColumn> parsePrintColumns(const QString &spec);

// The temporary table of one print: created with exactly the given columns
// and filled one insert per row. Money cells are Money values (stored as
// their exact 1/10,000 count), quantities double, counters long.
class PrintTable
{
public:
    PrintTable(const QString &database, const QString &table, const QList<PrintColumn> &columns);
    ~PrintTable();
    bool create(QString *error);
    bool begin();
    bool insert(const QVariantList &row, QString *error);
    bool commit(QString *error);
    // Every row in insert order, cells typed as the columns say.
    QList<QVariantList> readAll(QString *error) const;
    const QList<PrintColumn> &columns() const { return m_columns; }
    QString table() const { return m_table; }

private:
    QString m_database;
    QString m_table;
    QList<PrintColumn> m_columns;
    QString m_insertSql;
    std::unique_ptr<QSqlQuery> m_insert;
};
