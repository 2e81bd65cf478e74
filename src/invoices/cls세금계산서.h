#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include "core/Money.h"
#include "invoices/cls세금계산서상품.h"
#include "reports/Report.h"
#include "slips/SlipSupport.h"

// Tax invoice header (세금계산서). An invoice stands on its own: saving or
// deleting one never touches a slip, the stock or a partner balance.
class cls세금계산서
{
public:
    QString 작성일자;
    QString 전표번호;
    QString 등록번호;
    QString 상호;
    QString 성명;
    QString 주소;
    QString 업태;
    QString 종목;
    Money 공급가;
    Money 세액;
    Money 합계금액;
    int 구분 = 0; // 0 청구, 1 영수 (see 구분명)
    QString 비고;
    Money 현금;
    Money 수표;
    Money 외상미수;
    Money 어음;
    QString 거래처코드;
    int 거래구분 = 1; // the partner's own kind: 0 supplier (an invoice received), else issued
    QString 관리메모;
    QString 전표참조키; // "yyyymmdd-number" of the slips copied in, comma separated

    // 0 insert (an empty 전표번호 takes the next one), 1 update, 2 delete
    // with the lines.
    int 작업구분 = 0;
    bool CallerHoldsTransaction = false;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;
    QString LastError;

    enum SearchKey {
        검색_기간 = 0,
        검색_기간상호 = 1, // as 0 when the text is empty
        검색_성명전체 = 2, // every date
        검색_상호 = 3,
        검색_성명 = 4,
        검색_거래구분 = 5, // the partner master's kind equal to side
    };
    static QString 구분명(int code);

    // Loads the header of the current (작성일자, 전표번호).
    bool RecordSelect();
    bool RecordSelect(const QString &date, const QString &number);
    bool UpDate();
    bool UpDate(int workKind)
    {
        작업구분 = workKind;
        return UpDate();
    }
    // Deletes the lines, then the header, of the current key.
    bool Delete();
    // Next invoice number of an issue date: "001" for the first.
    static QString New전표번호(const QString &date);

    // The header with exactly these lines in one transaction: a new invoice
    // (작업구분 0) gets its number, a changed one (1) has its lines replaced.
    // The lines are numbered 1 upward.
    bool Action세금계산서저장(QList<cls세금계산서상품> &lines);

    struct ListQuery
    {
        QString sql;
        QVariantList binds;
    };
    // The list statement of a search key; false for an unknown key.
    static bool listQuery(int key, const QString &from, const QString &to, const QString &text, int side, ListQuery *out);
    // Opens the list (kept for the list print); an unknown key shows
    // "검색키가 설정되지 않았습니다." and opens nothing.
    RecordList DataLoad(int key, const QString &from, const QString &to, const QString &text = QString(), int side = -1);
    const RecordList &list() const { return m_list; }

    // The list print of the current list (the last DataLoad).
    ReportResult Proc세금계산서리스트출력();
    static ReportResult Proc세금계산서리스트출력(const RecordList &invoices, const QString &from, const QString &to);
    static bool listPrintRequest(const RecordList &invoices, const QString &from, const QString &to, ReportRequest *out);

    // One invoice of the current key on the invoice form.
    ReportResult fun규격세금계산서출력();
    static bool invoicePrintRequest(const QString &date, const QString &number, ReportRequest *out);

    // Runs the write of the work code inside the current transaction; throws.
    void write();

private:
    RecordList m_list;
    QString m_from;
    QString m_to;
};
