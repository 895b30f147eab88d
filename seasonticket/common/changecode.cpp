// Changes of a reception in place: data, date, hand-out, card, suspension, resumption and the
// issue flag, and the main-ticket link. The cancellations are in changecancel.cpp.
#include "seasonticket/common/changecode.h"

#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/changesql.h"
#include "seasonticket/common/ticketlink.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbTransaction;
using zelu::db::SqlQuery;

namespace changecode {

namespace {

// Ends a change with the message for the clerk and nothing else filled in. A caller holding a
// transaction must leave it uncommitted on this result, as RunChangeCode does.
ChangeOutcome failed(const QString& message) { return {ChangeStatus::Failed, message, {}, {}}; }

// The list includes the cancel codes, because ApplyChangeCode tests it before it hands those to
// CancelReception. A new code needs an entry here as well as a branch there, else it is refused as
// unknown.
bool isKnownCode(const QString& code) {
  for (const QString* known : {&kReceptionData, &kReceptionDate, &kHandOut, &kCancelOnSite, &kCancelInternet,
                               &kCancelTenPercent, &kCancelFlatFee, &kCardInvalidated, &kSuspension, &kResumption,
                               &kIssueAgain})
    if (code == *known) return true;
  return false;
}

// Code 10: the holder and reception data of the reception row, the holder and cash-receipt
// columns of its payment rows.
int writeReceptionData(DbConnection& db, const ChangeInput& in) {
  SqlQuery q(db);
  // USE_YN stands in both SET and WHERE under one bound name, so the row keeps its state and is
  // matched only while it still has the state in rowUseYn. COALESCE hands the FN_ functions a
  // blank in place of a null.
  q.prepare(QStringLiteral(R"(
    UPDATE KG220MS
       SET USE_YN = :USE_YN, MEMBER_NO = :MEMBER_NO, APPLICANT_NAME = :APPLICANT_NAME,
           ID_NO = FN_ZA010MS_03(COALESCE(:ID_NO, ' ')), TEL_NO = FN_ZA010MS_03(COALESCE(:TEL_NO, ' ')),
           EMAIL = FN_ZA010MS_03(COALESCE(:EMAIL, ' ')), ZIP_CODE = :ZIP_CODE,
           ADDRESS1 = FN_ZA010MS_10(COALESCE(:ADDRESS1, ' ')), ADDRESS2 = FN_ZA010MS_10(COALESCE(:ADDRESS2, ' ')),
           DAESO_GUBUN = :DAESO_GUBUN, RATE_GUBUN = :RATE_GUBUN, ISSUE_GUBUN = :ISSUE_GUBUN,
           ACCEPT_GUBUN = :ACCEPT_GUBUN, FREE_GUBUN = :FREE_GUBUN, PICTURE = :PICTURE,
           REMARKS = :REMARKS, NOTICE2 = :NOTICE2, NOTICE3 = :NOTICE3,
           U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP,
           AREA_CODE = :AREA_CODE, AREA_NAME = :AREA_NAME, EQUIPMENT = :EQUIPMENT, FAMILY_NAME = :FAMILY_NAME,
           AGE = :AGE, ORG_SEASON_TICKET_NO = :ORG_SEASON_TICKET_NO, SIGN_NOSIGN = :SIGN_NOSIGN,
           BLOOD_ACCEPT_DATE = :BLOOD_ACCEPT_DATE, BLOOD_PRINT_YN = :BLOOD_PRINT_YN,
           COMPANY_NAME = :COMPANY_NAME, COMPANY_NO = :COMPANY_NO,
           COMPANY_PERSON1 = :COMPANY_PERSON1, COMPANY_PERSON2 = :COMPANY_PERSON2
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN)"));
  bindReceptionWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  bindHolder(q, in);
  // The whole address is kept in ADDRESS2, so ADDRESS1 is emptied; leaving the head there too
  // would store it twice.
  q.bind("ADDRESS1", QString());
  q.bind("ADDRESS2", JoinedAddress(in.address1, in.address2));
  q.bind("DAESO_GUBUN", in.daeso);
  q.bind("RATE_GUBUN", in.rateGubun);
  q.bind("ISSUE_GUBUN", in.issueGubun);
  q.bind("ACCEPT_GUBUN", in.acceptGubun);
  q.bind("FREE_GUBUN", in.freeGubun);
  q.bind("PICTURE", photoValue(in.photoJpeg));
  q.bind("REMARKS", in.remarks);
  q.bind("NOTICE2", in.remarks1);
  q.bind("NOTICE3", in.remarks3);
  q.bind("AREA_CODE", in.areaCode);
  q.bind("AREA_NAME", in.areaName);
  q.bind("EQUIPMENT", in.equipment);
  q.bind("FAMILY_NAME", in.familyName);
  q.bind("AGE", in.age);
  q.bind("ORG_SEASON_TICKET_NO", in.orgSeasonTicketNo);
  q.bind("SIGN_NOSIGN", in.signNosign);
  // The hand-out date and flag are written back from the stored values, not from handOutFlag, so a
  // data change does not count as a hand-out.
  q.bind("BLOOD_ACCEPT_DATE", in.storedHandOutDate);
  q.bind("BLOOD_PRINT_YN", in.storedHandOutFlag);
  q.bind("COMPANY_NAME", in.companyName);
  q.bind("COMPANY_NO", in.companyNo);
  q.bind("COMPANY_PERSON1", in.companyPerson1);
  q.bind("COMPANY_PERSON2", in.companyPerson2);
  q.execOrThrow();
  const int changed = q.numRowsAffected();
  // No reception row had this number and state. The payment rows are left alone and the 0 becomes
  // the caller's failure.
  if (changed == 0) return 0;

  SqlQuery p(db);
  p.prepare(QStringLiteral(R"(
    UPDATE KG210MS
       SET SALE_YN = :SALE_YN, MEMBER_NO = :MEMBER_NO, APPLICANT_NAME = :APPLICANT_NAME,
           TAX_GUBUN = :TAX_GUBUN, TAX_PHONE = FN_ZA010MS_03(COALESCE(:TAX_PHONE, ' ')),
           TAX_COM_GUBUN = :TAX_COM_GUBUN, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN)"));
  bindReceptionWrite(p, in);
  p.bind("SALE_YN", in.rowSaleYn);
  p.bind("MEMBER_NO", in.memberNo);
  p.bind("APPLICANT_NAME", in.applicantName);
  p.bind("TAX_GUBUN", in.taxGubun);
  p.bind("TAX_PHONE", in.taxPhone);
  p.bind("TAX_COM_GUBUN", in.taxComGubun);
  p.execOrThrow();
  // The count is that of the reception rows. The payment update's count is not looked at, so a
  // reception without payment rows still succeeds.
  return changed;
}

// Code 15: reception date and notes; the payment rows take the date too.
int writeReceptionDate(DbConnection& db, const ChangeInput& in) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE KG220MS
       SET ACCEPT_DATE = :ACCEPT_DATE, REMARKS = :REMARKS, NOTICE2 = :NOTICE2, NOTICE3 = :NOTICE3,
           U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN)"));
  bindReceptionWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  q.bind("ACCEPT_DATE", in.acceptDate);
  q.bind("REMARKS", in.remarks);
  q.bind("NOTICE2", in.remarks1);
  q.bind("NOTICE3", in.remarks3);
  q.execOrThrow();
  const int changed = q.numRowsAffected();
  if (changed == 0) return 0;

  SqlQuery p(db);
  p.prepare(QStringLiteral(R"(
    UPDATE KG210MS SET ACCEPT_DATE = :ACCEPT_DATE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN)"));
  // Payment rows have a state of their own: they are matched by rowSaleYn, while the reception row
  // above is matched by rowUseYn.
  bindReceptionWrite(p, in);
  p.bind("SALE_YN", in.rowSaleYn);
  p.bind("ACCEPT_DATE", in.acceptDate);
  p.execOrThrow();
  return changed;
}

// Code 20 on the registration screen: today's date and the hand-out flag.
int writeHandOutDate(DbConnection& db, const ChangeInput& in, const QString& date) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE KG220MS SET BLOOD_ACCEPT_DATE = :BLOOD_ACCEPT_DATE, BLOOD_PRINT_YN = :BLOOD_PRINT_YN,
           U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN)"));
  bindReceptionWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  // The caller passes the date in, so the date stored is the very one it returns in handOutDate.
  q.bind("BLOOD_ACCEPT_DATE", date);
  q.bind("BLOOD_PRINT_YN", in.handOutFlag);
  q.execOrThrow();
  return q.numRowsAffected();
}

// Codes 80 and 85: every reception and payment row of the number.
int writeSuspension(DbConnection& db, const ChangeInput& in, const QString& state) {
  // Unlike the writers above, neither statement filters on the current state, so a cancelled row
  // would be given the new state too. ApplyChangeCode therefore has to call IsReceptionCancelled
  // before it comes here.
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE KG220MS SET USE_YN = :STATE, PRINT_YN = :PRINT_YN, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"));
  bindReceptionWrite(q, in);
  q.bind("STATE", state);
  // The issue flag follows the state: "L" stores PRINT_YN "N", and "Y" stores "Y".
  q.bind("PRINT_YN", state == QLatin1String("L") ? QStringLiteral("N") : QStringLiteral("Y"));
  q.execOrThrow();
  const int changed = q.numRowsAffected();
  if (changed == 0) return 0;

  SqlQuery p(db);
  p.prepare(QStringLiteral(R"(
    UPDATE KG210MS SET SALE_YN = :STATE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"));
  bindReceptionWrite(p, in);
  p.bind("STATE", state);
  p.execOrThrow();
  return changed;
}

// Code 85: the card is valid again whatever its state.
void revalidateCard(DbConnection& db, const ChangeInput& in) {
  // Card number and member must both match. The row count is not read, so a resumption goes
  // through even when no card row fits.
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE BB020MS SET USE_YN = 'Y', REASON = :REASON, I_EMP_NO = :EMP_NO, I_DATE = :NOW, I_IP = :IP
     WHERE RF_NUMBER = :RF_NUMBER AND MEMBER_NO = :MEMBER_NO)"));
  bindCardWrite(q, in);
  q.execOrThrow();
}

// Code 90: the issue flag back to "N"; returns the flag it had.
int resetIssueFlag(DbConnection& db, const ChangeInput& in, QString& previous) {
  // The flag is read first because the update below overwrites it on every row of the number. With
  // several rows, the first in USE_YN order supplies it; with none it stays empty, and the update
  // then returns 0.
  SqlQuery r(db);
  r.prepare(QStringLiteral(R"(
    SELECT PRINT_YN, PRINT_DATE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO
     ORDER BY USE_YN)"));
  bindReceptionKey(r, in);
  r.execOrThrow();
  previous = r.next() ? r.str(0) : QString();
  r.close();

  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE KG220MS SET PRINT_YN = 'N', U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"));
  bindReceptionWrite(q, in);
  q.execOrThrow();
  return q.numRowsAffected();
}

}  // namespace

QString JoinedAddress(const QString& address1, const QString& address2) {
  const QString head = address1.trimmed();
  const QString tail = address2.trimmed();
  if (head.isEmpty()) return tail;
  if (tail.isEmpty()) return head;
  // The second part may already begin with the first. With "Main 1" as head, "Main 1 Apt 5" is
  // returned as it is. The blank in the test keeps "Main 12" from counting as a repeat, so that
  // gives "Main 1 Main 12". Saving a joined address again therefore does not lengthen it.
  if (tail == head || tail.startsWith(head + QLatin1Char(' '))) return tail;
  return head + QLatin1Char(' ') + tail;
}

// Opens no transaction itself, though most codes write to several tables. Call it inside one and
// commit only when the outcome is done, as RunChangeCode does; a failure or a DbError can come
// after some of the writes.
ChangeOutcome ApplyChangeCode(DbConnection& db, const QString& code, const ChangeInput& in) {
  if (code.isEmpty()) return failed(kMsgNoCode);
  if (!isKnownCode(code)) return failed(kMsgUnknownCode);
  if (in.acceptNo.trimmed().isEmpty()) return failed(kMsgNoReception);
  if (IsCancelCode(code)) return CancelReception(db, code, in);
  // These change every row of the number and the card: never on a cancelled reception.
  if ((code == kSuspension || code == kResumption || code == kIssueAgain) && IsReceptionCancelled(db, in))
    return failed(kMsgCancelledReception);

  ChangeOutcome outcome;
  // Starts at 1 for the card branch, which counts no rows; with 0 it would end as a failure at the
  // check below.
  int changed = 1;
  if (code == kReceptionData) {
    changed = writeReceptionData(db, in);
  } else if (code == kReceptionDate) {
    changed = writeReceptionDate(db, in);
  } else if (code == kHandOut) {
    outcome.handOutDate = GetTodayText();
    changed = writeHandOutDate(db, in, outcome.handOutDate);
  } else if (code == kCardInvalidated) {
    InvalidateCard(db, in);
    EndBuyerAccount(db, in, GetTodayText());
  } else if (code == kSuspension) {
    changed = writeSuspension(db, in, QStringLiteral("L"));
    // The card and the buyer's account are touched only when reception rows really changed.
    if (changed > 0) {
      InvalidateCard(db, in);
      EndBuyerAccount(db, in, GetTodayText());
    }
  } else if (code == kResumption) {
    changed = writeSuspension(db, in, QStringLiteral("Y"));
    if (changed > 0) {
      revalidateCard(db, in);
      // The account now ends in the year after GetSeasonYear, which is not taken from
      // in.seasonYear. For season 2024 the main ticket phase gives "20251130" and any other phase
      // "20251120".
      const QString nextYear = QString::number(GetSeasonYear().toInt() + 1);
      EndBuyerAccount(db, in, nextYear + (in.chasu == kMainTicketPhase ? QStringLiteral("1130") : QStringLiteral("1120")));
    }
  } else if (code == kIssueAgain) {
    changed = resetIssueFlag(db, in, outcome.previousPrintYn);
  }
  // The failed outcome replaces the one being built, so no hand-out date or previous flag is
  // reported for a change that did not happen.
  if (changed == 0) return failed(kMsgRowUnchanged);
  return outcome;
}

// Writes the same date and flag columns as code 20, and the remarks with them. It is a single
// statement on the reception row, and the payment rows are not touched.
ChangeOutcome RecordHandOut(DbConnection& db, const ChangeInput& in) {
  if (in.acceptNo.trimmed().isEmpty()) return failed(kMsgNoReception);
  ChangeOutcome outcome;
  // A corrected date is stored as given, without a check here.
  outcome.handOutDate = in.useCorrectedHandOutDate ? in.correctedHandOutDate : GetTodayText();
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE KG220MS
       SET REMARKS = :REMARKS, NOTICE2 = :NOTICE2, BLOOD_ACCEPT_DATE = :BLOOD_ACCEPT_DATE,
           BLOOD_REMARKS = :BLOOD_REMARKS, BLOOD_PRINT_YN = :BLOOD_PRINT_YN,
           U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN)"));
  bindReceptionWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  q.bind("REMARKS", in.remarks);
  q.bind("NOTICE2", in.remarks1);
  q.bind("BLOOD_ACCEPT_DATE", outcome.handOutDate);
  q.bind("BLOOD_REMARKS", in.handOutRemarks);
  q.bind("BLOOD_PRINT_YN", in.handOutFlag);
  q.execOrThrow();
  if (q.numRowsAffected() == 0) return failed(kMsgRowUnchanged);
  return outcome;
}

LinkStep UpdateMainTicketLink(DbConnection& db, const QString& chasu, const QString& seasonTicketNo,
                              const MainTicketLink& link) {
  if (chasu != kMainTicketPhase) return LinkStep::None;
  // Stored "A" with nothing shown removes the link. Stored "A" or nothing with "B" shown saves
  // "B". Equal numbers do nothing, even if the shown name differs, since only numbers are
  // compared.
  if (!link.storedMainNo.isEmpty() && link.shownMainNo.isEmpty())
    return seasonticket::DeleteSeasonTicketLink(db, seasonTicketNo) ? LinkStep::Removed : LinkStep::None;
  if (!link.shownMainNo.isEmpty() && link.shownMainNo != link.storedMainNo) {
    // Thrown rather than returned, so that RunChangeCode's transaction also undoes the change
    // already written before the link.
    if (!seasonticket::SaveSeasonTicketLink(db, seasonTicketNo, link.shownMainNo, link.shownMainName))
      throw zelu::db::DbError(QStringLiteral("시즌권번호가 없어 본시즌권을 연결하지 못했습니다."));
    return LinkStep::Saved;
  }
  return LinkStep::None;
}

ChangeOutcome RunChangeCode(DbConnection& db, const QString& code, const ChangeInput& in, const MainTicketLink& link) {
  DbTransaction tx(db);
  ChangeOutcome outcome = ApplyChangeCode(db, code, in);
  if (!outcome.done()) return outcome;  // the guard rolls back
  // Change and link share one transaction, and the link is reached only after the change has
  // succeeded. This holds for the cancel codes too.
  outcome.linkStep = UpdateMainTicketLink(db, in.chasu, in.seasonTicketNo, link);
  tx.commit();
  return outcome;
}

}  // namespace changecode
