/*
 * Appends payments to a local text file, one call writing its whole batch under a single
 * timestamp, and separately words one payment for display.
 */
#include "seasonticket/posting/unsettledpayments.h"

#include <QDir>
#include <QFile>

#include "platform/core/appclock.h"
#include "seasonticket/posting/depositslips.h"
#include "shell/zzc000.h"

namespace seasonpos {

QString UnsettledPaymentsPath() { return AppPath + QStringLiteral("data/UnsettledPayments.txt"); }

bool RecordUnsettledPayments(const QString& billText, const QList<UnsettledPayment>& payments) {
  // Nothing to record counts as success, and neither folder nor file is created.
  if (payments.isEmpty()) return true;
  const QString path = UnsettledPaymentsPath();
  // Opening for append creates a missing file but not a missing folder.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
  const QString time = zelu::AppClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  QByteArray out;
  for (const UnsettledPayment& p : payments) {
    out += QStringList{time, billText, p.kind, p.maskedNo, p.approvalNo, QString::number(p.amount), p.reason}
               .join(QLatin1Char('\t'))
               .toUtf8() +
           '\n';
  }
  // QFile buffers writes, so a full byte count alone proves little; the flush brings out errors
  // such as a full disk.
  return f.write(out) == out.size() && f.flush();
}

QString DescribeUnsettledPayment(const UnsettledPayment& p) {
  QString text = p.kind;
  // Empty parts drop out with their separators, so plain cash without a reason reads as kind and
  // amount.
  if (!p.maskedNo.isEmpty()) text += QLatin1Char(' ') + p.maskedNo;
  if (!p.approvalNo.isEmpty()) text += QStringLiteral(" 승인번호 ") + p.approvalNo;
  text += QLatin1Char(' ') + seasonslip::GroupedAmount(p.amount) + QStringLiteral("원");
  if (!p.reason.isEmpty()) text += QStringLiteral(" (") + p.reason + QLatin1Char(')');
  return text;
}

}  // namespace seasonpos
