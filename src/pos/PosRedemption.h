#pragma once
#include <QString>
#include "core/Money.h"
#include "pos/PosSettings.h"
#include "pos/PosSlipList.h"

// The redemption dialog frm점수환전 without widgets: a customer's points
// spent as money off the sale or on an event gift. Confirming fills the
// shared pending redemption (cls사은점수이력::PendingRedemption()); the
// sale writes the row when it is saved.
class PosRedemption
{
public:
    PosRedemption(const PosSettings &settings, const QString &customer, const Money &saleAmount);

    // The customer's balance (the running balance of the last live row).
    qint64 available() const { return m_available; }
    void setAvailable(qint64 points) { m_available = points; }
    static qint64 balanceOf(const QString &customer);
    // The customer's history, newest first: 작업일자, 작업번호, 사용구분명
    // (적립/사용), 현재점수, 사용점수, 비고.
    static PosListQuery history(const QString &customer);

    // Points for money: the points that may be spent out of those typed, no
    // more than the balance and than the sale is worth; exceeded tells
    // that they were cut ("점수초과").
    qint64 clamp(qint64 typed, bool *exceeded = nullptr) const;
    // Money value of points (points x sc1점환산금액).
    Money valueOf(qint64 points) const;
    // Points an amount would earn (amount x sc적용포인트 / sc포인트적용금액).
    double earnedPreview(const Money &amount) const;
    // The event points offered first: sc체크사은점수.
    qint64 eventPoints() const { return m_settings.sc체크사은점수; }
    // False, after the zero-setting message, when a point is worth nothing.
    bool checkSettings() const;

    // Confirms points for money (clamped); refused for 0 points.
    bool confirmMoney(qint64 typed, const QString &remark);
    // Confirms points for an event gift, with remark + "- 이벤트"; refused for 0.
    bool confirmEvent(qint64 typed, const QString &remark);

    const QString &customer() const { return m_customer; }
    Money saleAmount() const { return m_sale; }

private:
    void fillPending(qint64 points, const Money &value, const QString &remark);
    PosSettings m_settings;
    QString m_customer;
    Money m_sale;
    qint64 m_available = 0;
};
