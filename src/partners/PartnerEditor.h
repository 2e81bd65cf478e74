#pragma once
#include <QString>
#include <QVariantList>
#include "core/Money.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처정보1.h"
#include "partners/cls거래처정보2.h"

// What the partner and customer screens do, without widgets: the list
// query, loading one partner with its details, saving with the checks and
// questions the screens ask, and deleting. The screens copy fields in and
// out and show the list; every message goes through the message sink.
class PartnerEditor
{
public:
    // customers: the customer screen (kind 3, customer classifications and
    // personal details); otherwise the partner screen (kinds 0 to 2).
    explicit PartnerEditor(bool customers);

    bool customers() const { return m_customers; }

    // The partner being edited. 거래처코드 is empty for a new one.
    cls거래처마스터 master;
    cls거래처정보1 business;
    cls거래처정보2 personal;
    // Opening balance of a new partner: written as a carry-over dated the
    // day before its registration, so the slips count on top of it.
    Money openingBalance;

    bool isNew() const { return master.거래처코드.isEmpty(); }

    // Starts a new partner (kind: 0..2 on the partner screen, ignored for customers).
    void clear(int kind = 1);
    // Loads a partner with its details; false when it is not there.
    bool load(const QString &code);

    // List query for the screen's list model. Partner screen: searchKey is a
    // cls거래처마스터::SearchKey, kindFilter a KindFilter (with -1 meaning all
    // kinds but customers); customer screen: searchKey is a CustomerKey. An
    // empty text lists every partner of the screen. ok false after a refused
    // search (its message was shown).
    bool listQuery(int searchKey, const QString &text, int kindFilter, QString *sql, QVariantList *binds) const;
    // Columns the list query returns, in order.
    static QStringList listFields();

    // Gives a customer a new card number after asking; false when refused.
    bool drawCardNumber();
    // Saves (insert or update) the master row and its details in one
    // transaction. Shows the missing-name, card and duplicate messages and
    // saves nothing then.
    bool save();
    // After a successful new registration: asks whether to go on registering.
    bool askContinue() const;
    // Soft-deletes the partner after asking with its name.
    bool remove();

private:
    bool m_customers;
};
