#include "seasonticket/desk/earlierledger/kgi010_procs.h"

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/deskcontracts.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/numbering.h"
#include "shell/closedday.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ParamRule;
using zelu::db::ProcContract;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

QVariantMap auditValues(const ProcParams& p) {
  return {{QStringLiteral("EMP_NO"), p.value(QStringLiteral("AU_EMP_NO"))},
          {QStringLiteral("IP"), p.value(QStringLiteral("AU_IP"))},
          {QStringLiteral("NOW"), zelu::AppClock::now()}};
}

qint64 amount(const ProcParams& p, const char* name) { return p.value(QString::fromLatin1(name)).trimmed().toLongLong(); }

// A parameter whose class its rules do not say, with why it is that class.
ParamRule stated(ParamRule rule, Meaning meaning, const char* why) {
  rule.meaning = meaning;
  rule.why = QString::fromLatin1(why);
  return rule;
}

const ParamRule kDepositSeason = stated(deskcontract::kSeasonYear, Meaning::Key, "the earlier ledger's season of the deposit");

}  // namespace

namespace {
// A deposit's three parts. On a new deposit each is money received, never below 0; a correction
// may set one below 0, as long as the deposit still holds what its receptions spent (checked
// by the procedure).
QList<ParamRule> DepositParts() {
  QList<ParamRule> parts;
  for (const auto& [name, label] : {std::pair{"AIPGUM_AMT", "현금입금"}, {"AIPGUM_AMT_BANK", "예금입금"},
                                    {"AIPGUM_AMT_CARD", "카드입금"}}) {
    parts.append({.name = name, .label = label, .kind = ParamKind::Amount, .statuses = {"2"}, .meaning = Meaning::Amount,
                  .why = "money the clerk received: not negative by rule"});
    parts.append({.name = name, .label = label, .kind = ParamKind::Amount, .negative = true,
                  .accepts = "negative: a correction may net a part below 0 while the deposit covers its receptions",
                  .statuses = {"1"}, .meaning = Meaning::Amount,
                  .why = "the clerk's corrected part: lowered by no more than the deposit holds, under its lock"});
  }
  return parts;
}

// The season the desk's deposit screen picks in its spin box: a year from 1000 to 3000.
QString DepositSeasonRefusal(const QString& seasonYear) {
  const QString year = seasonYear.trimmed();
  bool number = year.size() == 4;
  for (QChar c : year) number = number && c.isDigit();
  if (number && year.toInt() >= 1000 && year.toInt() <= 3000) return {};
  return QStringLiteral("시즌년도을(를) 정확히 입력하십시오 (1000 ~ 3000).");
}

ProcContract DepositRowContract() {
  ProcContract c{{stated(deskcontract::kSeasonYear, Meaning::Code,
                         "the season the clerk picks for the deposit, a year from 1000 to 3000; a new deposit is "
                         "numbered within it, a correction names its deposit by it and ASEQ_NO"),
                  {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Code, .length = 10, .required = true,
                   .statuses = {"1"}, .meaning = Meaning::Key,
                   .why = "the deposit the clerk corrects (a new one is numbered by the writer); none stored is refused"},
                  {.name = "AIPGUM_DATE", .label = seasonpos::kConfirmDayLabel, .kind = ParamKind::PostingDay,
                   .required = true},
                  // A desk entry carries "110" (sent empty); a correction keeps the row's code.
                  {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .values = {"110"}, .statuses = {"2"}},
                  {.name = "AIPGUM_NAME", .label = "입금자명", .kind = ParamKind::Text, .length = 30, .required = true,
                   .meaning = Meaning::FreeText, .why = "the payer's name the clerk types"},
                  {.name = "AIPGUM_NAME_ENG", .label = "영문이름", .kind = ParamKind::Text, .length = 100,
                   .meaning = Meaning::FreeText,
                   .why = "held hidden by the panel: a new deposit is stored with none, a correction keeps the "
                          "stored one, whatever is sent"},
                  {.name = "AREFERENCE", .label = "참고사항", .kind = ParamKind::Text, .length = 200,
                   .meaning = Meaning::FreeText, .why = "the clerk's remark"},
                  deskcontract::kEditStatus, zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
                 "a correction (\"1\"): the deposit of the key, unchanged since it was read, on an open day; its "
                 "parts lowered by no more than it still holds"};
  c.params.append(DepositParts());
  c.checks.append({.name = "a season of the spin box",
                    .badClass = zelu::db::badclass::kWrongDigits,
                    .refusal = [](DbConnection&, const ProcParams& p) {
                      return DepositSeasonRefusal(p.value(QStringLiteral("ASEASON_YEAR")));
                    },
                    .breaking = [](DbConnection&, ProcParams& p) { p.setValue(QStringLiteral("ASEASON_YEAR"), "0999"); }});
  return c;
}
}  // namespace

QString FollowCardTransferCorrection(DbConnection& db, const QString& seasonYear, const QString& seqNo,
                                    const QString& newDate, qint64 newCardAmt) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT PAY_CODE, IPGUM_DATE, COALESCE(IPGUM_AMT_CARD, 0) AS CARD, BILL_NO FROM KG010MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear.trimmed()}, {QStringLiteral("SEQ_NO"), seqNo.trimmed()}});
  if (!q.next() || q.str(QStringLiteral("PAY_CODE")).trimmed() != QLatin1String("20")) return {};
  const QString date = q.str(QStringLiteral("IPGUM_DATE")), billNo = q.str(QStringLiteral("BILL_NO")).trimmed();
  const qint64 card = q.int64(QStringLiteral("CARD"));
  q.close();
  // The card row is keyed by its sale day and numbered within it: it cannot move to another day.
  if (newDate.trimmed() != date.trimmed()) return QStringLiteral("카드대체 입금은 입금일자를 수정할 수 없습니다.");
  if (newCardAmt == card) return {};
  if (newCardAmt <= 0) return QStringLiteral("카드대체 입금의 카드입금은 0보다 커야 합니다. 돌려줄 금액은 입금취소로 처리하십시오.");
  const QVariantMap key{{QStringLiteral("SALE_DATE"), date}, {QStringLiteral("BILL_NO"), billNo},
                        {QStringLiteral("AMT"), newCardAmt}};
  const QString where = QStringLiteral("SALE_DATE = :SALE_DATE AND UPJANG_CODE = '9999' AND POS_NO = '03' "
                                       "AND BILL_NO = :BILL_NO AND SALE_YN = 'Y'");
  // A card row the reconciliation matched keeps the amount it was matched with.
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KA040MS WHERE ") + where, key);
  q.next();
  if (q.int64(QStringLiteral("CNT")) > 0)
    return QStringLiteral("카드 대사가 끝난 카드대체 입금은 카드입금을 수정할 수 없습니다.");
  q.close();
  q.run(QStringLiteral("UPDATE IA030MS SET SALE_AMT = :AMT WHERE ") + where, key);
  if (billNo.isEmpty() || q.numRowsAffected() != 1)
    return QStringLiteral("카드대체 입금의 카드 매출을 찾을 수 없어 카드입금을 수정할 수 없습니다.");
  return {};
}

void PR_KGI010_01(DbConnection& db, ProcParams& params) {
  QVariantMap v = auditValues(params);
  v.insert(QStringLiteral("SEASON_YEAR"), params.value(QStringLiteral("ASEASON_YEAR")));
  v.insert(QStringLiteral("IPGUM_DATE"), params.value(QStringLiteral("AIPGUM_DATE")));
  v.insert(QStringLiteral("IPGUM_NAME"), params.value(QStringLiteral("AIPGUM_NAME")));
  // The Latin name is a web deposit's (PR_KGI010_90): the desk's panel holds it hidden, so a
  // new deposit has none and a correction keeps the stored one, whatever is sent.
  v.insert(QStringLiteral("IPGUM_NAME_ENG"), QVariant(QMetaType(QMetaType::QString)));
  v.insert(QStringLiteral("IPGUM_AMT"), amount(params, "AIPGUM_AMT"));
  v.insert(QStringLiteral("IPGUM_AMT_BANK"), amount(params, "AIPGUM_AMT_BANK"));
  v.insert(QStringLiteral("IPGUM_AMT_CARD"), amount(params, "AIPGUM_AMT_CARD"));
  v.insert(QStringLiteral("REFERENCE"), params.value(QStringLiteral("AREFERENCE")));
  SqlQuery q(db);
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  // Money the desk takes lands on an open sale day: the date a deposit gets, and for a
  // correction the date it had, as the office's deposits are kept.
  if (status == QLatin1String("1")) {
    // Only while the deposit still holds what the caller read of it.
    zelu::db::RequireUnchangedSinceRead(db, params, QStringLiteral("KG010MS"),
                                        {{QStringLiteral("SEASON_YEAR"), v.value(QStringLiteral("SEASON_YEAR"))},
                                         {QStringLiteral("SEQ_NO"), params.value(QStringLiteral("ASEQ_NO"))}},
                                        {QStringLiteral("IPGUM_DATE"), QStringLiteral("IPGUM_NAME"),
                                         QStringLiteral("IPGUM_NAME_ENG"), QStringLiteral("IPGUM_AMT"),
                                         QStringLiteral("IPGUM_AMT_BANK"), QStringLiteral("IPGUM_AMT_CARD"),
                                         QStringLiteral("REFERENCE")});
    q.run(QStringLiteral("SELECT IPGUM_DATE FROM KG010MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO"),
          {{QStringLiteral("SEASON_YEAR"), v.value(QStringLiteral("SEASON_YEAR"))},
           {QStringLiteral("SEQ_NO"), params.value(QStringLiteral("ASEQ_NO"))}});
    const QString had = q.next() ? q.str(0) : QString();
    q.close();
    RequireOpenDays(db, {had});
  }
  if (status == QLatin1String("1") || status == QLatin1String("2"))
    RequirePostingDay(db, seasonpos::kConfirmDayLabel, v.value(QStringLiteral("IPGUM_DATE")).toString());
  if (status == QLatin1String("2")) {
    const QString payCode = params.value(QStringLiteral("APAY_CODE")).trimmed();
    v.insert(QStringLiteral("PAY_CODE"), payCode.isEmpty() ? QStringLiteral("110") : payCode);
    v.insert(QStringLiteral("SEQ_NO"), QString::number(NextDepositNo(db, params.value(QStringLiteral("ASEASON_YEAR")))));
    q.run(QStringLiteral(R"(
      INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_NAME_ENG, PAY_CODE, IPGUM_AMT,
        IPGUM_AMT_BANK, IPGUM_AMT_CARD, CANCEL_AMT, REFERENCE, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
      VALUES (:SEASON_YEAR, :SEQ_NO, :IPGUM_DATE, :IPGUM_NAME, :IPGUM_NAME_ENG, :PAY_CODE, :IPGUM_AMT,
        :IPGUM_AMT_BANK, :IPGUM_AMT_CARD, 0, :REFERENCE, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
          v);
    params.setValue(QStringLiteral("ASEQ_NO"), v.value(QStringLiteral("SEQ_NO")).toString());  // for the caller
  } else if (status == QLatin1String("1")) {
    v.insert(QStringLiteral("SEQ_NO"), params.value(QStringLiteral("ASEQ_NO")));
    // A correction may lower the amounts only by what the deposit still holds: money its
    // receptions spent or its cancels gave back stays accounted for.
    const QString seasonYear = v.value(QStringLiteral("SEASON_YEAR")).toString(), seqNo = v.value(QStringLiteral("SEQ_NO")).toString();
    const std::optional<qint64> before = LockedDepositBalance(db, seasonYear, seqNo);
    // Checked before the write: a caller that reads no AERROR_MSG commits what it was given.
    if (before) {
      q.run(QStringLiteral("SELECT COALESCE(IPGUM_AMT, 0) + COALESCE(IPGUM_AMT_BANK, 0) + COALESCE(IPGUM_AMT_CARD, 0) AS PARTS "
                           "FROM KG010MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO"),
            {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("SEQ_NO"), seqNo}});
      const qint64 stored = q.next() ? q.int64(QStringLiteral("PARTS")) : 0;
      q.close();
      const qint64 after = *before - stored + v.value(QStringLiteral("IPGUM_AMT")).toLongLong() +
                           v.value(QStringLiteral("IPGUM_AMT_BANK")).toLongLong() +
                           v.value(QStringLiteral("IPGUM_AMT_CARD")).toLongLong();
      if (after < 0 && after < *before) {
        params.setValue(QStringLiteral("AERROR_MSG"),
                        QStringLiteral("입금액은 남은 잔액(%1)보다 더 줄일 수 없습니다.").arg(WonText(qMax<qint64>(*before, 0))));
        return;
      }
    }
    if (const QString card = FollowCardTransferCorrection(db, seasonYear, seqNo, v.value(QStringLiteral("IPGUM_DATE")).toString(),
                                                          v.value(QStringLiteral("IPGUM_AMT_CARD")).toLongLong());
        !card.isEmpty()) {
      params.setValue(QStringLiteral("AERROR_MSG"), card);
      return;
    }
    q.run(QStringLiteral(R"(
      UPDATE KG010MS SET IPGUM_DATE = :IPGUM_DATE, IPGUM_NAME = :IPGUM_NAME,
        IPGUM_AMT = :IPGUM_AMT, IPGUM_AMT_BANK = :IPGUM_AMT_BANK, IPGUM_AMT_CARD = :IPGUM_AMT_CARD,
        REFERENCE = :REFERENCE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
      WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO)"),
          v);
    zelu::db::RequireRowsAffected(q);
  } else {
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}

namespace {
// The card row a card-transfer deposit leaves on business place "9999", POS "03": a sale
// approved on a stand-alone terminal, as the processing popup sends it.
const ProcContract kKGH010_01{
    {{.name = "ASALE_DATE", .label = seasonpos::kSaleDayLabel, .kind = ParamKind::PostingDay, .required = true},
     {.name = "ASALE_YN", .label = "판매구분", .kind = ParamKind::Code, .required = true, .values = {"Y"}},
     {.name = "AAGREE_YN", .label = "승인구분", .kind = ParamKind::Code, .required = true, .values = {"Y"}},
     {.name = "ASALE_AMT", .label = "카드대체 금액", .kind = ParamKind::Amount, .required = true, .meaning = Meaning::Amount,
      .why = "the card part the clerk typed: not negative by rule"},
     {.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Text, .length = 16, .required = true,
      .meaning = Meaning::Code, .why = "the card's number as keyed from the card: no master holds cards"},
     {.name = "AVALID_THRU", .label = "유효기간", .kind = ParamKind::Code, .length = 4, .required = true,
      .meaning = Meaning::Code, .why = "the card's expiry as keyed from the card"},
     {.name = "AHALBU_MONTH", .label = "할부기간", .kind = ParamKind::Count, .meaning = Meaning::Amount,
      .why = "the instalment months the clerk keys: two digits, beyond 99 refused by the writer"},
     {.name = "AAGREE_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 20, .required = true,
      .meaning = Meaning::Code, .why = "the approval number the stand-alone terminal printed, keyed by the clerk"},
     // Approved on the terminal before it is recorded.
     {.name = "AAGREE_DATE", .label = "승인일자", .kind = ParamKind::Day, .required = true, .notAfter = zelu::db::kBusinessDay},
     // A card company of the common codes: the reconciliation matches the row by it.
     {.name = "ACARD_COMPANY_CODE", .label = "카드회사", .kind = ParamKind::Code, .length = 10, .required = true,
      .master = {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = "Z0021"}},
     // Read by the writer from the card company's code; a name sent must be that one.
     {.name = "ACARD_COMPANY_NAME", .label = "카드회사명", .kind = ParamKind::Text, .length = 100,
      .fact = {.table = "ZX010MS", .column = "DETAIL_NAME", .keys = {{"ACARD_COMPANY_CODE", "DETAIL"}}, .condition = "HEAD = 'Z0021'"}},
     {.name = "ANORMAL_AGREE_YN", .label = "정상승인여부", .kind = ParamKind::Code, .required = true, .values = {"N"}},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the bill number is the day's next on \"9999\"/\"03\", taken under the numbering lock"};
}  // namespace

QString CardCompanyRefusal(DbConnection& db, const QString& code) {
  ProcParams params;
  params.setValue(QStringLiteral("ACARD_COMPANY_CODE"), code);
  return zelu::db::RuleRefusal(db, kKGH010_01, QStringLiteral("ACARD_COMPANY_CODE"), params);
}

void PR_KGH010_01(DbConnection& db, ProcParams& params) {
  const QString saleDate = params.value(QStringLiteral("ASALE_DATE"));
  // A card row the daily closing counts: never on a closed day.
  RequirePostingDay(db, seasonpos::kSaleDayLabel, saleDate);
  // Instalments are two digits on the card panel, an INTEGER column on both backends.
  if (amount(params, "AHALBU_MONTH") > 99)
    throw zelu::db::ProcRefusal(QStringLiteral("할부기간이(가) 99개월을 넘습니다."));
  QVariantMap v = auditValues(params);
  v.insert(QStringLiteral("SALE_DATE"), saleDate);
  db.dialect().lockForNumbering(db, QStringLiteral("IA030MS"));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_NO FROM IA030MS "
                       "WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = '9999' AND POS_NO = '03'")
            .arg(db.dialect().castToInteger(QStringLiteral("BILL_NO"))),
        v);
  q.next();
  const QString billNo = seasonticket::PadLeft(QString::number(q.int64(QStringLiteral("NEXT_NO"))), 5);
  v.insert(QStringLiteral("BILL_NO"), billNo);
  v.insert(QStringLiteral("SALE_YN"), params.value(QStringLiteral("ASALE_YN")));
  v.insert(QStringLiteral("AGREE_YN"), params.value(QStringLiteral("AAGREE_YN")));
  v.insert(QStringLiteral("SALE_AMT"), amount(params, "ASALE_AMT"));
  v.insert(QStringLiteral("CARD_NO"), params.value(QStringLiteral("ACARD_NO")));
  v.insert(QStringLiteral("VALID_THRU"), params.value(QStringLiteral("AVALID_THRU")));
  v.insert(QStringLiteral("HALBU_MONTH"), amount(params, "AHALBU_MONTH"));
  v.insert(QStringLiteral("AGREE_NO"), params.value(QStringLiteral("AAGREE_NO")));
  // Taken at the desk today, whatever day is sent.
  v.insert(QStringLiteral("AGREE_DATE"), zelu::AppClock::now().date().toString(QStringLiteral("yyyyMMdd")));
  v.insert(QStringLiteral("CARD_COMPANY_CODE"), params.value(QStringLiteral("ACARD_COMPANY_CODE")));
  // The company's name as the common codes hold it: the reconciliation's lists show it.
  q.run(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0021' AND DETAIL = :CODE"),
        {{QStringLiteral("CODE"), params.value(QStringLiteral("ACARD_COMPANY_CODE"))}});
  v.insert(QStringLiteral("CARD_COMPANY_NAME"), q.next() ? q.str(0) : QString());
  q.close();
  v.insert(QStringLiteral("NORMAL_AGREE_YN"), params.value(QStringLiteral("ANORMAL_AGREE_YN")));
  q.run(QStringLiteral(R"(
    INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT,
      CARD_NO, VALID_THRU, HALBU_MONTH, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, NORMAL_AGREE_YN,
      U_EMP_NO, U_DATE, U_IP)
    VALUES (:SALE_DATE, '9999', '03', :BILL_NO, 1, :SALE_YN, 1, :AGREE_YN, :SALE_AMT,
      FN_ZA010MS_03(:CARD_NO), :VALID_THRU, :HALBU_MONTH, :AGREE_NO, :AGREE_DATE, :CARD_COMPANY_CODE,
      :CARD_COMPANY_NAME, :NORMAL_AGREE_YN, :EMP_NO, :NOW, :IP))"),
        v);
  params.setValue(QStringLiteral("ABILL_NO"), billNo);
}

namespace {
// One part of a processing: money received, in the column of its pay method.
const ProcContract kKGH010_02{
    {kDepositSeason,
     {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Key,
      .why = "numbered by the writer under its lock (the season's largest + 1); a number sent is ignored"},
     {.name = "AIPGUM_DATE", .label = seasonpos::kConfirmDayLabel, .kind = ParamKind::PostingDay, .required = true},
     {.name = "AIPGUM_NAME", .label = "입금자명", .kind = ParamKind::Text, .length = 30, .required = true,
      .meaning = Meaning::FreeText, .why = "the payer's name as the deposit panel holds it (typed for a total not saved)"},
     {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Key,
      .why = "a card-transfer part's card row (PR_KGH010_01's number): a stored row of the day and the part's amount "
             "that no other part names, else refused; a cash or bank part is stored with none, whatever is sent"},
     {.name = "AREFERENCE", .label = "참고사항", .kind = ParamKind::Text, .length = 200, .meaning = Meaning::FreeText,
      .why = "the clerk's remark"},
     {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .required = true, .values = {"10", "15", "20"}},
     {.name = "AIPGUM_AMT", .label = "입금액", .kind = ParamKind::Amount, .required = true, .meaning = Meaning::Amount,
      .why = "the part the clerk typed: not negative, and within the split deposit's cash under its lock"},
     // The saved deposit whose cash the processing splits; empty for a total typed and not saved.
     {.name = "AORG_SEQ_NO", .label = "입금처리 순번", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Key,
      .why = "the saved deposit the clerk processes; none stored is refused"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the deposit number is the season's next, drawn under the numbering lock; the deposit split (AORG_SEQ_NO) exists, is no part "
    "itself, and the part stays within its cash not yet split and its balance, read under its lock; the part's amount "
    "passes out of the deposit's cash"};
}  // namespace

QString DepositProcessingRefusal(DbConnection& db, const QString& seasonYear, const QString& orgSeqNo, qint64 amount) {
  if (orgSeqNo.trimmed().isEmpty()) return {};
  // The deposit's lock first: two desks processing it queue, and the second finds it split.
  const std::optional<qint64> balance = LockedDepositBalance(db, seasonYear, orgSeqNo);
  if (!balance) return QStringLiteral("입금 내역이 없습니다.");
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT COALESCE(D.IPGUM_AMT, 0) AS CASH, COALESCE(D.ORG_SEQ_NO, '') AS ORG_SEQ_NO,
      (SELECT CAST(COALESCE(SUM(COALESCE(P.IPGUM_AMT, 0) + COALESCE(P.IPGUM_AMT_BANK, 0) + COALESCE(P.IPGUM_AMT_CARD, 0)), 0)
              AS BIGINT)
         FROM KG010MS P WHERE P.SEASON_YEAR = D.SEASON_YEAR AND P.ORG_SEQ_NO = D.SEQ_NO) AS SPLIT
      FROM KG010MS D WHERE D.SEASON_YEAR = :SEASON_YEAR AND D.SEQ_NO = :SEQ_NO)"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear.trimmed()}, {QStringLiteral("SEQ_NO"), orgSeqNo.trimmed()}});
  q.next();
  if (!q.str(QStringLiteral("ORG_SEQ_NO")).trimmed().isEmpty())
    return QStringLiteral("입금처리로 나뉜 입금은 다시 입금처리할 수 없습니다.");
  // The cash not yet split (each part takes its amount out of the deposit), and never money its
  // receptions spent or its cancels gave back.
  const qint64 cash = q.int64(QStringLiteral("CASH")), split = q.int64(QStringLiteral("SPLIT"));
  if (amount <= cash && amount <= *balance) return {};
  if (split != 0) return QStringLiteral("이미 입금처리된 입금입니다. 다시 조회하십시오.");
  if (amount > cash) return QStringLiteral("입금처리 금액이 현금 입금액(%1)보다 클 수 없습니다.").arg(WonText(cash));
  return QStringLiteral("입금처리 금액이 입금 잔액(%1)보다 클 수 없습니다.").arg(WonText(qMax<qint64>(*balance, 0)));
}

QString CardTransferPartRefusal(DbConnection& db, const QString& date, const QString& billNo, qint64 amount) {
  const QVariantMap key{{QStringLiteral("SALE_DATE"), date.trimmed()}, {QStringLiteral("BILL_NO"), billNo.trimmed()}};
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(SALE_AMT, 0) AS AMT FROM IA030MS WHERE SALE_DATE = :SALE_DATE AND "
                       "UPJANG_CODE = '9999' AND POS_NO = '03' AND BILL_NO = :BILL_NO AND SALE_YN = 'Y'"),
        key);
  if (billNo.trimmed().isEmpty() || !q.next())
    return QStringLiteral("카드대체 입금의 카드 매출이 없습니다.  영수증번호:") + billNo.trimmed();
  if (const qint64 card = q.int64(QStringLiteral("AMT")); card != amount)
    return QStringLiteral("카드대체 입금액(%1)이 카드 매출(%2)과 다릅니다.").arg(WonText(amount), WonText(card));
  q.close();
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG010MS WHERE PAY_CODE = '20' AND IPGUM_DATE = :SALE_DATE "
                       "AND BILL_NO = :BILL_NO"),
        key);
  q.next();
  if (q.int64(QStringLiteral("CNT")) > 0)
    return QStringLiteral("다른 카드대체 입금의 카드 매출입니다.  영수증번호:") + billNo.trimmed();
  return {};
}

void PR_KGH010_02(DbConnection& db, ProcParams& params) {
  const QString payCode = params.value(QStringLiteral("APAY_CODE"));
  const qint64 amt = amount(params, "AIPGUM_AMT");
  qint64 cash = 0, bank = 0, card = 0;
  if (payCode == QLatin1String("10")) cash = amt;
  else if (payCode == QLatin1String("15")) bank = amt;
  else if (payCode == QLatin1String("20")) card = amt;
  else throw DbError(QStringLiteral("입금방법이 잘못되었습니다: ") + payCode);
  // A part records money: a part of 0 is no deposit.
  if (amt == 0) return params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("입금액이 없습니다."));
  RequirePostingDay(db, seasonpos::kConfirmDayLabel, params.value(QStringLiteral("AIPGUM_DATE")));
  const QString orgSeqNo = params.value(QStringLiteral("AORG_SEQ_NO")).trimmed();
  if (const QString refusal = DepositProcessingRefusal(db, params.value(QStringLiteral("ASEASON_YEAR")), orgSeqNo, amt);
      !refusal.isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), refusal);
    return;
  }
  QVariantMap v = auditValues(params);
  v.insert(QStringLiteral("SEASON_YEAR"), params.value(QStringLiteral("ASEASON_YEAR")));
  // The season's next number, drawn under the numbering lock (after the split deposit's row
  // lock, the one order): a number the caller chose could be taken or leave a gap.
  const QString seqNo = QString::number(NextDepositNo(db, params.value(QStringLiteral("ASEASON_YEAR"))));
  // A card-transfer part is the card row PR_KGH010_01 wrote, of its amount, named by no other
  // part (checked under the numbering lock of KG010MS, so two parts never both take one); a
  // cash or bank part has no bill.
  const QString billNo = payCode == QLatin1String("20") ? params.value(QStringLiteral("ABILL_NO")).trimmed() : QString();
  if (payCode == QLatin1String("20"))
    if (const QString refusal = CardTransferPartRefusal(db, params.value(QStringLiteral("AIPGUM_DATE")), billNo, card);
        !refusal.isEmpty())
      return params.setValue(QStringLiteral("AERROR_MSG"), refusal);
  v.insert(QStringLiteral("SEQ_NO"), seqNo);
  v.insert(QStringLiteral("ORG_SEQ_NO"), orgSeqNo);
  v.insert(QStringLiteral("IPGUM_DATE"), params.value(QStringLiteral("AIPGUM_DATE")));
  v.insert(QStringLiteral("IPGUM_NAME"), params.value(QStringLiteral("AIPGUM_NAME")));
  v.insert(QStringLiteral("BILL_NO"), billNo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(billNo));
  v.insert(QStringLiteral("REFERENCE"), params.value(QStringLiteral("AREFERENCE")));
  v.insert(QStringLiteral("PAY_CODE"), payCode);
  v.insert(QStringLiteral("CASH"), cash);
  v.insert(QStringLiteral("BANK"), bank);
  v.insert(QStringLiteral("CARD"), card);
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, PAY_CODE, IPGUM_AMT, IPGUM_AMT_BANK,
      IPGUM_AMT_CARD, CANCEL_AMT, REFERENCE, BILL_NO, ORG_SEQ_NO, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    VALUES (:SEASON_YEAR, :SEQ_NO, :IPGUM_DATE, :IPGUM_NAME, :PAY_CODE, :CASH, :BANK, :CARD, 0, :REFERENCE,
      :BILL_NO, :ORG_SEQ_NO, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
        v);
  // The part's money passes out of the deposit it splits: every list, balance and cancel counts
  // it once, on the part.
  if (!orgSeqNo.isEmpty())
    q.run(QStringLiteral("UPDATE KG010MS SET IPGUM_AMT = COALESCE(IPGUM_AMT, 0) - :AMT, U_EMP_NO = :EMP_NO, U_DATE = :NOW, "
                         "U_IP = :IP WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :ORG_SEQ_NO"),
          {{QStringLiteral("AMT"), amt},
           {QStringLiteral("EMP_NO"), v.value(QStringLiteral("EMP_NO"))},
           {QStringLiteral("NOW"), v.value(QStringLiteral("NOW"))},
           {QStringLiteral("IP"), v.value(QStringLiteral("IP"))},
           {QStringLiteral("SEASON_YEAR"), v.value(QStringLiteral("SEASON_YEAR"))},
           {QStringLiteral("ORG_SEQ_NO"), orgSeqNo}});
  params.setValue(QStringLiteral("ASEQ_NO"), seqNo);  // for the caller
}

namespace {
// A cancel line gives money back from a deposit on an open day.
const ProcContract kKGI011_01{
    {kDepositSeason,
     {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Code, .length = 10, .required = true, .meaning = Meaning::Key,
      .why = "the deposit the clerk gives money back from; none stored is refused"},
     {.name = "ACANCEL_DATE", .label = seasonpos::kCancelDayLabel, .kind = ParamKind::PostingDay, .required = true},
     {.name = "ACANCEL_AMT", .label = "취소금액", .kind = ParamKind::Amount, .required = true, .meaning = Meaning::Amount,
      .why = "the clerk's cancel: above 0, within the deposit's balance and total, read under its lock"},
     {.name = "ACANCEL_NAME", .label = "취소자", .kind = ParamKind::Text, .length = 30, .meaning = Meaning::FreeText,
      .why = "shown read-only by the popup: the writer stores the deposit's payer, whatever is sent"},
     {.name = "AREFERENCE", .label = "취소사항", .kind = ParamKind::Text, .length = 200, .meaning = Meaning::FreeText,
      .why = "the clerk's reason"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the deposit exists; the amount is above 0, at most what the deposit still holds and, with its earlier cancels, at "
    "most what it received, read under its lock"};
}  // namespace

QString DepositCancelCheck(DbConnection& db, const QString& seasonYear, const QString& seqNo, qint64 cancelAmt) {
  if (cancelAmt <= 0) return QStringLiteral("취소금액에 0 은 입력할 수 없습니다.!");
  // Only money the deposit still holds can be given back: its total, less what was cancelled
  // and what its receptions spent, read under the deposit's lock.
  const std::optional<qint64> balance = LockedDepositBalance(db, seasonYear, seqNo);
  if (!balance) return QStringLiteral("입금 내역이 없습니다.");
  if (cancelAmt > *balance) return DepositCancelRefusal(*balance);
  // And never more than it received: a reception of a negative amount raises the balance, but
  // its cancels together stay within the deposit's total.
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(IPGUM_AMT, 0) + COALESCE(IPGUM_AMT_BANK, 0) + COALESCE(IPGUM_AMT_CARD, 0) + "
                       "COALESCE(CANCEL_AMT, 0) AS UNCANCELLED FROM KG010MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear.trimmed()}, {QStringLiteral("SEQ_NO"), seqNo.trimmed()}});
  q.next();
  if (cancelAmt > q.int64(QStringLiteral("UNCANCELLED"))) return QStringLiteral("취소금액이 입금금액보다 클수없습니다.");
  return {};
}

void PR_KGI011_01(DbConnection& db, ProcParams& params) {
  QVariantMap v = auditValues(params);
  v.insert(QStringLiteral("SEASON_YEAR"), params.value(QStringLiteral("ASEASON_YEAR")));
  v.insert(QStringLiteral("SEQ_NO"), params.value(QStringLiteral("ASEQ_NO")));
  const qint64 cancelAmt = amount(params, "ACANCEL_AMT");
  if (cancelAmt <= 0) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("취소금액에 0 은 입력할 수 없습니다.!"));
    return;
  }
  // Money given back lands on an open sale day too.
  RequirePostingDay(db, seasonpos::kCancelDayLabel, params.value(QStringLiteral("ACANCEL_DATE")));
  db.dialect().lockForNumbering(db, QStringLiteral("KG011MS"));
  if (const QString refusal = DepositCancelCheck(db, v.value(QStringLiteral("SEASON_YEAR")).toString(),
                                                 v.value(QStringLiteral("SEQ_NO")).toString(), cancelAmt);
      !refusal.isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), refusal);
    return;
  }
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(SEQ_NO_SUB), 0) + 1 AS NEXT_NO "
                       "FROM KG011MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO"),
        v);
  q.next();
  v.insert(QStringLiteral("SEQ_NO_SUB"), q.int64(QStringLiteral("NEXT_NO")));
  v.insert(QStringLiteral("CANCEL_DATE"), params.value(QStringLiteral("ACANCEL_DATE")));
  v.insert(QStringLiteral("CANCEL_AMT"), cancelAmt);
  // The popup's canceller is the deposit's payer, shown read-only: read from the deposit.
  q.run(QStringLiteral("SELECT IPGUM_NAME FROM KG010MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO"), v);
  v.insert(QStringLiteral("CANCEL_NAME"), q.next() ? q.str(0) : QString());
  q.close();
  v.insert(QStringLiteral("REFERENCE"), params.value(QStringLiteral("AREFERENCE")));
  q.run(QStringLiteral(R"(
    INSERT INTO KG011MS (SEASON_YEAR, SEQ_NO, SEQ_NO_SUB, CANCEL_DATE, CANCEL_AMT, CANCEL_NAME, REFERENCE,
      I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    VALUES (:SEASON_YEAR, :SEQ_NO, :SEQ_NO_SUB, :CANCEL_DATE, :CANCEL_AMT, :CANCEL_NAME, :REFERENCE,
      :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
        v);
  // The deposit's cancelled part grows by the line: what was cancelled before stays cancelled,
  // whether or not a line records it.
  q.run(QStringLiteral("UPDATE KG010MS SET CANCEL_AMT = COALESCE(CANCEL_AMT, 0) - :CANCEL_AMT, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO"),
        v);
}

QString DepositCancelRefusal(qint64 balance) {
  return QStringLiteral("취소금액이 취소할 수 있는 잔액(%1)보다 클 수 없습니다.").arg(WonText(qMax<qint64>(balance, 0)));
}

void RegisterDepositProcedures() {
  // A correction locks its deposit; a new deposit numbers in the table.
  // The deposit panel of KGI010 (a new deposit) and KGI011 (a correction, its amounts editable).
  const ProcContract deposit = deskcontract::WithClerkFields(
      DepositRowContract(), {{"ASEASON_YEAR", "KGI010 spnYear"}, {"AEDITSTATUS", "KGI010 rgrGrid"},
                             {"AIPGUM_DATE", "KGI010 medIpgumDate1"},
                             {"AIPGUM_NAME", "KGI010 edtIpgumName1"}, {"AREFERENCE", "KGI010 meoReference"},
                             {"AIPGUM_AMT", "KGI011 wneIpgumAmt"}, {"AIPGUM_AMT_BANK", "KGI011 wNumEdit1"},
                             {"AIPGUM_AMT_CARD", "KGI011 wNumEdit2"}});
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI010_01"), deposit, PR_KGI010_01, [](const ProcParams& p) {
    return zelu::db::ChangedRowLocks(p,
                                     {QStringLiteral("KG010MS"),
                                      {{QStringLiteral("SEASON_YEAR"), p.value(QStringLiteral("ASEASON_YEAR")).trimmed()},
                                       {QStringLiteral("SEQ_NO"), p.value(QStringLiteral("ASEQ_NO")).trimmed()}}},
                                     QStringLiteral("KG010MS"));
  });
  // The processing popup's card panel, on the deposit's day.
  zelu::db::ProcRegistry::add(
      QStringLiteral("PR_KGH010_01"),
      deskcontract::WithClerkFields(kKGH010_01, {{"ASALE_DATE", "KGI011 medIpgumDate1"},
                                                 {"ASALE_AMT", "KGH010 wne_CardParts"},
                                                 {"ACARD_NO", "KGH010 edt_CardPartsNo"},
                                                 {"AVALID_THRU", "KGH010 edt_CardPartsValid"},
                                                 {"AHALBU_MONTH", "KGH010 edt_CardPartsHalbu"},
                                                 {"AAGREE_NO", "KGH010 edt_CardAgreeNo"},
                                                 {"ACARD_COMPANY_CODE", "KGH010 edt_CardPartsComp"}}),
      PR_KGH010_01);
  // A part locks the deposit it splits.
  // A part: the row of the popup's selection panel and its amount, the deposit panel's day,
  // payer and remark, the deposit row it splits (none for a total not saved).
  const ProcContract part = deskcontract::WithClerkFields(
      kKGH010_02, {{"APAY_CODE", "KGH010 panSelect"}, {"AIPGUM_AMT", "KGH010 wne_Cash"},
                   {"AIPGUM_DATE", "KGI011 medIpgumDate1"}, {"AIPGUM_NAME", "KGI011 edtIpgumName1"},
                   {"AREFERENCE", "KGI011 meoReference"}, {"AORG_SEQ_NO", "KGI011 rgrGrid"}});
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGH010_02"), part, PR_KGH010_02, [](const ProcParams& p) {
    zelu::db::SaveLocks locks;
    if (const QString org = p.value(QStringLiteral("AORG_SEQ_NO")).trimmed(); !org.isEmpty())
      locks.rows.push_back({QStringLiteral("KG010MS"),
                            {{QStringLiteral("SEASON_YEAR"), p.value(QStringLiteral("ASEASON_YEAR")).trimmed()},
                             {QStringLiteral("SEQ_NO"), org}}});
    return locks;
  });
  zelu::db::ProcRegistry::add(
      QStringLiteral("PR_KGI011_01"),
      deskcontract::WithClerkFields(kKGI011_01, {{"ASEQ_NO", "KGI011 rgrGrid"},
                                                 {"ACANCEL_AMT", "KGH011 wNumEdit1"},
                                                 {"AREFERENCE", "KGH011 Memo1"}}),
      PR_KGI011_01);
}
