// Staff card loss and release (KGI166, KGI167) driven as the office drives them, on both
// backends (today 14 December 2026).
#include <gtest/gtest.h>

#include "cardissue/kgi166.h"
#include "platform/db/gate.h"
#include "tests/cardissue/cardfixture.h"

using zelu::test::TestBackend;

namespace {

class StaffCardLoss : public zelu::test::CardScreenTest<TfrmKGI166> {
 protected:
  void SetUp() override {
    CardScreenTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fx.exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0010', '총무팀')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q005', '20', '대리')");
    for (const auto& [no, name] : {std::pair{"20120001", "김민수"}, {"20120002", "남궁민지"}, {"20120003", "이수"}})
      fx.exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_FIRST_NAME, EMP_STAY_CODE, EMP_AFF_DEPT_CODE, EMP_POS_CODE) "
              "VALUES (:N, :K, 'F', '01', '0010', '20')", {{"N", no}, {"K", name}});
    // 김민수: two valid cards (the larger number is the older card) and an invalid one.
    card("RF20120099", "2012000100", "20231105", "Y");
    card("RF20120011", "2012000100", "20241102", "Y");
    card("RF20120001", "2012000101", "20220101", "N");
    card("RF20120002", "2012000200", "20241103", "L");
    fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES ('20261213', '1')");
    for (const char* day : {"20121124", "20261213", "20261214"})
      fx.exec(zelu::db::gate::gateSql(fx.db(), "INSERT INTO RFGATE.GATEUSE (USE_DATE, GUBUN, RF_NUMBER, USE_TOTAL) "
                                               "VALUES (:D, '사원증', 'RF20120099', 3)"), {{"D", day}});
  }
  void card(const char* rf, const char* member, const char* issue, const char* useYn) {
    fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON, REMARKS, I_EMP_NO, U_EMP_NO) "
            "VALUES (:R, :M, 1, :I, :U, '카드발급', '비고', 'OLD', 'UPD')",
            {{"R", rf}, {"M", member}, {"I", issue}, {"U", useYn}});
  }
  QString cardRow(const char* rf, const char* member = "2012000100") {
    return fx.scalar("SELECT MEMBER_NO || '|' || ISSUE_DATE || '|' || USE_YN || '|' || REASON || '|' || REMARKS || '|' || "
                     "I_EMP_NO || '|' || COALESCE(I_IP, '-') || '|' || U_EMP_NO FROM BB020MS "
                     "WHERE RF_NUMBER = :R AND MEMBER_NO = :M",
                     {{"R", rf}, {"M", member}});
  }
};

TEST_P(StaffCardLoss, TheListShowsEachPersonsCardsAndTheShownCardsUse) {
  open("KGI166");
  screen->bbtSearch->click();
  EXPECT_EQ(rows(screen->rgrGrid, {0, 1, 2, 3, 4, 5, 6}),
            (QStringList{"총무팀|대리|20120001|김 민 수|20241102|3|RF20120099", "총무팀|대리|20120002|남 궁 민||1|",
                         "총무팀|대리|20120003|이 수 ||0|"}));
  EXPECT_EQ(screen->edtUseYN->text(), "Y");
  // Only the days of the fixed period up to yesterday, with the calendar's weekday.
  EXPECT_EQ(rows(screen->rgrGateUse, {0, 1, 2, 5}), (QStringList{"20261213|일|RF20120099|3"}));
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(2, 0));
  EXPECT_TRUE(screen->edtRfNumber->text().isEmpty());
  EXPECT_TRUE(screen->edtUseYN->text().isEmpty());
  EXPECT_EQ(screen->rgrGateUse->rowCount(), 0);
  EXPECT_EQ(fx.messages.lastText(), "사원카드 사용유무가 Y 이 아닙니다.\r사원카드 현황을 확인하세요.");
  // No card shown: the update changes nothing and says so.
  fx.messages.clear();
  screen->bbtLostCard->click();
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
}

TEST_P(StaffCardLoss, EnterLooksUpByNumberOrNameAndSevenCharactersByNameOnly) {
  open("KGI166");
  for (const auto& [typed, number, name] : {std::tuple{"20120001", "20120001", "김민수"}, {"남궁민지", "20120002", "남궁민지"},
                                            {"2012000", "", ""}, {"없는사람", "", ""}}) {
    screen->edtEmpNo->setText(typed);
    QTest::keyClick(screen->edtEmpNo, Qt::Key_Return);
    EXPECT_EQ(screen->edtEmpNo->text(), number) << typed;
    EXPECT_EQ(screen->lblEmpName->text(), name) << typed;
  }
}

// A contractor is found on Enter only while the contract runs, as the list has them: not one whose
// contract ended before today or never began.
TEST_P(StaffCardLoss, EnterFindsAContractorOnlyWhileTheContractRuns) {
  fx.exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_FIRST_NAME, MPCM_AFF_DEPT_CODE, MPCM_REM, MPCM_BGN_DATE, "
          "MPCM_END_DATE) VALUES ('17000011', '진행중', 'F', '0010', '용역', '20240101', '20261214'), "
          "('17000012', '끝난이', 'F', '0010', '용역', '20240101', '20261213'), "
          "('17000013', '시작전', 'F', '0010', '용역', NULL, NULL)");
  open("KGI166");
  screen->cmbGubun->setCurrentIndex(2);
  for (const auto& [typed, number] : {std::pair{"17000011", "17000011"}, {"진행중", "17000011"}, {"17000012", ""},
                                      {"끝난이", ""}, {"17000013", ""}, {"시작전", ""}}) {
    screen->edtEmpNo->setText(typed);
    QTest::keyClick(screen->edtEmpNo, Qt::Key_Return);
    EXPECT_EQ(screen->edtEmpNo->text(), number) << typed;
  }
  screen->edtEmpNo->clear();
  screen->bbtSearch->click();
  const QStringList listed = rows(screen->rgrGrid, {2});
  EXPECT_TRUE(listed.contains("17000011") && !listed.contains("17000012") && !listed.contains("17000013"))
      << listed.join(',').toStdString();
}

TEST_P(StaffCardLoss, LossAndReleaseChangeOnlyTheFlagReasonAndInsertColumnsOfThatCard) {
  open("KGI166");
  // RF20120099 was withdrawn from a former employee before it became 김민수's card.
  card("RF20120099", "2011000500", "20191101", "N");
  const QString withdrawn = cardRow("RF20120099", "2011000500");
  screen->edtEmpNo->setText("20120001");
  screen->bbtSearch->click();
  const QString other = cardRow("RF20120011");
  screen->bbtLostCard->click();
  EXPECT_EQ(fx.messages.lastText(), "사원카드 분실처리를 정상적으로 처리 하였습니다.");
  EXPECT_EQ(screen->edtUseYN->text(), "L");
  EXPECT_EQ(cardRow("RF20120099").toStdString(), "2012000100|20231105|L|사원증분실|비고|DEMO01|" + LocalIP.toStdString() + "|UPD");
  EXPECT_EQ(cardRow("RF20120011"), other);

  screen.reset(static_cast<TfrmKGI166*>(ScreenFactory::createProgram("KGI167")));
  ASSERT_NE(screen, nullptr);
  screen->show();
  screen->edtEmpNo->setText("20120001");
  screen->bbtSearch->click();
  EXPECT_EQ(rows(screen->rgrGrid, {2, 4, 5, 6}), (QStringList{"20120001|20231105|3|RF20120099"}));
  screen->bbtLostCard->click();
  EXPECT_EQ(fx.messages.lastText(), "사원카드 분실해제를 정상적으로 처리 하였습니다.");
  EXPECT_EQ(cardRow("RF20120099").toStdString(), "2012000100|20231105|Y|사원증분실해제|비고|DEMO01|" + LocalIP.toStdString() + "|UPD");
  EXPECT_EQ(cardRow("RF20120099", "2011000500"), withdrawn);  // still withdrawn: it opens no gate
}

// Another desk marks the listed card after the list was read: the press changes nothing and
// says the card was changed elsewhere; a card not the person's is still "no such card".
TEST_P(StaffCardLoss, ACardMarkedAtAnotherDeskIsRefusedAsChangedElsewhere) {
  open("KGI166");
  screen->edtEmpNo->setText("20120001");
  screen->bbtSearch->click();
  fx.exec("UPDATE BB020MS SET USE_YN = 'L', REASON = '다른창구' WHERE RF_NUMBER = 'RF20120099'");
  const QString marked = cardRow("RF20120099");
  screen->bbtLostCard->click();
  EXPECT_EQ(fx.messages.lastText(), "사원카드 사용유무가 다른 곳에서 변경되었습니다. 다시 조회하십시오.");
  EXPECT_EQ(cardRow("RF20120099"), marked);

  screen->edtRfNumber->setText("RF20120002");  // 남궁민지's card
  screen->bbtLostCard->click();
  EXPECT_EQ(fx.messages.lastText(), "변경할 사원카드가 없습니다.\rRF_NUMBER를 확인하세요.");
}

INSTANTIATE_TEST_SUITE_P(Backends, StaffCardLoss, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
