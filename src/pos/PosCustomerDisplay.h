#pragma once
#include <QTimer>
#include "core/Money.h"
#include "pos/PosCartObserver.h"

class PosCart;
class PosDevices;

// The customer display follows the cart: after every change the line just
// changed (a removed line as its negative) and the running total; the total
// and change at payment; the welcome text at start, a moment after each
// sale, and when a cart is given up or held.
//
// Changes made in one go (a loaded slip, a reset) reach the display once:
// the line is sent when the counter gets back to its event loop.
class PosCustomerDisplay : public PosCartObserver
{
public:
    PosCustomerDisplay(PosCart &cart, PosDevices &devices);
    ~PosCustomerDisplay() override;

    void welcome();
    // The tender as entered (received amount): total and change.
    void payment(const Money &total, const Money &change);
    // The sale is saved: total and change, then the welcome after holdMs
    // unless the next sale has begun.
    void saleDone(const Money &total, const Money &change);
    // How long the payment stays before the welcome comes back.
    int holdMs = 4000;
    // Sends a pending line now (tests, and before anything else is shown).
    void flush();

    void aboutToInsert(int row) override;
    void inserted() override;
    void aboutToRemove(int row) override;
    void removed() override;
    void changed(int row) override;
    void aboutToReset() override;
    void wasReset() override;

private:
    void lineChanged(const Money &price);

    PosCart &m_cart;
    PosDevices &m_devices;
    QTimer m_flush;
    QTimer m_welcome;
    bool m_pending = false;
    Money m_price;
    int m_row = -1;
    Money m_removed;
    bool m_hadLines = false;
};
