#pragma once
#include <QDate>
#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include "core/Money.h"
#include "reports/ui/ListScreen.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QueryListModel;

// Small pieces the partner screens share.
namespace PartnerUi {
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength = 0);
// A money field: right-aligned, "###,###,###,###,##0" once left.
QLineEdit *moneyEdit(QWidget *parent, const QString &name);
Money moneyOf(const QLineEdit *e, bool *ok = nullptr);
void setMoney(QLineEdit *e, const Money &m);
QDateEdit *dateEdit(QWidget *parent, const QString &name, const QDate &date);
QString ymd(const QDateEdit *e);
// How the partner lists look: one row chosen at a time, columns sized by hand.
ListLook listLook();
// A partner list screen: its own keys (조회 F4, 출력 F8, 닫기 Esc) and a period
// dtp시작일 ~ dtp종료일 when asked for.
ListScreenSetup listSetup(const QString &formName, const QString &title, const QString &listName, bool period);
// "조회 (F4)" of a partner list screen.
QPushButton *searchKey(QWidget *form, const std::function<void()> &run);
// The first day of this month and today, as the period fields start.
QDate monthStart();
// Keeps the fields of a form in a keyboard order: Enter moves on.
void enterMovesOn(QWidget *form);
}

// Chooses a partner from a list: the partners whose name (or code, card
// number or phone) matches the text, of the given kinds. Enter picks the
// current row, Esc closes.
class PartnerPickDialog : public QDialog
{
    Q_OBJECT
public:
    // kinds: partner kinds offered (empty: all but customers... all kinds).
    PartnerPickDialog(const QList<int> &kinds, QWidget *parent = nullptr);
    void search(const QString &text);
    QString code() const { return m_code; }
    QueryListModel *model() const { return m_model; }
    // The code of the one match, or the one chosen in the list; "" when none.
    static QString pick(QWidget *parent, const QString &text, const QList<int> &kinds);

private:
    void accept() override;
    QList<int> m_kinds;
    QLineEdit *m_text;
    QTableView *m_list;
    QueryListModel *m_model;
    QString m_code;
};

// A partner field: type a name and press Enter to choose; shows the name and code.
class PartnerField : public QWidget
{
    Q_OBJECT
public:
    PartnerField(const QString &name, const QList<int> &kinds, QWidget *parent = nullptr);
    QString code() const { return m_code; }
    int kind() const { return m_kind; }
    // Sets the partner by code ("" clears).
    void setCode(const QString &code);
    void setKinds(const QList<int> &kinds) { m_kinds = kinds; }
    QLineEdit *edit() const { return m_edit; }

signals:
    void changed(const QString &code);

private:
    void choose();
    QList<int> m_kinds;
    QLineEdit *m_edit;
    QLabel *m_label;
    QString m_code;
    int m_kind = -1;
};
