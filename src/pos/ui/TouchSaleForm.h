#pragma once
#include <QWidget>
#include <memory>
#include "pos/PosCart.h"
#include "pos/PosCustomerDisplay.h"
#include "pos/PosLookup.h"
#include "pos/PosRecovery.h"
#include "pos/PosSave.h"
#include "pos/PosTender.h"

class PosCartModel;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// frmTouch판매_조합: the shop counter. A thin view on the cart, the tender
// and the save step; every change of the slip is kept on disk at once.
class TouchSaleForm : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        PosDevices *devices = nullptr;    // default: the shop's devices
        QString counter = QStringLiteral("1"); // names the kept-cart file
        QString recoveryPath;             // default: in the INI folder
        bool offerRecovery = true;        // ask about a kept cart / open approvals when shown first
    };
    explicit TouchSaleForm(QWidget *parent = nullptr);
    TouchSaleForm(const Options &options, QWidget *parent);
    ~TouchSaleForm() override;

    PosCart &cart() { return m_cart; }
    PosTender &tender() { return m_tender; }
    PosSave &saver() { return m_save; }
    PosCustomerDisplay &customerDisplay() { return m_display; }
    PosRecovery &recovery() { return m_recovery; }
    const PosSave::Result &lastSave() const { return m_lastSave; }
    QString resetStage() const { return m_resetStage; }

    // Public operations other screens call.
    void Pub_Action전표종류(int pos);
    void Proc화면정리();
    bool DataLoad(const QString &date, const QString &number, bool held);
    void Datasave();
    // Offers a kept cart and card approvals without a saved sale (at start).
    void offerRecovery();
    // Card approvals of this PC whose sale was never saved.
    static QList<QVariantList> openApprovals();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void build();
    QWidget *buildHeader();
    QWidget *buildCartSide();
    QWidget *buildPanels();
    QWidget *buildTender();
    QPushButton *button(const QString &name, const QString &text, QWidget *parent, const std::function<void()> &fn);

    void onCode();
    void afterScan(const PosCart::ScanResult &r);
    // Every action ends here: the code box has the focus with its text
    // selected, so the next scan replaces it.
    void focusCode();
    // After a dialog: the counter's window takes the keyboard back (also
    // without a window manager, and inside the main window).
    void takeKeyboard();
    enum class StatusLook { Plain, Busy, Done, Fault };
    void showStatus(const QString &text, StatusLook look);
    void refresh();           // totals shown and the cart kept
    void showPartner();
    void tenderEdited();
    void editLine(const QModelIndex &index);
    void changeQty(double delta);
    void allCash();
    void roundOff();
    void discount();
    void changeCalculator();
    void approveCard();
    void approveCashReceipt();
    void redeem();
    void hold();
    void heldList();
    void pickSlip();
    void slipList();
    void choosePartner();
    void partnerInfo();
    void chooseSalesperson();
    void exitOrCancel();
    void voice();
public:
    // Puts the lines received from the hand-held terminal on the cart.
    void Pub_Action핸드();
private:
    void showOpenApprovals(bool atStart);

    // Panels.
    void loadLevel(int level, const QString &prefix);
    void fillButtons(QGridLayout *grid, const QList<QPair<QString, QString>> &items, const std::function<void(const QString &)> &fn);
    void selectAllGroup();
    void loadShortcuts();
    void searchNames();
    void consonant(const QString &c);
    void saveNotice();
    void addProduct(const ProductRow &p);

    Options m_options;
    PosSettings m_settings;
    PosDbLookup m_dbLookup;
    PosDevices m_defaultDevices;
    PosCart m_cart;
    PosTender m_tender;
    PosSave m_save;
    PosCustomerDisplay m_display;
    PosRecovery m_recovery;
    PosSave::Result m_lastSave;
    PosCartModel *m_model = nullptr;
    QString m_resetStage;
    bool m_hold = false;
    bool m_offered = false;
    bool m_keepOn = false; // the cart is kept on disk
    bool m_updating = false;
    QString m_master;       // 구분키 characters 1-3 when the shop has one master key
    QString m_groupPrefix;  // the key chosen so far on the category panels
    QList<ProductRow> m_allNames;
    QString m_consonants;

    QButtonGroup *m_kinds = nullptr;
    QDateEdit *m_date = nullptr;
    QPushButton *m_partnerButton = nullptr;
    QLabel *m_partnerCode = nullptr;
    QLabel *m_partnerName = nullptr;
    QLabel *m_phone = nullptr;
    QLabel *m_visit = nullptr;
    QLabel *m_open = nullptr;
    QLabel *m_points = nullptr;
    QLabel *m_sales = nullptr;
    QLabel *m_slipKey = nullptr;
    QLineEdit *m_code = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_due = nullptr;
    QLineEdit *m_cash = nullptr;
    QLineEdit *m_card = nullptr;
    QLineEdit *m_discount = nullptr;
    QLabel *m_received = nullptr;
    QLabel *m_change = nullptr;
    QLabel *m_balance = nullptr;
    QLabel *m_used = nullptr;
    QLabel *m_status = nullptr;
    QLineEdit *m_memo = nullptr;
    QPushButton *m_holdButton = nullptr;
    QPushButton *m_englishButton = nullptr;
    QTabWidget *m_tabs = nullptr;
    QGridLayout *m_levels[4] = {nullptr, nullptr, nullptr, nullptr};
    QWidget *m_areas[4] = {nullptr, nullptr, nullptr, nullptr};
    QGridLayout *m_shortcutGrid = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_startsWith = nullptr;
    QStandardItemModel *m_names = nullptr;
    QTableView *m_nameList = nullptr;
    QLabel *m_nameCount = nullptr;
    QLabel *m_consonantLabel = nullptr;
    QPlainTextEdit *m_notice = nullptr;
};

// frmTouch잔돈: the change calculator. Returns the received amount, or -1 when closed.
namespace TouchChange {
Money run(QWidget *parent, const Money &due, bool *applied);
}
