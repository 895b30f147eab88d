// Changes of a reception in place: data, date, hand-out, card, suspension, resumption and the
// issue flag, and the main-ticket link. The cancellations are in changecancel.cpp.
#include "seasonticket/reception/changecode.h"

#include <QHash>
#include <QDate>
#include <algorithm>
#include <variant>

#include "platform/core/fieldcheck.h"
#include "platform/db/dberror.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/photocheck.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/reception/ticketcards.h"
#include "shell/zipaddress.h"
#include "seasonticket/reception/ticketlink.h"
#include "shell/closedday.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbTransaction;
using zelu::db::SqlQuery;

namespace changecode {

namespace {

ChangeOutcome failed(const QString& message) { return {ChangeStatus::Failed, message, {}, {}}; }
ChangeOutcome refused(const QString& message) { return {ChangeStatus::Refused, message, {}, {}}; }

// A suspended or cancelled ticket is not handed out.
QString handOutRefusal(DbConnection& db, TablePair tables, const ChangeInput& in) {
  return receptionstate::Check(db, receptionstate::Operation::HandOut, in.seasonYear, in.acceptNo, tables);
}

// A column that code 10 may write: its value expression (":COLUMN" when none) and the value
// bound to the parameter of its name.
struct DataColumn {
  const char* name;
  const char* expression;
  QVariant (*value)(const ChangeInput&);
};
#define ZELU_FIELD(column, field) {column, nullptr, [](const ChangeInput& in) { return QVariant(in.field); }}
const DataColumn kReceptionColumns[] = {
    {"USE_YN", nullptr, [](const ChangeInput& in) { return QVariant(in.rowUseYn); }},
    ZELU_FIELD("MEMBER_NO", memberNo),
    ZELU_FIELD("APPLICANT_NAME", applicantName),
    ZELU_FIELD("ID_NO", idNo),  // the stored value when untouched
    {"TEL_NO", "FN_ZA010MS_03(COALESCE(:TEL_NO, ' '))", [](const ChangeInput& in) { return QVariant(in.telNo); }},
    {"EMAIL", "FN_ZA010MS_03(COALESCE(:EMAIL, ' '))", [](const ChangeInput& in) { return QVariant(in.email); }},
    ZELU_FIELD("ZIP_CODE", zipCode),
    // The whole address goes into ADDRESS2, joined once; ADDRESS1 stays blank.
    {"ADDRESS1", "FN_ZA010MS_10(COALESCE(:ADDRESS1, ' '))", [](const ChangeInput&) { return QVariant(QString()); }},
    {"ADDRESS2", "FN_ZA010MS_10(COALESCE(:ADDRESS2, ' '))",
     [](const ChangeInput& in) { return QVariant(JoinedAddress(in.address1, in.address2)); }},
    ZELU_FIELD("DAESO_GUBUN", daeso),
    ZELU_FIELD("RATE_GUBUN", rateGubun),
    ZELU_FIELD("ISSUE_GUBUN", issueGubun),
    ZELU_FIELD("ACCEPT_GUBUN", acceptGubun),
    ZELU_FIELD("FREE_GUBUN", freeGubun),
    // A whole number as typed where a screen lets the clerk type it; left empty, the stored one.
    {"YEAR_CHASU", "COALESCE(NULLIF(:YEAR_CHASU, ''), YEAR_CHASU)",
     [](const ChangeInput& in) { return QVariant(in.yearChasu.trimmed()); }},
    {"PICTURE", nullptr, [](const ChangeInput& in) { return photoValue(in.photoJpeg); }},
    ZELU_FIELD("REMARKS", remarks),
    ZELU_FIELD("NOTICE2", remarks1),
    ZELU_FIELD("NOTICE3", remarks3),
    ZELU_FIELD("AREA_CODE", areaCode),
    ZELU_FIELD("AREA_NAME", areaName),
    ZELU_FIELD("EQUIPMENT", equipment),
    ZELU_FIELD("FAMILY_NAME", familyName),
    ZELU_FIELD("AGE", age),
    ZELU_FIELD("ORG_SEASON_TICKET_NO", orgSeasonTicketNo),
    ZELU_FIELD("SIGN_NOSIGN", signNosign),
    ZELU_FIELD("BLOOD_ACCEPT_DATE", storedHandOutDate),
    ZELU_FIELD("BLOOD_PRINT_YN", storedHandOutFlag),
    ZELU_FIELD("COMPANY_NAME", companyName),
    ZELU_FIELD("COMPANY_NO", companyNo),
    ZELU_FIELD("COMPANY_PERSON1", companyPerson1),
    ZELU_FIELD("COMPANY_PERSON2", companyPerson2),
};
const DataColumn kLineColumns[] = {
    {"SALE_YN", nullptr, [](const ChangeInput& in) { return QVariant(in.rowSaleYn); }},
    ZELU_FIELD("MEMBER_NO", memberNo),
    ZELU_FIELD("APPLICANT_NAME", applicantName),
    ZELU_FIELD("TAX_GUBUN", taxGubun),
    {"TAX_PHONE", "FN_ZA010MS_03(COALESCE(:TAX_PHONE, ' '))", [](const ChangeInput& in) { return QVariant(in.taxPhone); }},
    ZELU_FIELD("TAX_COM_GUBUN", taxComGubun),
};
#undef ZELU_FIELD

const DataColumn* findColumn(const DataColumn* begin, const DataColumn* end, const QString& name) {
  for (const DataColumn* c = begin; c != end; ++c)
    if (name == QLatin1String(c->name)) return c;
  throw zelu::db::DbError(QStringLiteral("change code: no value for column %1").arg(name));
}

// "COLUMN = value, ..." of the rules' columns; a column the table does not know is a fault
// of the rules, not of the input.
template <size_t N>
QString assignments(const DataColumn (&known)[N], const QStringList& columns, QList<const DataColumn*>& used) {
  QStringList parts;
  for (const QString& name : columns) {
    const DataColumn* found = findColumn(std::begin(known), std::end(known), name);
    QString value = found->expression ? QString::fromLatin1(found->expression) : QLatin1Char(':') + name;
    if (name == QLatin1String("ID_NO")) value = kIdNoValue;
    if (name == QLatin1String("ZIP_CODE")) value = kZipCodeValue;
    parts << name + QStringLiteral(" = ") + value;
    used << found;
  }
  return parts.join(QStringLiteral(", "));
}

void bindColumns(SqlQuery& q, const QList<const DataColumn*>& used, const ChangeInput& in) {
  for (const DataColumn* c : used) q.bind(QString::fromLatin1(c->name), c->value(in));
}

// Code 10 stores the holder the fee check and the reception check require: an emptied name,
// identification or telephone is refused as they refuse it.
QString requiredFieldRefusal(const ChangeRules& rules, const ChangeInput& in) {
  const struct {
    const char* column;
    QString value;
    const char* notice;
  } required[] = {
      {"APPLICANT_NAME", in.applicantName, "필수입력항목인 신청자명이 등록되지 않았습니다."},
      {"ID_NO", in.idNo, "필수입력항목인 주민번호가 등록되지 않았습니다."},
      {"TEL_NO", in.telNo, "필수입력항목인 전화번호가 등록되지 않았습니다."},
  };
  for (const auto& r : required)
    if (rules.dataColumns.contains(QLatin1String(r.column)) && r.value.trimmed().isEmpty())
      return QString::fromUtf8(r.notice);
  return {};
}

// What code 10 stores that no clerk types, read or derived under the change's lock whatever the
// screen sends: the holder's age and adult/child class follow the identification the row keeps
// (the stored ones while it is the stored identification; from a new one of 7 or 13 characters,
// in the season's year, as the identification's change derives them), and the area's name is
// its code's in list K0053.
ChangeInput withDerivedHolder(DbConnection& db, const StoredHolder& stored, const ChangeInput& in) {
  ChangeInput held = in;
  if (stored.found) {
    const QString id = in.idNoUntouched ? stored.idText : in.idNo.trimmed();
    held.age = stored.age;
    held.daeso = stored.daeso;
    if (id != stored.idText && (id.size() == 7 || id.size() == 13)) {
      const int age = seasonticket::AgeInYear(id, GetSeasonYear().toInt());
      held.age = QString::number(age);
      held.daeso = seasonticket::AgeGroupFor(age).code;
    }
  }
  held.areaName = in.areaCode.trimmed().isEmpty() ? QString() : ListedCodeName(db, "K0053", in.areaCode).value_or(QString());
  return held;
}

// Code 10: the rules' holder and reception columns of the reception row in its shown state,
// then the rules' columns of its payment rows in theirs; only where the row and the shown
// line still hold what was read. A photo other than the one read puts the reception back on
// the photo check's work list.
void writeReceptionData(DbConnection& db, const ChangeRules& rules, const ChangeInput& handed, ChangeOutcome& outcome) {
  RequireShownRow(db, rules.tables, handed, rules.dataColumns);
  const bool derives = std::any_of(rules.dataColumns.cbegin(), rules.dataColumns.cend(), [](const QString& c) {
    return c == QLatin1String("AGE") || c == QLatin1String("DAESO_GUBUN") || c == QLatin1String("AREA_NAME");
  });
  const StoredHolder stored = ReadStoredHolder(db, rules.tables, handed);
  const ChangeInput in = derives ? withDerivedHolder(db, stored, handed) : handed;
  RequireShownLine(db, rules.tables, in, rules.dataLineColumns);
  // The first address line is the one a lookup filled, or the row's own as it was shown.
  if (rules.dataColumns.contains(QStringLiteral("ADDRESS2")))
    if (const QString refusal =
            ZipAddressRefusal(db, in.zipCodeUntouched ? stored.zipCode : in.zipCode, in.address1,
                              {.memberNo = in.memberNo, .storedAddress1 = stored.address1});
        !refusal.isEmpty())
      throw zelu::db::ProcRefusal(refusal);
  QList<const DataColumn*> used;
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral("UPDATE {MASTER} SET %1, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                                    "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN")
                         .arg(assignments(kReceptionColumns, rules.dataColumns, used)),
                     rules.tables));
  bindReceptionWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  bindColumns(q, used, in);
  if (rules.dataColumns.contains(QStringLiteral("ID_NO")) || rules.dataColumns.contains(QStringLiteral("ZIP_CODE")))
    bindStoredHolder(q, stored);
  q.execOrThrow();
  zelu::db::RequireRowsAffected(q);
  if (rules.tables == TablePair::Receptions && rules.dataColumns.contains(QStringLiteral("PICTURE")) &&
      !zelu::db::SameStoredValue(in.shown.master.value(QStringLiteral("PICTURE")), photoValue(in.photoJpeg)))
    photocheck::BackToWorkList(db, in.seasonYear, PaddedAcceptNo(in.acceptNo), in.rowUseYn);

  used.clear();
  SqlQuery p(db);
  p.prepare(OnTables(QStringLiteral("UPDATE {LINES} SET %1, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                                    "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN")
                         .arg(assignments(kLineColumns, rules.dataLineColumns, used)),
                     rules.tables));
  bindReceptionWrite(p, in);
  p.bind("SALE_YN", in.rowSaleYn);
  bindColumns(p, used, in);
  p.execOrThrow();
  outcome.written = ReadBackShown(db, rules.tables, in, rules.dataColumns, rules.dataLineColumns);
}

// Code 15 stores the new reception date and moves the payment rows to it: a calendar day, and
// when a row moves (the reception's own too: its payments may be booked on another day than
// its date), the day it lands on and every day it leaves are open sale days (a closed day keeps
// the figures its closing read).
QString receptionDateRefusal(DbConnection& db, TablePair tables, const ChangeInput& in) {
  if (const QString shown = ShownDateRefusal(in); !shown.isEmpty()) return shown;
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral(R"(
    SELECT COALESCE(ACCEPT_DATE, '') AS LEFT_DATE FROM {LINES}
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN
       AND COALESCE(ACCEPT_DATE, '') <> :ACCEPT_DATE
    UNION
    SELECT COALESCE(ACCEPT_DATE, '') FROM {MASTER}
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN
       AND COALESCE(ACCEPT_DATE, '') <> :ACCEPT_DATE
     ORDER BY 1)"), tables));
  bindReceptionKey(q, in);
  q.bind("SALE_YN", in.rowSaleYn);
  q.bind("USE_YN", in.rowUseYn);
  q.bind("ACCEPT_DATE", in.acceptDate);
  q.execOrThrow();
  QStringList left;
  while (q.next()) left << q.str(0);
  q.close();
  if (left.isEmpty()) return {};
  if (const QString landing = PostingDayRefusal(db, kAcceptDateLabel, in.acceptDate); !landing.isEmpty())
    return landing;
  return ClosedDayRefusal(db, left);
}

// The shown reception row, in its shown state, takes `values` (column, value) and the
// workstation's stamps, only while it still holds what was read in those columns; what it then
// holds is what the screen holds as read. The column names are this file's constants.
using ColumnValues = QList<std::pair<QString, QVariant>>;
void writeShownRow(DbConnection& db, TablePair tables, const ChangeInput& in, const ColumnValues& values,
                   ChangeOutcome& outcome) {
  QStringList columns, sets;
  for (const auto& [column, value] : values) {
    columns << column;
    sets << column + QStringLiteral(" = :") + column;
  }
  RequireShownRow(db, tables, in, columns);
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral("UPDATE {MASTER} SET %1, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                                    "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN")
                         .arg(sets.join(QStringLiteral(", "))),
                     tables));
  bindReceptionWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  for (const auto& [column, value] : values) q.bind(column, value);
  q.execOrThrow();
  zelu::db::RequireRowsAffected(q);
  outcome.written = ReadBackShown(db, tables, in, columns);
}

// Code 15: reception date and notes; the payment rows take the date too.
void writeReceptionDate(DbConnection& db, const ChangeRules& rules, const ChangeInput& in, ChangeOutcome& outcome) {
  ColumnValues values = {{QStringLiteral("ACCEPT_DATE"), in.acceptDate},
                         {QStringLiteral("REMARKS"), in.remarks},
                         {QStringLiteral("NOTICE2"), in.remarks1}};
  if (rules.receptionDateNotice3) values.append({QStringLiteral("NOTICE3"), in.remarks3});
  writeShownRow(db, rules.tables, in, values, outcome);

  SqlQuery p(db);
  p.prepare(OnTables(QStringLiteral(R"(
    UPDATE {LINES} SET ACCEPT_DATE = :ACCEPT_DATE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN)"), rules.tables));
  bindReceptionWrite(p, in);
  p.bind("SALE_YN", in.rowSaleYn);
  p.bind("ACCEPT_DATE", in.acceptDate);
  p.execOrThrow();
}

// Code 20 on the registration screen: today's date and the hand-out flag.
void writeHandOutDate(DbConnection& db, TablePair tables, const ChangeInput& in, ChangeOutcome& outcome) {
  writeShownRow(db, tables, in,
                {{QStringLiteral("BLOOD_ACCEPT_DATE"), outcome.handOutDate},
                 {QStringLiteral("BLOOD_PRINT_YN"), kHandedOut}},
                outcome);
}

// Codes 80 and 85: the reception and payment rows of the number in the state left ("Y" or
// "L"); cancelled and reversing rows keep theirs, so a reversal never becomes a paid row.
int writeSuspension(DbConnection& db, TablePair tables, const ChangeInput& in, const QString& state) {
  const QString from = state == receptionstate::kSuspended ? receptionstate::kLive : receptionstate::kSuspended;
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral(R"(
    UPDATE {MASTER} SET USE_YN = :STATE, PRINT_YN = %1, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :FROM)")
                                .arg(state == QLatin1String("L")
                                         ? QStringLiteral("'N'")
                                         // Printed again only where the ticket gets its card back:
                                         // a ticket never printed, or whose card was ended, waits
                                         // for a new card.
                                         : QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM BB020MS B "
                                                          "WHERE B.MEMBER_NO = {MASTER}.SEASON_TICKET_NO "
                                                          "AND (B.USE_YN = 'Y' OR B.SUSPEND_YN = 'Y')) "
                                                          "THEN 'Y' ELSE 'N' END")),
                            tables));
  bindReceptionWrite(q, in);
  q.bind("STATE", state);
  q.bind("FROM", from);
  q.execOrThrow();
  const int changed = q.numRowsAffected();
  if (changed == 0) return 0;

  SqlQuery p(db);
  p.prepare(OnTables(QStringLiteral(R"(
    UPDATE {LINES} SET SALE_YN = :STATE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :FROM)"), tables));
  bindReceptionWrite(p, in);
  p.bind("STATE", state);
  p.bind("FROM", from);
  p.execOrThrow();
  return changed;
}

// Code 90: the issue flag back to "N"; returns the flag it had.
int resetIssueFlag(DbConnection& db, TablePair tables, const ChangeInput& in, QString& previous) {
  SqlQuery r(db);
  r.prepare(OnTables(QStringLiteral(R"(
    SELECT PRINT_YN, PRINT_DATE FROM {MASTER} WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO
     ORDER BY USE_YN)"), tables));
  bindReceptionKey(r, in);
  r.execOrThrow();
  previous = r.next() ? r.str(0) : QString();
  r.close();

  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral(R"(
    UPDATE {MASTER} SET PRINT_YN = 'N', U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"), tables));
  bindReceptionWrite(q, in);
  q.execOrThrow();
  return q.numRowsAffected();
}

}  // namespace

namespace {
ChangeOutcome applyInPlace(DbConnection& db, const ChangeRules& rules, const QString& code, const ChangeInput& handed);
}  // namespace

QVariant ReceptionColumnValue(const QString& column, const ChangeInput& in) {
  return findColumn(std::begin(kReceptionColumns), std::end(kReceptionColumns), column)->value(in);
}

QString JoinedAddress(const QString& address1, const QString& address2) {
  const QString head = address1.trimmed();
  const QString tail = address2.trimmed();
  if (head.isEmpty()) return tail;
  if (tail.isEmpty()) return head;
  if (tail == head || tail.startsWith(head + QLatin1Char(' '))) return tail;
  return head + QLatin1Char(' ') + tail;
}

ChangeOutcome ApplyChangeCode(DbConnection& db, const ChangeRules& rules, const QString& code,
                              const ChangeInput& in) {
  if (code.isEmpty()) return failed(kMsgNoCode);
  if (!rules.codes.contains(code)) return failed(kMsgUnknownCode);
  if (in.acceptNo.trimmed().isEmpty()) return failed(kMsgNoReception);
  // A reception whose display did not complete may show parts of another: nothing is done.
  if (!ShownWhole(in)) return failed(kMsgNotShown);
  if (IsCancelCode(code)) return CancelReception(db, rules, code, in);
  // These change every row of the number and the card: never on a cancelled reception.
  if ((code == kSuspension || code == kResumption || code == kIssueAgain) && IsReceptionCancelled(db, rules.tables, in))
    return failed(kMsgCancelledReception);
  if (const QString why = StateRefusal(db, rules.tables, code, in); !why.isEmpty())
    return {ChangeStatus::Refused, why, {}, {}};
  if (code == kReceptionData)
    if (const QString why = requiredFieldRefusal(rules, in); !why.isEmpty()) return refused(why);
  return applyInPlace(db, rules, code, in);
}

namespace {
// The in-place codes on the stored reception: the ticket, card and phase they act on are the
// stored row's, read under the change's lock; a handed one that is not is refused.
ChangeOutcome applyInPlace(DbConnection& db, const ChangeRules& rules, const QString& code, const ChangeInput& handed) {
  const StoredFacts facts = ReadStoredFacts(db, rules.tables, handed);
  if (!facts.found) return failed(kMsgRowUnchanged);
  if (const QString why = FactRefusal(facts, handed, FactScope::InPlace); !why.isEmpty()) return failed(why);
  const ChangeInput in = WithStoredFacts(handed, facts);
  const TablePair tables = rules.tables;
  const auto endBuyerAccount = [&](const QString& lastDay) {
    if (rules.buyerAccount) EndBuyerAccount(db, in, lastDay);
  };
  ChangeOutcome outcome;
  int changed = 1;
  try {
    if (code == kReceptionData) {
      writeReceptionData(db, rules, in, outcome);
    } else if (code == kReceptionDate) {
      if (const QString why = receptionDateRefusal(db, tables, in); !why.isEmpty()) return refused(why);
      writeReceptionDate(db, rules, in, outcome);
    } else if (code == kHandOut) {
      outcome.handOutDate = GetTodayText();
      writeHandOutDate(db, tables, in, outcome);
    } else if (code == kCardInvalidated) {
      // The ticket's card ends whatever the reception's state: a refunded ticket's card must not
      // open a gate. Without a card in use nothing is done, and the desk is told so.
      if (ticketcards::EndTicketCards(db, in.seasonTicketNo, in.changeName) == 0)
        return refused(ticketcards::kMsgNoCardInUse);
      endBuyerAccount(GetTodayText());
    } else if (code == kSuspension) {
      changed = writeSuspension(db, tables, in, QStringLiteral("L"));
      if (changed > 0) {
        ticketcards::SuspendTicketCards(db, in.seasonTicketNo, in.changeName);
        endBuyerAccount(GetTodayText());
      }
    } else if (code == kResumption) {
      changed = writeSuspension(db, tables, in, QStringLiteral("Y"));
      if (changed > 0) {
        ticketcards::ResumeTicketCards(db, in.seasonTicketNo, in.changeName);
        const QString nextYear = QString::number(GetSeasonYear().toInt() + 1);
        endBuyerAccount(nextYear + (in.chasu == kMainTicketPhase ? QStringLiteral("1130") : QStringLiteral("1120")));
      }
    } else if (code == kIssueAgain) {
      changed = resetIssueFlag(db, tables, in, outcome.previousPrintYn);
    }
  } catch (const zelu::db::ProcRefusal& e) {
    // The row left its shown state or changed since it was read: the caller rolls back.
    return failed(e.message());
  }
  if (changed == 0) return failed(kMsgRowUnchanged);
  return outcome;
}
}  // namespace

LinkStep UpdateMainTicketLink(DbConnection& db, const QString& chasu, const QString& seasonTicketNo,
                              const MainTicketLink& link) {
  if (chasu != kMainTicketPhase) return LinkStep::None;
  const bool removed = !link.storedMainNo.isEmpty() && link.shownMainNo.isEmpty();
  const bool changed = !link.shownMainNo.isEmpty() && link.shownMainNo != link.storedMainNo;
  if (!removed && !changed) return LinkStep::None;
  // The link was read with the row: one another desk changed since is not written over.
  QString current, currentName;
  seasonticket::GetMainSeasonTicket(db, seasonTicketNo, current, currentName);
  if (current != link.storedMainNo) throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
  if (removed)
    return seasonticket::DeleteSeasonTicketLink(db, seasonTicketNo) ? LinkStep::Removed : LinkStep::None;
  if (!seasonticket::SaveSeasonTicketLink(db, seasonTicketNo, link.shownMainNo, link.shownMainName))
    throw zelu::db::DbError(QStringLiteral("시즌권번호가 없어 본시즌권을 연결하지 못했습니다."));
  return LinkStep::Saved;
}

namespace {

using zelu::db::ParamKind;
using zelu::db::ParamRule;

// The input's fields under the names of the columns they are stored in; the change code apart.
using Member = std::variant<QString ChangeInput::*, qint64 ChangeInput::*>;
// The change code's parameter: the rules of the columns code 10 writes hold for code 10 only.
const QString kCodeParam = QStringLiteral("CHANGE_CODE");


// What each column of the reception a change code is sent stands for, where its rule does not
// say it: the keys the clerk chose, the reception's own facts that the writer reads under its
// lock and holds the sent ones against, and what a data change (code 10) lets the clerk type.
void stateMeanings(QList<std::pair<ParamRule, Member>>& fields) {
  using zelu::db::Meaning;
  static const QHash<QString, std::pair<Meaning, const char*>> meanings = {
      {"SEASON_YEAR", {Meaning::Key, "the season of the reception the clerk chose"}},
      {"ACCEPT_NO", {Meaning::Key, "the reception the clerk chose; read under its lock, none matched is refused"}},
      {"USE_YN", {Meaning::Code, "the state the reception was shown in; a stored state its code does not accept is refused"}},
      {"SALE_YN", {Meaning::Code, "the state its payment line was shown in; held against the stored line"}},
      {"SEASON_TICKET_NO", {Meaning::Code, "the reception's ticket, read by the writer; another is refused as changed elsewhere"}},
      {"RF_NUMBER", {Meaning::Code, "the reception's card, read by the writer; another is refused as changed elsewhere"}},
      {"REASON", {Meaning::FreeText, "the name of the change the clerk picked, written to the history"}},
      {"CHASU", {Meaning::Code, "the reception's phase, read by the writer; another is refused as changed elsewhere"}},
      {"GROUP_NO", {Meaning::Code, "the group a data change names; copied from the stored row by the other codes"}},
      {"ACCEPT_DATE", {Meaning::Day, "the reception's day (code 15 moves it to the clerk's day; a cancellation's typed day)"}},
      {"MEMBER_NO", {Meaning::Code, "the member a data change picks in the member lookup; one other than the stored "
                                    "that names no member is refused; copied from the stored row by the other codes"}},
      {"APPLICANT_NAME", {Meaning::FreeText, "the holder's name the clerk types in a data change"}},
      {"ID_NO", {Meaning::FreeText, "the holder's identification the clerk types in a data change (stored protected)"}},
      {"TEL_NO", {Meaning::FreeText, "the holder's telephone (stored protected)"}},
      {"EMAIL", {Meaning::FreeText, "the holder's e-mail (stored protected)"}},
      {"ZIP_CODE", {Meaning::Code, "the zip code the clerk picks in the address lookup or types; one other than the "
                                   "stored that names no row of the zip list is refused"}},
      {"ADDRESS1", {Meaning::FreeText, "the address the zip lookup (the zip list's for ZIP_CODE) or the member lookup "
                                     "filled, the row's own, or blank; another is refused (stored protected)"}},
      {"ADDRESS2", {Meaning::FreeText, "the detailed address (stored protected)"}},
      {"MEM_GUBUN", {Meaning::Code, "the member kind; a data change keeps the fee's codes, the reversals copy the stored row"}},
      {"APP_GUBUN", {Meaning::Code, "the application kind; the reversals copy the stored row"}},
      {"SEASON_UNIT_AMT", {Meaning::Amount, "the reception's price; the reversals read and negate the stored amounts"}},
      {"SEASON_SALE_AMT", {Meaning::Amount, "the reception's sale amount; the reversals read and negate the stored amounts"}},
      {"YEAR_CHASU", {Meaning::Amount, "the years bought in a row, a whole number: the registration's data change "
                                       "keeps the stored one; the earlier ledger's screen, where the clerk types it, "
                                       "stores it (left empty, the stored one)"}},
      {"D_NAME", {Meaning::FreeText, "the club the clerk types"}},
      {"SEX", {Meaning::Code, "the holder's sex, derived from the identification number"}},
      {"REMARKS", {Meaning::FreeText, "the clerk's note on the change"}},
      {"NOTICE2", {Meaning::FreeText, "the clerk's sales note"}},
      {"NOTICE3", {Meaning::FreeText, "the lesson ticket's company name the clerk types"}},
      {"ORG_ACCEPT_NO", {Meaning::Key, "the first reception of the chain, as stored; the writer keeps the stored one"}},
      {"AREA_NAME", {Meaning::FreeText, "the area's name: a data change reads it from its code's row in list K0053; "
                                        "what is sent is not stored"}},
      {"AGE", {Meaning::Code, "the holder's age: a data change keeps the stored one, or derives it from a new "
                              "identification; what is sent is not stored"}},
      {"ORG_SEASON_TICKET_NO", {Meaning::Code, "the ticket the reception replaced, shown locked: code 10 keeps the stored one"}},
      {"FAMILY_NAME", {Meaning::FreeText, "the family member's name the clerk types"}},
      {"COMPANY_NAME", {Meaning::FreeText, "the company's name the clerk types"}},
      {"COMPANY_NO", {Meaning::Code, "the workplace's business registration number the clerk types"}},
      {"COMPANY_PERSON1", {Meaning::FreeText, "the company's contact the clerk types"}},
      {"COMPANY_PERSON2", {Meaning::FreeText, "the company's second contact the clerk types"}},
      {"INTERNET_YN", {Meaning::Code, "whether the reception came from the web, read by the writer; another is refused"}},
      {"AFRESERVENO", {Meaning::Code, "the web application it came from, read by the writer; another is refused"}},
      {"TAX_GUBUN", {Meaning::Code, "the cash receipt's kind the clerk picks from list K0072"}},
      {"TAX_PHONE", {Meaning::FreeText, "the cash receipt's number the clerk types"}},
      {"TAX_COM_GUBUN", {Meaning::Code, "the cash receipt's use the clerk picks from list K0073"}},
      {"BLOOD_REMARKS", {Meaning::FreeText, "the clerk's note on the hand-out"}},
  };
  for (auto& [rule, member] : fields)
    if (zelu::db::MeaningOf(rule) == Meaning::Unstated)
      if (const auto it = meanings.constFind(rule.name); it != meanings.constEnd()) {
        rule.meaning = it->first;
        rule.why = QString::fromUtf8(it->second);
      }
}

const QList<std::pair<ParamRule, Member>>& changeFields() {
  using K = ParamKind;
  const QString typed = zelu::db::kTypedNumber;
  const QStringList data = {kReceptionData};
  static const QList<std::pair<ParamRule, Member>> fields = [&] {
  QList<std::pair<ParamRule, Member>> out = {
      {{.name = "SEASON_YEAR", .label = "시즌년도", .kind = K::Code, .length = 4, .required = true}, &ChangeInput::seasonYear},
      // No reception chosen is refused by the writer itself, with its own notice.
      {{.name = "ACCEPT_NO", .label = "접수번호", .kind = K::Code, .length = 5}, &ChangeInput::acceptNo},
      {{.name = "USE_YN", .label = "접수사용여부", .kind = K::Code, .length = 1}, &ChangeInput::rowUseYn},
      {{.name = "SALE_YN", .label = "입금사용여부", .kind = K::Code, .length = 1}, &ChangeInput::rowSaleYn},
      {{.name = "SEASON_TICKET_NO", .label = "시즌권번호", .kind = K::Code, .length = 10}, &ChangeInput::seasonTicketNo},
      {{.name = "RF_NUMBER", .label = "RF번호", .kind = K::Code, .length = 20}, &ChangeInput::rfNumber},
      {{.name = "REASON", .label = "등록수정 항목명", .kind = K::Text, .length = 200}, &ChangeInput::changeName},
      {{.name = "CHASU", .label = "접수차수", .kind = K::Code, .length = 2}, &ChangeInput::chasu},
      {{.name = "GROUP_NO", .label = "단체번호", .kind = K::Code, .length = 5}, &ChangeInput::groupNo},
      {{.name = "ACCEPT_DATE", .label = kAcceptDateLabel, .kind = K::Day}, &ChangeInput::acceptDate},
      {{.name = "MEMBER_NO", .label = "회원번호", .kind = K::Code, .length = 10}, &ChangeInput::memberNo},
      {{.name = "APPLICANT_NAME", .label = "신청자명", .kind = K::Text, .length = 50}, &ChangeInput::applicantName},
      {{.name = "ID_NO", .label = "주민등록번호", .kind = K::Text, .length = 13}, &ChangeInput::idNo},
      {{.name = "TEL_NO", .label = "전화번호", .kind = K::Text, .length = 20}, &ChangeInput::telNo},
      {{.name = "EMAIL", .label = "E-Mail", .kind = K::Text, .length = 50}, &ChangeInput::email},
      {{.name = "ZIP_CODE", .label = "우편번호", .kind = K::Code, .length = 6}, &ChangeInput::zipCode},
      // Both lines are stored joined in one protected column.
      {{.name = "ADDRESS1", .label = "주소", .kind = K::Text, .length = 60}, &ChangeInput::address1},
      {{.name = "ADDRESS2", .label = "상세주소", .kind = K::Text, .length = 150}, &ChangeInput::address2},
      {{.name = "DAESO_GUBUN", .label = "대소구분", .kind = K::Code, .length = 2, .values = {"1", "2"}, .statuses = data,
        .statusParam = kCodeParam,
        .why = "adult or child: a data change keeps the stored one, or derives it from a new identification; "
               "what is sent is not stored"}, &ChangeInput::daeso},
      {{.name = "MEM_GUBUN", .label = "회원구분", .kind = K::Code, .length = 2}, &ChangeInput::memGubun},
      {{.name = "RATE_GUBUN", .label = "권종구분", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0031")}, &ChangeInput::rateGubun},
      {{.name = "APP_GUBUN", .label = "신청구분", .kind = K::Code, .length = 2}, &ChangeInput::appGubun},
      {{.name = "ACCEPT_GUBUN", .label = "수령방법", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0009")}, &ChangeInput::acceptGubun},
      {{.name = "ISSUE_GUBUN", .label = "발권종류", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0032")}, &ChangeInput::issueGubun},
      {{.name = "FREE_GUBUN", .label = "무료구분", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0035")}, &ChangeInput::freeGubun},
      {{.name = "SEASON_UNIT_AMT", .label = "금액", .kind = K::Amount, .accepts = typed}, &ChangeInput::unitAmt},
      {{.name = "SEASON_SALE_AMT", .label = "판매금액", .kind = K::Amount, .accepts = typed}, &ChangeInput::saleAmt},
      // Counted as a number wherever the holder's years are looked up: never a text.
      {{.name = "YEAR_CHASU", .label = "연속구매", .kind = K::Count, .max = 9999}, &ChangeInput::yearChasu},
      {{.name = "D_NAME", .label = "동호회", .kind = K::Text, .length = 100}, &ChangeInput::clubName},
      {{.name = "SEX", .label = "성별", .kind = K::Code, .length = 1}, &ChangeInput::sex},
      {{.name = "REMARKS", .label = "접수사항", .kind = K::Text, .length = 150}, &ChangeInput::remarks},
      {{.name = "NOTICE2", .label = "영업사항", .kind = K::Text, .length = 150}, &ChangeInput::remarks1},
      {{.name = "NOTICE3", .label = "강습권상호명", .kind = K::Text, .length = 150}, &ChangeInput::remarks3},
      {{.name = "ORG_ACCEPT_NO", .label = "원 접수번호", .kind = K::Code, .length = 5}, &ChangeInput::orgAcceptNo},
      {{.name = "AREA_CODE", .label = "지역코드", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0053")}, &ChangeInput::areaCode},
      {{.name = "AREA_NAME", .label = "지역명", .kind = K::Text, .length = 100}, &ChangeInput::areaName},
      {{.name = "AGE", .label = "나이", .kind = K::Code, .length = 3}, &ChangeInput::age},
      {{.name = "ORG_SEASON_TICKET_NO", .label = "원 시즌권번호", .kind = K::Code, .length = 10},
       &ChangeInput::orgSeasonTicketNo},
      {{.name = "SIGN_NOSIGN", .label = "기명/무기명", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0054")}, &ChangeInput::signNosign},
      {{.name = "BLOOD_ACCEPT_DATE", .label = "불출일자", .kind = K::Day, .statuses = data, .statusParam = kCodeParam,
        .notAfter = zelu::db::kBusinessDay}, &ChangeInput::storedHandOutDate},
      {{.name = "BLOOD_PRINT_YN", .label = "불출 유무", .kind = K::Code, .length = 1, .values = {"Y", "N"},
        .statuses = data, .statusParam = kCodeParam}, &ChangeInput::storedHandOutFlag},
      {{.name = "EQUIPMENT", .label = "장비", .kind = K::Code, .length = 1, .values = {"1", "2"}, .statuses = data,
        .statusParam = kCodeParam}, &ChangeInput::equipment},
      {{.name = "FAMILY_NAME", .label = "가족명", .kind = K::Text, .length = 100}, &ChangeInput::familyName},
      {{.name = "COMPANY_NAME", .label = "회사명", .kind = K::Text, .length = 60}, &ChangeInput::companyName},
      {{.name = "COMPANY_NO", .label = "사업자번호", .kind = K::Code, .length = 10}, &ChangeInput::companyNo},
      {{.name = "COMPANY_PERSON1", .label = "담당자1", .kind = K::Text, .length = 20}, &ChangeInput::companyPerson1},
      {{.name = "COMPANY_PERSON2", .label = "담당자2", .kind = K::Text, .length = 20}, &ChangeInput::companyPerson2},
      {{.name = "INTERNET_YN", .label = "인터넷", .kind = K::Code, .length = 1}, &ChangeInput::internetYn},
      // An internet cancellation marks the number with "_1".
      {{.name = "AFRESERVENO", .label = "인터넷 예약번호", .kind = K::Code, .length = 28}, &ChangeInput::internetNo},
      {{.name = "TAX_GUBUN", .label = "현금영수증 구분", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0072")}, &ChangeInput::taxGubun},
      {{.name = "TAX_PHONE", .label = "현금영수증 번호", .kind = K::Text, .length = 20}, &ChangeInput::taxPhone},
      {{.name = "TAX_COM_GUBUN", .label = "현금영수증 용도", .kind = K::Code, .length = 2, .statuses = data,
        .statusParam = kCodeParam, .master = ListedCode("K0073")}, &ChangeInput::taxComGubun},
  };
  stateMeanings(out);
  // What the clerk types or picks on the registration's modification screen.
  static const QHash<QString, const char*> typed = {
      {"APPLICANT_NAME", "edtAcceptName"}, {"ID_NO", "medIDNo"}, {"TEL_NO", "edtTelNo"}, {"EMAIL", "edtEmail"},
      {"ADDRESS1", "wlbAddress1"}, {"ADDRESS2", "edtAddress2"}, {"RATE_GUBUN", "edtRateGubun"},
      {"ISSUE_GUBUN", "edtPrintGubun"}, {"ACCEPT_GUBUN", "edtAcceptGubun"}, {"FREE_GUBUN", "edtGuestGubun11"},
      {"AREA_CODE", "edtAreaGubun"}, {"SIGN_NOSIGN", "edtSignGubun"}, {"EQUIPMENT", "rb_ski"},
      {"REMARKS", "meoRemarks"}, {"NOTICE2", "meoRemarks1"}, {"NOTICE3", "meoRemarks3"},
      {"FAMILY_NAME", "edt_FAMILY_NAME"}, {"COMPANY_NAME", "edt_CompanyName"},
      {"COMPANY_PERSON1", "edt_CompanyPerson1"}, {"COMPANY_PERSON2", "edt_CompanyPerson2"},
      {"TAX_PHONE", "edtTaxPhone"}, {"MEMBER_NO", "edtMemberNo"}, {"ZIP_CODE", "medZipCode"},
      {"COMPANY_NO", "edt_CompanyNo"}, {"TAX_GUBUN", "edtTaxGubun"}, {"TAX_COM_GUBUN", "edtTaxComGubun"}};
  for (auto& [rule, member] : out)
    if (const auto it = typed.constFind(rule.name); it != typed.constEnd())
      rule.field = QStringLiteral("KGI160 ") + QString::fromLatin1(it.value());
  return out;
  }();
  return fields;
}

// The hand-out: the reception's keys and notes and what the hand-out screen adds.
const QList<std::pair<ParamRule, Member>>& handOutFields() {
  static const QList<std::pair<ParamRule, Member>> fields = [] {
    QList<std::pair<ParamRule, Member>> out;
    for (const auto& field : changeFields())
      if (QStringList{"SEASON_YEAR", "ACCEPT_NO", "USE_YN", "SEASON_TICKET_NO", "RF_NUMBER", "REMARKS", "NOTICE2"}
              .contains(field.first.name)) {
        out.append(field);
        // The hand-out screen's own remark fields.
        if (!field.first.field.isEmpty())
          out.last().first.field = QStringLiteral("KGI162 ") + field.first.field.section(QLatin1Char(' '), 1);
      }
    out.append({{.name = "BLOOD_REMARKS", .label = "불출 비고", .kind = ParamKind::Text, .length = 150,
                 .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's note on the hand-out",
                 .field = "KGI162 meoBloodRemarks"},
                &ChangeInput::handOutRemarks});
    // The corrected date, when ticked (else empty: today): never after the business date.
    out.append({{.name = kCorrectedHandOutParam, .label = "불출일자", .kind = ParamKind::Day,
                 .notAfter = zelu::db::kBusinessDay},
                &ChangeInput::correctedHandOutDate});
    return out;
  }();
  return fields;
}

zelu::db::ProcContract contractOf(const QList<std::pair<ParamRule, Member>>& fields, const QString& needs) {
  zelu::db::ProcContract c;
  for (const auto& [rule, member] : fields) c.params.append(rule);
  c.needs = needs;
  return c;
}

// The reception's date as stored, by the call's keys: empty when it has none.
QString storedReceptionDay(DbConnection& db, const zelu::db::ProcParams& params) {
  SqlQuery q(db);
  q.run(OnTables(QStringLiteral("SELECT ACCEPT_DATE FROM {MASTER} WHERE SEASON_YEAR = :SEASON_YEAR "
                                "AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN"),
                 TablePair::Receptions),
        {{QStringLiteral("SEASON_YEAR"), params.value(QStringLiteral("SEASON_YEAR"))},
         {QStringLiteral("ACCEPT_NO"), PaddedAcceptNo(params.value(QStringLiteral("ACCEPT_NO")))},
         {QStringLiteral("USE_YN"), params.value(QStringLiteral("USE_YN"))}});
  return q.next() ? q.str(QStringLiteral("ACCEPT_DATE")) : QString();
}

// A ticket is never handed out before its reception: the hand-out day of parameter `param` not
// before the reception's stored date.
QString dayBeforeReception(DbConnection& db, const zelu::db::ProcParams& params, const QString& param) {
  const QString day = params.value(param).trimmed();
  if (day.isEmpty()) return {};
  const QString received = storedReceptionDay(db, params);
  if (received.isEmpty() || day >= received) return {};
  return QStringLiteral("불출일자(%1)이(가) 접수일자(%2)보다 앞섭니다.").arg(FormatDateText(day), FormatDateText(received));
}

// The corrected hand-out date not before the reception.
QString handOutBeforeReception(DbConnection& db, const zelu::db::ProcParams& params) {
  return dayBeforeReception(db, params, kCorrectedHandOutParam);
}

// The day before the reception's stored date: a hand-out day a check refuses.
QString dayBeforeStoredReception(DbConnection& db, const zelu::db::ProcParams& params) {
  const QDate received = QDate::fromString(storedReceptionDay(db, params), QStringLiteral("yyyyMMdd"));
  return received.addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

// A value code 10 takes from a lookup, and the rows it must name when it is not the stored one:
// the member (the member lookup reads both member tables) and the zip code (the zip list).
struct StoredPick {
  const char* name;
  const char* param;
  const char* label;
  QStringList exists;  // SELECT 1 ... WHERE <column> = :V, this program's constants
};
const QList<StoredPick>& storedPicks() {
  static const QList<StoredPick> picks = {
      {"member picked names a member", "MEMBER_NO", "회원번호",
       {QStringLiteral("SELECT 1 FROM BB010MS WHERE MEMBER_NO = :V"),
        QStringLiteral("SELECT 1 FROM BA020MS WHERE MEMBER_NO = :V")}},
      {"zip code picked names a row of the zip list", "ZIP_CODE", "우편번호",
       {QStringLiteral("SELECT 1 FROM ZX035MS WHERE ZIP_CODE = :V")}}};
  return picks;
}

// Why the pick's value may not be stored: not empty, not the reception's stored one, and no row
// names it. "" when it may.
QString pickRefusal(DbConnection& db, const StoredPick& pick, const zelu::db::ProcParams& params) {
  const QString param = QString::fromLatin1(pick.param);
  const QString value = params.value(param).trimmed();
  if (value.isEmpty()) return {};
  // The reception's stored value, in the table pair of either kind of reception it may be; none
  // stored in the state named: the writer's own state check says why.
  bool found = false;
  for (const TablePair pair : {TablePair::Receptions, TablePair::StaffTickets}) {
    SqlQuery stored(db);
    stored.run(OnTables(QStringLiteral("SELECT %1 FROM {MASTER} WHERE SEASON_YEAR = :SEASON_YEAR "
                                       "AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN").arg(param), pair),
               {{QStringLiteral("SEASON_YEAR"), params.value(QStringLiteral("SEASON_YEAR"))},
                {QStringLiteral("ACCEPT_NO"), PaddedAcceptNo(params.value(QStringLiteral("ACCEPT_NO")))},
                {QStringLiteral("USE_YN"), params.value(QStringLiteral("USE_YN"))}});
    if (!stored.next()) continue;
    if (stored.str(param).trimmed() == value) return {};
    found = true;
  }
  if (!found) return {};
  return LookupPickRefusal(db, param, value);
}

const zelu::db::ProcContract kRecordHandOutContract = [] {
  zelu::db::ProcContract c =
      contractOf(handOutFields(), "the reception shown whole, in a state a hand-out accepts and unchanged since "
                                  "it was read in the columns it writes");
  c.checks.append({.name = "hand-out not before its reception",
                   .badClass = zelu::db::badclass::kStoredOrder,
                   .refusal = handOutBeforeReception,
                   .breaking = [](DbConnection& db, zelu::db::ProcParams& params) {
                     params.setValue(kCorrectedHandOutParam, dayBeforeStoredReception(db, params));
                   }});
  return c;
}();

const zelu::db::ProcContract kRunChangeCodeContract = [] {
  zelu::db::ProcContract c = contractOf(
      changeFields(), "a change code of the screen's rules; the reception shown whole, in a state its code accepts "
                      "and unchanged since it was read in the columns the code writes; a cancellation's day an "
                      "open sale day");
  c.params.prepend({.name = kCodeParam, .label = "등록수정 항목", .kind = ParamKind::Code, .length = 2,
                    .meaning = zelu::db::Meaning::Code, .why = "the change the clerk picked; one of no code's rules is refused"});
  // Code 10 stores the member and zip code the clerk picked: one other than the stored names a
  // member, a row of the zip list.
  for (const StoredPick& pick : storedPicks())
    c.checks.append({.name = pick.name,
                     .badClass = zelu::db::badclass::kNoMasterRow,
                     .refusal = [pick](DbConnection& db, const zelu::db::ProcParams& params) {
                       if (params.value(kCodeParam) != kReceptionData) return QString();
                       return pickRefusal(db, pick, params);
                     },
                     .breaking = [pick](DbConnection&, zelu::db::ProcParams& params) {
                       params.setValue(kCodeParam, kReceptionData);
                       params.setValue(QString::fromLatin1(pick.param), QStringLiteral("9999999"));
                     }});
  // Code 10 stores the hand-out day it is given: never before the reception.
  c.checks.append({.name = "hand-out stored by code 10 not before its reception",
                   .badClass = zelu::db::badclass::kStoredOrder,
                   .refusal = [](DbConnection& db, const zelu::db::ProcParams& params) {
                     if (params.value(kCodeParam) != kReceptionData) return QString();
                     return dayBeforeReception(db, params, QStringLiteral("BLOOD_ACCEPT_DATE"));
                   },
                   .breaking = [](DbConnection& db, zelu::db::ProcParams& params) {
                     params.setValue(kCodeParam, kReceptionData);
                     params.setValue(QStringLiteral("BLOOD_ACCEPT_DATE"), dayBeforeStoredReception(db, params));
                   }});
  return c;
}();

// The input's fields of `fields` under their names, and the input from them.
zelu::db::ProcParams paramsOf(const QList<std::pair<ParamRule, Member>>& fields, const ChangeInput& in) {
  zelu::db::ProcParams params;
  for (const auto& [rule, member] : fields)
    std::visit([&](auto m) {
      if constexpr (std::is_same_v<decltype(m), QString ChangeInput::*>)
        params.setValue(rule.name, in.*m);
      else
        params.setValue(rule.name, QString::number(in.*m));
    }, member);
  return params;
}

ChangeInput inputOf(DbConnection& db, const QList<std::pair<ParamRule, Member>>& fields,
                    const zelu::db::ProcParams& params) {
  ChangeInput in;
  for (const auto& [rule, member] : fields)
    std::visit([&](auto m) {
      if constexpr (std::is_same_v<decltype(m), QString ChangeInput::*>)
        in.*m = params.value(rule.name);
      else
        in.*m = params.value(rule.name).trimmed().toLongLong();
    }, member);
  in.shown = ReadShown(db, TablePair::Receptions, in);
  // No parameter carries the photo: the reception keeps the one stored (the change checks under
  // its lock that it is still the one read).
  in.photoJpeg = in.shown.master.value(QStringLiteral("PICTURE")).toByteArray();
  return in;
}

}  // namespace

namespace {
// The hand-out's values by name; the corrected date only when ticked.
zelu::db::ProcParams handOutParams(const ChangeInput& in) {
  zelu::db::ProcParams params = paramsOf(handOutFields(), in);
  if (!in.useCorrectedHandOutDate) params.setValue(kCorrectedHandOutParam, QString());
  return params;
}
}  // namespace

QString HandOutDateRefusal(DbConnection& db, const ChangeInput& in) {
  if (!in.useCorrectedHandOutDate) return {};  // today
  const zelu::db::ProcParams params = handOutParams(in);
  if (const QString refusal = zelu::db::RuleRefusal(db, kRecordHandOutContract, kCorrectedHandOutParam, params);
      !refusal.isEmpty())
    return refusal;
  return handOutBeforeReception(db, params);
}

ChangeOutcome RecordHandOut(DbConnection& db, const ChangeInput& in) {
  if (const QString why = zelu::db::ContractRefusal(db, kRecordHandOutContract, handOutParams(in)); !why.isEmpty())
    return refused(why);
  if (in.acceptNo.trimmed().isEmpty()) return failed(kMsgNoReception);
  if (!ShownWhole(in)) return failed(kMsgNotShown);
  const TablePair tables = TablePair::Receptions;
  zelu::db::LockInOrder(db, receptionstate::Locks(in.seasonYear, in.acceptNo, tables));
  if (const QString refusal = handOutRefusal(db, tables, in); !refusal.isEmpty()) return refused(refusal);
  // The ticket handed out is the one shown: a ticket or card other than the stored row's is
  // another reception's, or one changed since it was read.
  if (const QString why = FactRefusal(ReadStoredFacts(db, tables, in), in, FactScope::Card); !why.isEmpty())
    return failed(why);
  ChangeOutcome outcome;
  outcome.handOutDate = in.useCorrectedHandOutDate ? in.correctedHandOutDate : GetTodayText();
  // Today, or the corrected date when ticked (its range held by the contract): only a calendar
  // day is stored as the hand-out.
  if (const QString problem = zelu::fieldcheck::DateProblem(QStringLiteral("불출일자"), outcome.handOutDate, true);
      !problem.isEmpty())
    return refused(problem + QLatin1Char('.'));
  try {
    writeShownRow(db, tables, in,
                  {{QStringLiteral("REMARKS"), in.remarks},
                   {QStringLiteral("NOTICE2"), in.remarks1},
                   {QStringLiteral("BLOOD_ACCEPT_DATE"), outcome.handOutDate},
                   {QStringLiteral("BLOOD_REMARKS"), in.handOutRemarks},
                   {QStringLiteral("BLOOD_PRINT_YN"), kHandedOut}},
                  outcome);
  } catch (const zelu::db::ProcRefusal& e) {
    return failed(e.message());
  }
  return outcome;
}

ChangeOutcome RunChangeCode(DbConnection& db, const ChangeRules& rules, const QString& code, const ChangeInput& in,
                            const MainTicketLink& link) {
  DbTransaction tx(db);
  // The reception first, as every writer of its rows takes it: its lines, cards and links after;
  // what the contract reads of it (its date) is read under the lock too.
  zelu::db::LockInOrder(db, receptionstate::Locks(in.seasonYear, in.acceptNo, rules.tables));
  zelu::db::ProcParams params = paramsOf(changeFields(), in);
  params.setValue(kCodeParam, code);
  // A data change holds the picks to their rows where its screen's rules store them: a field
  // another screen's rules store is neither stored nor held here.
  if (code == kReceptionData)
    for (const char* pick : {"MEMBER_NO", "ZIP_CODE", "TAX_GUBUN", "TAX_COM_GUBUN"}) {
      const QString name = QString::fromLatin1(pick);
      if (!rules.dataColumns.contains(name) && !rules.dataLineColumns.contains(name)) params.setValue(name, QString());
    }
  if (const QString why = zelu::db::ContractRefusal(db, kRunChangeCodeContract, params); !why.isEmpty())
    return refused(why);
  ChangeOutcome outcome = ApplyChangeCode(db, rules, code, in);
  if (!outcome.done()) return outcome;  // the guard rolls back
  if (rules.mainTicketLink) {
    try {
      outcome.linkStep = UpdateMainTicketLink(db, in.chasu, in.seasonTicketNo, link);
    } catch (const zelu::db::ProcRefusal& e) {
      return failed(e.message());  // the guard rolls the change back with it
    }
  }
  tx.commit();
  return outcome;
}

void RegisterChangeCodeWriter() {
  const auto receptionLocks = [](const zelu::db::ProcParams& params) {
    return receptionstate::Locks(params.value(QStringLiteral("SEASON_YEAR")), params.value(QStringLiteral("ACCEPT_NO")));
  };
  zelu::db::WriterRegistry::add(QStringLiteral("changecode::RunChangeCode"), kRunChangeCodeContract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  const ChangeOutcome outcome = RunChangeCode(
                                      db, params.value(kCodeParam),
                                      inputOf(db, changeFields(), params), {});
                                  if (!outcome.done()) throw zelu::db::ProcRefusal(outcome.message);
                                },
                                receptionLocks);
  zelu::db::WriterRegistry::add(QStringLiteral("changecode::RecordHandOut"), kRecordHandOutContract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  ChangeInput in = inputOf(db, handOutFields(), params);
                                  in.useCorrectedHandOutDate = !in.correctedHandOutDate.trimmed().isEmpty();
                                  const ChangeOutcome outcome = RecordHandOut(db, in);
                                  if (!outcome.done()) throw zelu::db::ProcRefusal(outcome.message);
                                },
                                receptionLocks);
}

zelu::db::MasterRow ListedCode(const char* head) {
  return {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = QString::fromLatin1(head)};
}

std::optional<QString> ListedCodeName(DbConnection& db, const char* head, const QString& code) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
        {{QStringLiteral("HEAD"), QString::fromLatin1(head)}, {QStringLiteral("DETAIL"), code}});
  if (!q.next()) return std::nullopt;
  return q.str(QStringLiteral("DETAIL_NAME"));
}

QString MemberName(DbConnection& db, const QString& memberNo) {
  if (memberNo.trimmed().isEmpty()) return {};
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = :MEMBER_NO"),
        {{QStringLiteral("MEMBER_NO"), memberNo.trimmed()}});
  return q.next() ? q.str(QStringLiteral("MEMBER_NAME")) : QString();
}

QString LookupPickRefusal(DbConnection& db, const QString& param, const QString& value) {
  for (const StoredPick& pick : storedPicks()) {
    if (param != QLatin1String(pick.param)) continue;
    if (value.trimmed().isEmpty()) return {};
    for (const QString& sql : pick.exists) {
      SqlQuery q(db);
      q.run(sql, {{QStringLiteral("V"), value.trimmed()}});
      if (q.next()) return {};
    }
    return QStringLiteral("%1(%2)에 해당하는 자료가 없습니다.").arg(QString::fromUtf8(pick.label), value.trimmed());
  }
  return {};
}

}  // namespace changecode

void RegisterSeasonReceptionWriters() { changecode::RegisterChangeCodeWriter(); }
