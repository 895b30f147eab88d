#pragma once
#include <QList>
#include <QString>

// The local record of money taken that no database row and no card network holds any more:
// approvals whose cancel was refused and payments that cannot be cancelled from the desk
// (terminal payments, cash), written when a deposit could not be saved. The record is a plain
// text file in the program's data folder, one tab-separated line per payment; card and
// identification numbers are masked.
namespace seasonpos {

struct UnsettledPayment {
  QString kind;        // "현금", "현금영수증", "신용카드", "카드단말기"
  QString maskedNo;    // masked card or identification number; empty for cash
  QString approvalNo;  // empty for cash
  qint64 amount = 0;
  QString reason;
};

// AppPath + "data/UnsettledPayments.txt".
QString UnsettledPaymentsPath();
// Appends the payments of a bill (sale date, business place, POS and bill number) with the
// time now; false when the file cannot be written.
bool RecordUnsettledPayments(const QString& billText, const QList<UnsettledPayment>& payments);
// One payment as the message to the clerk lists it.
QString DescribeUnsettledPayment(const UnsettledPayment& p);

}  // namespace seasonpos
