#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The card unit's approval journal: every approval is appended to a local file and flushed to
// disk the moment the network grants it, and marked settled once the sale holding it is
// committed (or the approval is cancelled again). An approval still unsettled at the next
// start was taken while the program ended before its save, and is reported to the clerk.
//
// File: the program folder + "CardJournal.txt", UTF-8, append-only, one tab-separated line per
// event:
//   TAKEN    id  time  sale date  business place  POS  bill  kind  amount  masked number
//            approval date  approval number
//   SETTLED  id  time  reason ("saved" or "cancelled")  [cancel's approval date  number]
//   REPORTED id  time
// id is "C" (card) or "R" (cash receipt), the approval date and the approval number joined by
// ":". Numbers are masked; no track, expiry or full number is ever written.
namespace zelu::payment {

enum class JournalKind { Card, CashReceipt };

struct JournalEntry {
  QDateTime takenAt;
  QString saleDate, upjang, posNo;
  int billNo = 0;
  JournalKind kind = JournalKind::Card;
  qint64 amount = 0;
  QString maskedNo;  // as masked by the card unit
  QString approvalDate, approvalNo;
};

QString CardJournalPath(const QString& folder);

// Appends the approval and flushes it to disk; false when the file cannot be written.
bool JournalApprovalTaken(const QString& folder, const JournalEntry& entry);
// Marks approvals settled: after the commit that stored them, or after their cancel (with the
// cancel's own approval date and number).
bool JournalMarkSettled(const QString& folder, JournalKind kind, const QString& approvalDate,
                        const QString& approvalNo, const QString& reason = QStringLiteral("saved"),
                        const QString& cancelDate = {}, const QString& cancelNo = {});

// The cancel the network granted for an approval, when the journal's last word on that
// approval is its cancel: a cancel whose rows could not be written is not sent again.
struct JournalCancel {
  QString approvalDate, approvalNo;  // the cancel's own
};
std::optional<JournalCancel> JournalCancelled(const QString& folder, JournalKind kind, const QString& approvalDate,
                                              const QString& approvalNo);
// The same for the paid lines a sale stored (TPaymentLine texts as the payment dialog hands
// them back); lines that do not parse are passed over.
bool JournalMarkSettled(const QString& folder, const QStringList& cardLines, const QStringList& cashReceiptLines);

// Approvals taken and neither settled nor reported yet, oldest first.
std::vector<JournalEntry> UnsettledApprovals(const QString& folder);
// The clerk's message listing them; empty when there are none.
QString UnsettledApprovalsMessage(const std::vector<JournalEntry>& entries);
// For start-up: the message for the unsettled approvals, which are then marked reported so
// the next start does not repeat them (their lines stay in the journal).
QString TakeUnsettledApprovalsNotice(const QString& folder);

}  // namespace zelu::payment
