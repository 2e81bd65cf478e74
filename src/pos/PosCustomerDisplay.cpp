/*
 * Drives the customer display from the cart's observer calls and from the counter's payment steps.
 * A zero-interval single-shot timer coalesces line changes, so a burst of changes sends one line
 * with the last price and the current total. A second timer brings the welcome back after a sale.
 * welcome and payment both drop a pending line so it cannot overwrite them.
 */
#include "pos/PosCustomerDisplay.h"
#include "pos/PosCart.h"
#include "pos/PosSave.h"

PosCustomerDisplay::PosCustomerDisplay(PosCart &cart, PosDevices &devices) : m_cart(cart), m_devices(devices)
{
    m_flush.setSingleShot(true);
    m_flush.setInterval(0);
    QObject::connect(&m_flush, &QTimer::timeout, [this] { flush(); });
    m_welcome.setSingleShot(true);
    QObject::connect(&m_welcome, &QTimer::timeout, [this] { welcome(); });
    m_cart.addObserver(this);
}

PosCustomerDisplay::~PosCustomerDisplay() { m_cart.removeObserver(this); }

void PosCustomerDisplay::welcome()
{
    m_welcome.stop();
    m_flush.stop();
    m_pending = false;
    m_devices.showWelcome();
}

void PosCustomerDisplay::payment(const Money &total, const Money &change)
{
    m_flush.stop();
    m_pending = false;
    m_devices.showPayment(total, change);
}

void PosCustomerDisplay::saleDone(const Money &total, const Money &change)
{
    payment(total, change);
    // With the default holdMs the payment stays four seconds, unless a new line stops the timer
    // first.
    m_welcome.start(holdMs);
}

void PosCustomerDisplay::flush()
{
    m_flush.stop();
    if (!m_pending)
        return;
    m_pending = false;
    m_devices.showLine(m_price, m_cart.total());
}

void PosCustomerDisplay::lineChanged(const Money &price)
{
    // The next customer's first line: the welcome of the last sale is over.
    m_welcome.stop();
    m_price = price;
    m_pending = true;
    m_flush.start();
}

// inserted() carries no row, so the row is kept here.
void PosCustomerDisplay::aboutToInsert(int row) { m_row = row; }

void PosCustomerDisplay::inserted()
{
    if (m_row >= 0 && m_row < m_cart.lineCount())
        lineChanged(m_cart.line(m_row).금액);
}

void PosCustomerDisplay::aboutToRemove(int row)
{
    // The amount is read while the line still exists, so removing a 3,000 line shows -3,000.
    m_removed = row >= 0 && row < m_cart.lineCount() ? m_cart.line(row).금액 : Money();
}

void PosCustomerDisplay::removed() { lineChanged(-m_removed); }

void PosCustomerDisplay::changed(int row)
{
    if (row >= 0 && row < m_cart.lineCount())
        lineChanged(m_cart.line(row).금액);
}

void PosCustomerDisplay::aboutToReset() { m_hadLines = m_cart.lineCount() > 0; }

// A reset of a cart that was already empty leaves the display as it is.
void PosCustomerDisplay::wasReset()
{
    // After a sale the payment stays until its welcome is due; a cart given
    // up or held goes back to the welcome at once.
    if (m_hadLines && !m_welcome.isActive())
        welcome();
    m_hadLines = false;
}
