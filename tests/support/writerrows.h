#pragma once
#include <QDate>
#include <QMap>
// The rows the valid calls of the registered writers name (ValidCall: codes "1", days `today`),
// shared by the tests that call every writer by name.
#include <QString>
#include <tuple>
#include <utility>

#include "platform/db/gate.h"
#include "platform/db/sqlquery.h"

namespace zelu::test {

// What a valid call of a new desk reception's writers sends beyond the codes "1": an adult's
// identification, the desk's reception method, none of a web application's or a group's columns,
// and the count the writer derives; `more` adds or overrides.
inline QMap<QString, QString> DeskReceptionCall(const QMap<QString, QString>& more = {}) {
  QMap<QString, QString> call{{"SEASON_YEAR", "2026"}, {"ID_NO", "8807071"}, {"ACCEPT_GUBUN", "11"}, {"GROUP_NO", ""},
                              {"AFRESERVENO", ""},     {"INTERNET_YN", "N"},  {"YEAR_CHASU", ""},   {"COMPANY_NAME", ""},
                              {"COMPANY_NO", ""},      {"COMPANY_PERSON1", ""}, {"COMPANY_PERSON2", ""}};
  for (auto it = more.cbegin(); it != more.cend(); ++it) call.insert(it.key(), it.value());
  return call;
}

// The live reception 00801 of season 2026 with its live payment line.
inline void AddLiveReception(zelu::db::SqlQuery& q, const QString& today) {
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_UNIT_AMT, "
                       "SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, ORG_ACCEPT_NO) "
                       "VALUES ('2026', '00801', 'Y', :D, '가', 1000, 1, 1000, 1000, '6026000801', '00801')"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, "
                       "CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, SEASON_TICKET_NO) "
                       "VALUES ('2026', '00801', 'Y', '110', 1, 1000, 1000, 1000, 0, 1000, :D, '6026000801')"),
        {{"D", today}});
}

// A member, a place and its open day, a fee menu of the season, a card payment, the place, pay code and card company of
// their masters, the kinds' lists, a staff card; the season-ticket writers' receptions: the live 00801 of 2026 with
// its live payment line (a transfer, a change, a change code, a hand-out), a paid reception of
// 2025 and a live premium ticket linked to it (the cancellation, the main-ticket link), a free
// reception of today (the same-day cancels); the web application W9001 with its photo.
// The lists of the kinds a change code's data change and a change store (code 1 of each) and the
// zip code "1" of the zip list.
inline void AddChangeCodeLists(zelu::db::SqlQuery& q) {
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0031', '1', '가'), ('K0032', '1', '가'), "
                       "('K0009', '1', '가'), ('K0035', '1', '가'), ('K0053', '1', '가'), ('K0054', '1', '가'), "
                       "('K0072', '1', '가'), ('K0073', '1', '가'), ('K0043', '1', '가')"));
  q.run(QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1) VALUES ('1', 1, '가')"));
}

// The earlier ledger's deposit 1 of season 2026 and its reception 00001, ticket 6126000001.
inline void AddEarlierReception(zelu::db::SqlQuery& q, const QString& today, bool withDeposit) {
  if (withDeposit)
    q.run(QStringLiteral("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_AMT, CANCEL_AMT) "
                         "VALUES ('2026', '1', :D, '가', 100000, 0)"),
          {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, RATE_GUBUN, "
                       "SEASON_TICKET_AMT, SEASON_TICKET_NO) VALUES ('2026', '1', '00001', :D, '가', '1', 1000, "
                       "'6126000001')"),
        {{"D", today}});
}

// The web applications of the day: 000601 paid by bank transfer, 000602 not yet paid, 000603 paid
// for a kind the earlier ledger takes in.
inline void AddWebApplications(zelu::db::SqlQuery& q, const QString& today) {
  for (const auto& [no, state, kind] : {std::tuple{"000601", "Y", "통합권I"}, std::tuple{"000602", "N", "통합권I"},
                                        std::tuple{"000603", "Y", "통합"}})
    q.run(QStringLiteral("INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, FCASH, FCOMPLETECODE, FAPPSTATE, FRESERVESTATE, "
                         "FTOTALPRICE, FMEM_GU, FMEMBERNO, FMEMBERNAME, FMEMBERNAME_ENG, FJUMINNO, FZIPCODE, FADDRESS, "
                         "FMOBILE, FEMAIL, RECEIPT_KIND, DAESO_KIND, SEASON_KIND, FCHASU, MEM_NAME) VALUES (:NO, :DATE, "
                         "'Bank', :STATE, '입금', '예약', 1000, '일반', 'M0000012345678', '웹', 'HONG GILDONG', "
                         "FN_ZA010MS_03('800101-1234567'), '245-440', '강원도 평창군', '010-1234-5678', "
                         "'hong@example.com', '택배', '대인', :KIND, '3', '젤루스키클럽')"),
          {{"NO", QString::fromLatin1(no)}, {"DATE", today + QStringLiteral("101500")}, {"STATE", QString::fromLatin1(state)},
           {"KIND", QString::fromUtf8(kind)}});
}

// The day of the valid call of the closing's step `index` after the first (0: PR_KEI010_12, ...,
// 6: PR_KEI010_02): a day of its own before `today`, whose run has done the step before it; -1,
// the first step's (PR_KEI010_11): a day of its own without sales or collections.
inline QString ClosingStepDay(const QString& today, int index) {
  return QDate::fromString(today, QStringLiteral("yyyyMMdd")).addDays(index - 9).toString(QStringLiteral("yyyyMMdd"));
}

inline void AddWriterRows(zelu::db::SqlQuery& q, const QString& today) {
  // The earlier ledger's reception, its rate kind and group clerk ("1"), with their names.
  AddEarlierReception(q, today, true);
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '1', '가')"));
  q.run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('1', '가')"));
  AddWebApplications(q, today);
  // A payment of the day at place 1 and the day's card company 1 (the closing's takings and
  // card steps).
  q.run(QStringLiteral("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
                       "VALUES (:D, '1', '1', '1', 'Y', '1', 1, 1000)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE) VALUES (:D, '1')"), {{"D", today}});
  // The card network's approval of the day's card payment, not yet matched with it (the
  // comparison's match and period).
  q.run(QStringLiteral("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT) VALUES (:D, '1', '1', 1000)"), {{"D", today}});
  // A staff ticket in use (its card recorded by PR_KGS296_01) and a staff member's lift use of the
  // day (corrected by PR_KGI402_01).
  q.run(QStringLiteral("INSERT INTO KG320MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO) "
                       "VALUES ('2026', '00001', 'Y', :D, '가', '6326000001')"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KG050DT (USE_DATE, EMP_NO, RF_NUMBER, SEQ_NO, DEPT_NAME) VALUES (:D, '1', '1', 1, '가')"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('1', '가')"));
  q.run(QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '1', 'N')"), {{"D", today}});
  q.run(QStringLiteral("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, "
                       "SALE_AMT, AGREE_NO, AGREE_DATE) VALUES (:D, '1', '1', '1', 1, 'Y', 1, 'Y', 1000, '1', :D)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1', '가', 'Y'), ('W1', '가', 'Y')"));
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '1', '현금'), ('Z0021', '1', '가')"));
  AddChangeCodeLists(q);
  // The lists of a new desk reception's other codes: phase, member kind 30 (free; kind 1 is among
  // the change's lists), change kind.
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0042', '1', '가'), "
                       "('K0043', '30', '가'), ('K0041', '1', '가')"));
  // The bill number 00901 a desk reserved today for season 2026 (the deposit).
  q.run(QStringLiteral("INSERT INTO KG220NB (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEASON_YEAR) "
                       "VALUES (:D, '5057', '01', '00901', '2026')"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, USE_YN) VALUES ('RF9001', '90000001', 'Y')"));
  AddLiveReception(q, today);
  // The fee menu "1" of the deposit's reception codes ("1"), priced 1,000 in the clock's season.
  q.run(QStringLiteral("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
                       "MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) "
                       "VALUES ('5057', :S, '1', '1', '1', '1', '1', '1', '0', 1000, 1000)"),
        {{"S", today.left(4)}});
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, CHASU, "
                       "MEM_GUBUN, SEASON_UNIT_AMT, SEASON_SALE_AMT, SEASON_TICKET_NO, INTERNET_YN, PRINT_YN) VALUES "
                       "('2025', '99907', 'Y', '20251101', '가', '20', '60', 1000, 1000, '6125999907', 'N', 'Y'), "
                       "('2025', '99908', 'Y', '20251101', '나', '70', '10', 1000, 1000, '6025999908', 'N', 'Y'), "
                       "('2025', '99909', 'Y', '20251101', '라', '70', '10', 1000, 1000, '6125999909', 'N', 'Y'), "
                       "('2026', '00950', 'Y', :D, '다', '20', '30', 0, 0, '6026000950', 'N', 'N')"),
        {{"D", today}});
  // A zip code and its address: the earlier ledger's receptions name it.
  q.run(QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2, ADDRESS3) "
                       "VALUES ('123456', 1, '강원도', '평창군', '대관령면')"));
  // The bill number 00001 a desk reserved today for season 2025: the cancellation's.
  q.run(QStringLiteral("INSERT INTO KG220NB (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEASON_YEAR) "
                       "VALUES (:D, '5057', '01', '00001', '2025')"),
        {{"D", today}});
  // The paid reception is member 1's: the cancellation's rows copy the member and its name.
  q.run(QStringLiteral("UPDATE KG220MS SET MEMBER_NO = '1' WHERE SEASON_YEAR = '2025' AND ACCEPT_NO = '99907'"));
  q.run(QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
                       "VALUES ('2025', '99907', 'Y', '110', 1, 1000, '20251101'), ('2026', '00950', 'Y', '000', 0, 0, :D)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, USE_DATE_TO) "
                       "VALUES ('6125999907', '6025999908', '20271231'), ('6125999909', '6025999908', '20271231')"));
  q.run(QStringLiteral("INSERT INTO KG091MS (FRESERVE_NO, MEMBER_PHOTO) VALUES ('W9001', :P)"), {{"P", QByteArray("web")}});
  // Member "1" owes 5,000 and settled 2,000 of it today on the collection's bill 1 (its point
  // checked by the office): a collection's valid calls fit what is owed and settled.
  q.run(QStringLiteral("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('1', :D, '1', 5000)"), {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, REAL_UPJANG, PAY_CODE, INCOMING) "
                       "VALUES ('1', :D, '9991', :D, '1', '110', 2000)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MEMBER_NO, SALE_AMT) "
                       "VALUES (:D, '9991', '91', '1', 1, 'Y', '1', 0)"),
        {{"D", today}});
  q.run(QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '9991', 'Y')"), {{"D", today}});
  // The card writers' holders: the staff card's employee 90000001 and the attendance holder
  // Q900000001; the gate use of the blacklist entry ("가" of member "1").
  q.run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_STAY_CODE) VALUES ('90000001', '가나', '01')"));
  q.run(QStringLiteral("INSERT INTO QG310MS (ACCEPT_NO, LAB_NO, LAB_K_NAME, MEMBER_NO, USE_YN) "
                       "VALUES ('9001', '90000002', '가', 'Q900000001', 'Y')"));
  q.run(zelu::db::gate::gateSql(q.connection(), QStringLiteral("INSERT INTO RFGATE.GATEUSE (USE_DATE, GUBUN, TICKET_KIND, MEMBER_NO, "
                                                              "USE_TOTAL) VALUES (:D, '가', '가', '1', 1)")),
        {{"D", today}});
  // A closing run on each of the seven days before `today` but one, with the step before the one
  // of the day's valid call done: step _12 on today - 9, ..., _17 on today - 4, _02 on today - 3
  // (days outside the calendar, so without neighbours in the days' order).
  const char* const previous[] = {"11", "12", "13", "14", "15", "16", "17"};
  for (int i = 0; i < 7; ++i)
    q.run(QStringLiteral("INSERT INTO KE010DT (SALE_DATE, EDIT_STATUS, STEP_NO) VALUES (:D, '2', :S)"),
          {{"D", ClosingStepDay(today, i)}, {"S", QLatin1String(previous[i])}});
}

// What the valid calls of the collection's and the closing's procedures send beyond their
// contracts' valid values, on the rows above: the collection's next bill; its cash row and payment line record
// member "1"'s 2,000 settled (a cash row no card value); each closing step after the first runs
// on its day (ClosingStepDay), the first on a day of its own (today's collection is finished by
// the writers' valid calls, so today does not close yet); the approver approves request 1 of
// `closedDay` (none when empty).
inline QMap<QString, QMap<QString, QString>> CollectionAndClosingCalls(const QString& today, const QString& closedDay) {
  QMap<QString, QString> cashRow{{"AIPGUM_AMT", "2000"}};
  for (const char* card : {"ACARD_NO", "AVALID_THRU", "AHALBU_MONTH", "AAGREE_NO", "AAGREE_DATE", "AAGREE_YN",
                           "ACARD_COMPANY_CODE", "ACARD_COMPANY_NAME", "AISSUE_COMPANY_CODE", "AISSUE_COMPANY_NAME",
                           "ACARD_JOIN_NO", "ANORMAL_AGREE_YN"})
    cashRow.insert(QLatin1String(card), QString());
  // The collection's next bill (the rows' is 1), recording no quantity or amount.
  QMap<QString, QString> bill{{"ABILL_NO", "2"}};
  for (const char* zero : {"ASALE_QTY", "AKOREAN_QTY", "AFOREIGN_QTY", "ADC_RATE", "AUNIT_AMT", "ADC_AMT", "ASALE_AMT",
                           "ANET_AMT", "ATIP_AMT", "AVAT_AMT", "AEXCISE_AMT", "AEDU_AAMT", "AVILLAGE_AMT", "ASPORTS_AMT",
                           "ATOUR_AMT", "AASSOC_AMT", "AETC1_AMT", "AETC2_AMT"})
    bill.insert(QLatin1String(zero), QStringLiteral("0"));
  QMap<QString, QMap<QString, QString>> calls{
      {"PR_KBI020_01", bill}, {"PR_KBI020_02", cashRow}, {"PR_KBI020_03", {{"ASALE_AMT", "2000"}}}};
  const char* const steps[] = {"PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14", "PR_KEI010_15",
                               "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"};
  for (int i = 0; i < 7; ++i) calls.insert(QLatin1String(steps[i]), {{"ASALE_DATE", ClosingStepDay(today, i)}});
  calls.insert(QStringLiteral("PR_KEI010_11"), {{"ASALE_DATE", ClosingStepDay(today, -1)}});
  if (!closedDay.isEmpty())
    calls.insert(QStringLiteral("PR_KEI010_18"),
                 {{"ASALE_DATE", closedDay}, {"ASTAT_GUBUN", "U"}, {"ASEQ_NO", "1"}, {"AREMAGAM_REMARKS", "재마감 사유"}});
  return calls;
}

}  // namespace zelu::test
