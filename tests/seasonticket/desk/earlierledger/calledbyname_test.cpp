// The earlier ledger's procedures called by name, as another program on the shared server could:
// what their screens refuse is refused in words, alike on both backends, and nothing is written.
#include "tests/seasonticket/desk/deskfixture.h"
#include "tests/support/proccall.h"

using zelu::test::ProcArgs;
using CalledByName = DeskTest;

namespace {
// A new group as the group screen sends it.
const ProcArgs kGroup{{"AGROUP_NAME", "젤루스키클럽"}, {"ADELEGATE_NAME", "홍길동"}, {"ADELEGATE_TEL", "02-555-0000"},
                      {"ADELEGATE_EMAIL", "ski@zelu.kr"}, {"AACCEPT_DATE", "20311201"}, {"ACHARGE_EMP_NO", "DEMO01"},
                      {"AEDITSTATUS", "2"}};
}  // namespace

// Each case starts from a complete set of arguments and spoils one field, so the expected text can
// come from that field alone. WithArg replaces a field the set already has, and + adds one it
// lacks. An empty expected text means the call is accepted.
TEST_P(CalledByName, WhatTheScreensRefuseIsRefusedAndNothingIsWritten) {
  // Rate kind 1 needs a named code here, or the reception cases could be refused for their rate
  // kind instead of the zip code or the remarks.
  fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '1', '대인시즌권')");
  addDeposit("1", "20311201", "홍길동", 10000);
  // Edit status 2 enters a new deposit and carries no ASEQ_NO; the correction below has status 1
  // and names deposit 1.
  const ProcArgs newDeposit{{"ASEASON_YEAR", "2031"}, {"AIPGUM_DATE", "20311214"}, {"AIPGUM_NAME", "신규"},
                            {"AIPGUM_AMT", "10000"}, {"AEDITSTATUS", "2"}};
  const ProcArgs correction{{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"AIPGUM_DATE", "20311201"},
                            {"AIPGUM_NAME", "홍길동"}, {"AIPGUM_AMT", "10000"}, {"AEDITSTATUS", "1"}};
  // Company 01 is the one Z0021 code the fixture loads, so 99 in the case below names no code.
  const ProcArgs cardPart{{"ASALE_DATE", "20311214"}, {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}, {"ASALE_AMT", "10000"},
                          {"ACARD_NO", "9410123412341234"}, {"AVALID_THRU", "2812"}, {"AHALBU_MONTH", "0"},
                          {"AAGREE_NO", "30012345"}, {"AAGREE_DATE", "20311214"}, {"ACARD_COMPANY_CODE", "01"},
                          {"ANORMAL_AGREE_YN", "N"}};
  const ProcArgs reception{{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"AACCEPT_DATE", "20311214"},
                           {"AAPPLICANT_NAME", "홍길동"}, {"AID_NO", "8001011234567"}, {"ATEL_NO", "010-1234-5678"},
                           {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "1000"}, {"AEDITSTATUS", "2"}};
  // The text as sent would fit the 200 characters of the column; only a check made after the line
  // ends are widened finds it too long.
  const QString remarks = QStringLiteral("가나\n").repeated(60);  // 180 characters, 240 stored with CR LF
  // A negative part is refused in a new deposit but allowed in a correction: -50000 in the bank
  // field fails with status 2, while -5000 passes with status 1. Lengths are counted in
  // characters, so 500 Hangul syllables are reported as 500.
  const std::vector<zelu::test::ProcCase> cases = {
      {"CashThatIsNoNumber", "PR_KGI010_01", zelu::test::WithArg(newDeposit, "AIPGUM_AMT", "abc"),
       "현금입금이(가) 숫자가 아닙니다 (abc)."},
      {"CashTooBig", "PR_KGI010_01", zelu::test::WithArg(newDeposit, "AIPGUM_AMT", "999999999999999999999999999999"),
       "현금입금이(가) 너무 큽니다 (99999999999999999999)."},
      {"CorrectedBankThatIsNoNumber", "PR_KGI010_01", correction + ProcArgs{{"AIPGUM_AMT_BANK", "abc"}},
       "예금입금이(가) 숫자가 아닙니다 (abc)."},
      {"NewDepositWithNegativeBank", "PR_KGI010_01", newDeposit + ProcArgs{{"AIPGUM_AMT_BANK", "-50000"}},
       "예금입금에 음수는 입력할 수 없습니다 (-50000)."},
      {"NewDepositWithNegativeCard", "PR_KGI010_01", newDeposit + ProcArgs{{"AIPGUM_AMT_CARD", "-1"}},
       "카드입금에 음수는 입력할 수 없습니다 (-1)."},
      {"InstalmentsBeyondTwoDigits", "PR_KGH010_01", zelu::test::WithArg(cardPart, "AHALBU_MONTH", "100"),
       "할부기간이(가) 99개월을 넘습니다."},
      {"CardCompanyThatNamesNoCode", "PR_KGH010_01", zelu::test::WithArg(cardPart, "ACARD_COMPANY_CODE", "99"),
       "카드회사이(가) 등록되지 않은 코드입니다 (99)."},
      {"GroupNameLongerThanItsColumn", "PR_KGI070_01",
       zelu::test::WithArg(kGroup, "AGROUP_NAME", QString(500, QChar(0xAC00))), "단체명이(가) 60자를 넘습니다 (500자)."},
      {"ZipCodeLongerThanItsColumn", "PR_KGI030_02", reception + ProcArgs{{"AZIP_CODE", "1234567"}},
       "우편번호이(가) 6자를 넘습니다 (7자)."},
      {"RemarksLongerThanTheirColumnOnceStored", "PR_KGI030_02", reception + ProcArgs{{"AREMARKS", remarks}},
       "접수참고사항이(가) 200자를 넘습니다 (240자)."},
      // What the screens send goes through.
      {"NewDepositAsTheScreenSendsIt", "PR_KGI010_01", newDeposit, ""},
      {"CardPartAsTheScreenSendsIt", "PR_KGH010_01", cardPart, ""},
      {"CorrectionBelowZeroAsTheCorrectionScreenAllows", "PR_KGI010_01",
       correction + ProcArgs{{"AIPGUM_AMT_BANK", "-5000"}}, ""},
  };
  zelu::test::ExpectRefusals(fx->db(), cases, {{"AU_EMP_NO", "DESK01"}, {"AU_IP", "10.0.0.1"}}, [this] {
    // Sums the amounts besides counting the rows, because a wrongly stored correction adds no row
    // and would show only in the total. The deposit part starts as 1/10000.
    return scalar("SELECT COUNT(*) || '/' || SUM(IPGUM_AMT + IPGUM_AMT_BANK + IPGUM_AMT_CARD) FROM KG010MS") + '|' +
           scalar("SELECT COUNT(*) FROM KG020MS") + '|' + scalar("SELECT COUNT(*) FROM KG040MS") + '|' +
           scalar("SELECT COUNT(*) FROM IA030MS");
  });
  // The accepted new deposit is in the table too, so the row is picked by its number.
  EXPECT_EQ(scalar("SELECT IPGUM_AMT_BANK FROM KG010MS WHERE SEQ_NO = '1'"), "-5000");
}

// What the writers decide for themselves, called by name with what no screen sends: a
// correction that would leave the deposit's receptions spending money it no longer holds, a
// clerk who is no employee, a rate kind with no name. Each is refused, and a caller that reads
// no AERROR_MSG and commits stores nothing either.
TEST_P(CalledByName, ARefusalStoresNothingWhetherOrNotTheCallerReadsIt) {
  // Kind 9 has a row but a NULL name, and so has employee NONAME below. They show that a code must
  // have a name, not merely exist: both get the same refusal as a code with no row at all.
  fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '1', '대인시즌권'), ('K0011', '9', NULL)");
  fx->exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('DEMO01', '김담당'), ('NONAME', NULL)");
  // With the reception below the balance is 100,000 - 100,000 = 0, so any net reduction of the
  // deposit has to be refused, with 0원 named as what is left.
  addDeposit("1", "20311201", "홍길동", 100000);
  // A reception spent the whole deposit.
  fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, "
           "SEASON_TICKET_AMT) VALUES ('2031', '1', '00001', '20311201', '홍길동', '6131000001', 100000)");
  const ProcArgs correction{{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"AIPGUM_DATE", "20311201"},
                            {"AIPGUM_NAME", "홍길동"}, {"AIPGUM_AMT", "100000"}, {"AEDITSTATUS", "1"}};
  // The amount is negative because nothing is left to spend: -1000 draws no money, so the balance
  // check lets it pass and the rate kind alone decides these cases.
  const ProcArgs reception{{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"AACCEPT_DATE", "20311214"},
                           {"AAPPLICANT_NAME", "홍길동"}, {"AID_NO", "8001011234567"}, {"ATEL_NO", "010-1234-5678"},
                           {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "-1000"}, {"AEDITSTATUS", "2"}};
  // The balance check looks at the deposit's parts together. Cash 0 alone takes 100,000 away from
  // money already spent and is refused; cash 0 with 100,000 in the bank keeps the total and is
  // accepted.
  const std::vector<zelu::test::ProcCase> cases = {
      {"CashLoweredBelowWhatTheReceptionSpent", "PR_KGI010_01", zelu::test::WithArg(correction, "AIPGUM_AMT", "0"),
       "입금액은 남은 잔액(0원)보다 더 줄일 수 없습니다."},
      {"CashMovedToBankStaysCovered", "PR_KGI010_01",
       zelu::test::WithArg(correction, "AIPGUM_AMT", "0") + ProcArgs{{"AIPGUM_AMT_BANK", "100000"}}, ""},
      {"ClerkWhoIsNoEmployee", "PR_KGI070_01", zelu::test::WithArg(kGroup, "ACHARGE_EMP_NO", "NOBODY"),
       "담당직원이(가) 등록되지 않은 코드입니다 (NOBODY)."},
      {"ClerkWithNoName", "PR_KGI070_01", zelu::test::WithArg(kGroup, "ACHARGE_EMP_NO", "NONAME"),
       "담당직원이(가) 등록되지 않은 코드입니다 (NONAME)."},
      {"GroupOfAnEmployee", "PR_KGI070_01", kGroup, ""},
      {"RateKindOfNoCode", "PR_KGI030_02", zelu::test::WithArg(reception, "ARATE_GUBUN", "8"),
       "요금구분이(가) 등록되지 않은 코드입니다 (8)."},
      {"RateKindWithNoName", "PR_KGI030_02", zelu::test::WithArg(reception, "ARATE_GUBUN", "9"),
       "요금구분이(가) 등록되지 않은 코드입니다 (9)."},
      {"ReceptionOfANamedRateKind", "PR_KGI030_02", reception, ""},
  };
  zelu::test::ExpectRefusals(
      fx->db(), cases, {{"AU_EMP_NO", "DESK01"}, {"AU_IP", "10.0.0.1"}},
      [this] {
        // Cash and bank are read separately, since moving money between them leaves their sum
        // unchanged.
        return scalar("SELECT IPGUM_AMT || '/' || IPGUM_AMT_BANK FROM KG010MS") + '|' +
               scalar("SELECT COUNT(*) || '/' || SUM(SEASON_TICKET_AMT) FROM KG020MS") + '|' +
               scalar("SELECT COUNT(*) FROM KG040MS");
      },
      true);
  EXPECT_EQ(scalar("SELECT IPGUM_AMT || '/' || IPGUM_AMT_BANK FROM KG010MS"), "0/100000");
  EXPECT_EQ(scalar("SELECT CHARGE_EMP_NO FROM KG040MS"), "DEMO01");
  // The seeded reception and the one accepted case make two rows: 100,000 - 1,000 = 99,000. A
  // refused reception that was stored would raise the count.
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(SEASON_TICKET_AMT) FROM KG020MS"), "2/99000");
}

// The first address line is the one the zip lookup names (the clerk picks it there and types the
// rest in the second line): a new reception or a correction naming another is refused, whoever
// calls; an address of any of the zip code's rows, or none, goes through.
TEST_P(CalledByName, TheFirstAddressLineIsOneTheZipCodeNames) {
  fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '1', '대인시즌권')");
  // Two rows share one zip code, so either address must be accepted. The first address line is the
  // three columns joined by single spaces, and the stored code has no hyphen although the
  // reception sends 232-951.
  fx->exec("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2, ADDRESS3) VALUES "
           "('232951', 1, '강원도', '평창군', '대관령면'), ('232951', 2, '강원도', '평창군', '용산리')");
  addDeposit("1", "20311201", "홍길동", 100000);
  const ProcArgs reception{{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"AACCEPT_DATE", "20311214"},
                           {"AAPPLICANT_NAME", "홍길동"}, {"AID_NO", "8001011234567"}, {"ATEL_NO", "010-1234-5678"},
                           {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "1000"}, {"AZIP_CODE", "232-951"},
                           {"AADDRESS2", "1번지"}, {"AEDITSTATUS", "2"}};
  // Corrects reception 00001, which does not exist until the case TheZipCodesFirstAddress has
  // stored it; the correction cases therefore have to stay after that one. ASEQ_NO is sent empty,
  // so the reception is found without its deposit's number.
  const ProcArgs correction = zelu::test::WithArg(
      zelu::test::WithArg(reception, "AEDITSTATUS", "1") + ProcArgs{{"AACCEPT_NO", "00001"}}, "ASEQ_NO", "");
  const QString notOfTheZip = QStringLiteral("주소1은(는) 우편번호의 주소가 아닙니다. 우편번호로 주소를 찾아 선택하십시오.");
  // An empty address still sends AADDRESS1, only without text, which is how the last case leaves
  // the first line out.
  const auto with = [](ProcArgs args, const char* address) { return args + ProcArgs{{"AADDRESS1", QString::fromUtf8(address)}}; };
  // The second case sends an address that is in the table but with an empty zip code: it is
  // refused because the address must belong to the code sent with it, not just to some code.
  const std::vector<zelu::test::ProcCase> cases = {
      {"AnAddressTheZipCodeDoesNotName", "PR_KGI030_02", with(reception, "서울특별시 중구 세종대로"), notOfTheZip},
      {"AnAddressOfNoZipCode", "PR_KGI030_02",
       zelu::test::WithArg(with(reception, "강원도 평창군 대관령면"), "AZIP_CODE", ""), notOfTheZip},
      {"TheZipCodesFirstAddress", "PR_KGI030_02", with(reception, "강원도 평창군 대관령면"), ""},
      {"ACorrectionToAnAddressTheZipCodeDoesNotName", "PR_KGI030_02", with(correction, "서울특별시 중구"), notOfTheZip},
      {"ACorrectionToTheZipCodesSecondAddress", "PR_KGI030_02", with(correction, "강원도 평창군 용산리"), ""},
      {"ANewReceptionWithoutTheFirstLine", "PR_KGI030_02", with(reception, ""), ""},
  };
  zelu::test::ExpectRefusals(
      fx->db(), cases, {{"AU_EMP_NO", "DESK01"}, {"AU_IP", "10.0.0.1"}},
      [this] {
        // The address is part of the state because a refused correction leaves the count alone. It
        // is read through FN_ZA010MS_04, which returns the text that was entered.
        return scalar("SELECT COUNT(*) FROM KG020MS") + '|' +
               scalar("SELECT FN_ZA010MS_04(ADDRESS1) FROM KG020MS WHERE ACCEPT_NO = '00001'");
      },
      true);
  // The accepted correction replaced the first address (대관령면) with the second one; the refused
  // 서울특별시 중구 left no trace.
  EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(ADDRESS1) FROM KG020MS WHERE ACCEPT_NO = '00001'"), "강원도 평창군 용산리");
}

// The tests above are only patterns until a suite is instantiated; this runs each of them once on
// SQLite and once on PostgreSQL.
DESK_BACKENDS(CalledByName);
