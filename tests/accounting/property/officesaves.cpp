/*
 * Performs the office's saves for the property tests and turns each outcome into text: empty for a
 * save that went through, otherwise what was reported. Collect drives the collection popup and
 * reads the result from the recorded messages. The other functions fill a ProcParams by name and
 * hand it to run, which adds the login's number and address, calls the procedure in its own
 * transaction and picks the text to return. EnterSale also moves the program's clock, which is
 * shared by the whole process, and puts it back before returning.
 */
#include "tests/accounting/property/officesaves.h"

#include <QApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <memory>

#include "accounting/cards/cardprocs.h"
#include "accounting/cards/kai040_procs.h"
#include "accounting/closing/kei020_procs.h"
#include "accounting/closing/kei030_procs.h"
#include "accounting/closing/kei130_procs.h"
#include "accounting/receivables/kbi020_popup.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "shell/createform.h"
#include "shell/zzc000.h"
#include "tests/support/messages.h"

using zelu::db::DbConnection;
using zelu::db::ProcParams;

namespace officeprop {

namespace {

// Runs a procedure in a transaction of its own; what it threw, empty when it committed.
QString run(DbConnection& db, void (*proc)(DbConnection&, ProcParams&), ProcParams params) {
  // The parameters are taken by value, so these two values and whatever the procedure writes back
  // stay in this copy.
  params.setValue("AU_EMP_NO", LoginEmpNo);
  params.setValue("AU_IP", LocalIP);
  try {
    zelu::db::DbTransaction tx(db);
    proc(db, params);
    // Nothing after a throw reaches this line, so a DbError leaves the transaction uncommitted;
    // any other exception passes on to the caller.
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    return e.message();
  }
  // A procedure may also report through AERROR_MSG without throwing. That text is returned
  // although the commit has already run, so a non-empty result alone does not prove that nothing
  // was stored.
  return params.value("AERROR_MSG");
}

}  // namespace

QString Collect(zelu::test::MessageRecorder& messages, const Collection& c) {
  std::unique_ptr<TfrmKBH020> popup(CreateForm<TfrmKBH020>());
  // The sale amount and the unpaid amount are both the sum of the three kinds: cash 300, deposit
  // 200 and transfer 0 give 500 in each.
  popup->wne_SaleAmt->setValue(c.total());
  popup->wne_NoIpgumAmt->setValue(c.total());
  popup->edtMemberNo->setText(c.member);
  popup->BillNo = QStringLiteral("1");
  popup->SaleYN = QStringLiteral("Y");
  popup->show();
  QApplication::setActiveWindow(popup.get());
  // The place the collection is for, as the clerk picks it.
  popup->wcbUpjangCode->clear();
  popup->wcbUpjangCode->addItem(c.place + QStringLiteral("-영업장"));
  popup->wcbUpjangCode->setCurrentIndex(0);
  popup->medIpgumDate->setText(c.date);
  popup->medOrgDate->setText(c.date);
  const std::pair<TfrmKBH020::PaymentKind, qint64> kinds[] = {
      {TfrmKBH020::pkCash, c.cash}, {TfrmKBH020::pkDeposit, c.deposit}, {TfrmKBH020::pkTransfer, c.transfer}};
  for (const auto& [kind, amount] : kinds) {
    popup->KindAmounts[kind]->setValue(amount);
    popup->RealDates[kind] = c.date;
  }
  // Must come right before the click, or a message left from an earlier save could be taken for
  // this one's answer.
  messages.clear();
  popup->bbtOK->click();
  const QString last = messages.lastText();
  // Only the exact success text counts as saved. No message at all becomes a visible marker, since
  // an empty string would read as success.
  return last == QStringLiteral("정상적으로 처리 하였습니다.") ? QString() : (last.isEmpty() ? QStringLiteral("(없음)") : last);
}

QString EnterSale(DbConnection& db, const Sale& s, bool additional) {
  ProcParams params;
  params.setValue("ASALE_DATE", s.date);
  params.setValue("AUPJANG_CODE", s.place);
  if (additional) params.setValue("APAY_CODE", s.payCode);
  params.setValue("ASALE_AMT", QString::number(s.amount));
  params.setValue("ANET_AMT", QString::number(s.net));
  params.setValue("AVAT_AMT", QString::number(s.vat));
  params.setValue("AEDITSTATUS", "2");
  // The additional-sales screen offers today and yesterday: the office enters an earlier day's
  // additional sales the morning after it.
  const QDateTime clock = zelu::AppClock::now();
  const QDate day = QDate::fromString(s.date, QStringLiteral("yyyyMMdd"));
  // With the clock on 20270301, a sale of 20261213 is entered at 09:00 on 20261214, while one of
  // 20270228 leaves the clock alone because the comparison is strict. An unreadable date moves
  // nothing.
  const bool earlier = additional && day.isValid() && day < clock.date().addDays(-1);
  if (earlier) zelu::AppClock::set(QDateTime(day.addDays(1), QTime(9, 0)));
  // The guard fires after run has produced its result, and also when an exception leaves the
  // function, so later cases don't inherit the moved clock.
  const auto restore = qScopeGuard([&] {
    if (earlier) zelu::AppClock::set(clock);
  });
  return run(db, additional ? PR_KEI020_01 : PR_KEI030_01, params);
}

QString PayOutlet(DbConnection& db, const QString& day, const QString& payCode, qint64 amount) {
  ProcParams params;
  params.setValue("ACASH_CODE", payCode);
  params.setValue("ASALE_DATE", day);
  params.setValue("ASALE_AMT", QString::number(amount));
  params.setValue("AREMARKS", "");
  return run(db, PR_KEI130_01, params);
}

QString CardDeposit(DbConnection& db, const QString& saleDate, const QString& company, const QString& ipgumDate,
                    qint64 amount) {
  ProcParams params;
  params.setValue("ASALE_DATE", saleDate);
  params.setValue("ACARD_COMPANY_CODE", company);
  params.setValue("AIPGUM_DATE", ipgumDate);
  params.setValue("ASEQ_NO", "");
  params.setValue("AIPGUM_AMT", QString::number(amount));
  params.setValue("ACOMMISSION", "0");
  params.setValue("ASLIP_NO", "");
  params.setValue("ASTATUS", "I");
  return run(db, PR_KAI040_01, params);
}

QString ReadNetworkRow(DbConnection& db, const NetworkRow& row) {
  ProcParams params;
  params.setValue("ACARD_NO", row.cardNo);
  params.setValue("AAGREE_DATE", row.agreeDate);
  params.setValue("AAGREE_NO", row.agreeNo);
  params.setValue("ACANCEL_YN", row.approval ? "Y" : "N");
  params.setValue("AAGREE_AMT", QString::number(row.amount));
  // A cancellation carries its own date in both AAGREE_DATE and ACANCEL_DATE; an approval leaves
  // the second empty.
  params.setValue("ACANCEL_DATE", row.approval ? QString() : row.agreeDate);
  params.setValue("ACARD_COMPANY_NAME", "BC");
  params.setValue("ASHEET_SEQ", QString::number(row.sheetSeq));
  params.setValue("AT_ID", "");
  params.setValue("AIPGUM_PLANDATE", "");
  params.setValue("AIPGUM_DATE", "");
  params.setValue("ACOMPARE_DATE", "");
  params.setValue("ATID_GUBUN", "N");
  params.setValue("ASTATUS", "I");
  return run(db, PR_KAI040_01, params);
}

QString VoidCard(DbConnection& db, const QString& from, const QString& to, const QString& agreeNo, bool replace) {
  ProcParams params;
  params.setValue("ASALE_DATE_FROM", from);
  params.setValue("ASALE_DATE_TO", to);
  params.setValue("ACARD_NO", agreeNo);
  return run(db, replace ? PR_KAS010_02 : PR_KAS010_01, params);
}

}  // namespace officeprop
