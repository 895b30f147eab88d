// The staff lift-use remarks driven as the office drives them, on both backends (today 14
// December 2026).
#include <gtest/gtest.h>

#include "cardissue/kgi402.h"
#include "tests/cardissue/cardfixture.h"

using zelu::test::TestBackend;

namespace {

// Drives the staff lift-use list from its search filters through the remark panel to the Excel
// export, and checks the grid, the messages and the stored rows. The set-up writes four use rows
// that differ in date, staff kind, work kind, department and sum flag, so each filter can be seen
// to pick its own rows. The panel works on the row that was double-clicked, whatever row the grid
// stands on later, and a search has to fill the grid before a row can be opened.
class LiftUse : public zelu::test::CardScreenTest<TfrmKGI402> {
 protected:
  void SetUp() override {
    CardScreenTest::SetUp();
    // Returning from the base set-up does not stop this one, so a failed or skipped fixture must
    // be left alone here.
    if (HasFatalFailure() || IsSkipped()) return;
    const char* const uses[][7] = {
        {"20261212", "임직원", "업무", "스키운영팀", "E1", "RF1", "Y"},
        {"20261213", "임직원", "복리후생", "객실팀", "E2", "RF2", "N"},
        {"20261213", "A/B", "업무", "렌탈샵", "A1", "RF3", "Y"},
        {"20261214", "A/B", "복리후생", "렌탈샵", "A2", "RF4", "N"},
    };
    int seq = 0;
    // SEQ_NO runs from 1 to 4 in the order of the table above: E1 is 1, E2 is 2, A1 is 3 and A2 is
    // 4. The remark test finds its rows by these numbers.
    for (const auto& u : uses)
      fx.exec("INSERT INTO KG050DT (USE_DATE, STAFF_GUBUN, WORK_GUBUN, DEPT_NAME, EMP_NO, EMP_NAME, RF_NUMBER, USE_CNT, "
              "SEQ_NO, SUM_YN) VALUES (:D, :S, :W, :DEPT, :E, :N, :RF, 3, :Q, :Y)",
              {{"D", u[0]}, {"S", u[1]}, {"W", u[2]}, {"DEPT", u[3]}, {"E", u[4]}, {"N", QString("이름") + u[4]},
               {"RF", u[5]}, {"Q", ++seq}, {"Y", u[6]}});
  }
  // Sets every filter on each call, the omitted ones to empty, so nothing carries over from the
  // search before. Returns the employee numbers, which tell the four rows apart.
  QStringList search(const char* from, const char* to, const char* dept = "", const char* work = "",
                     const char* staff = "", const char* sum = "") {
    screen->bbtCancel->click();
    screen->medSaleDate->setText(from);
    screen->medSaleDateTo->setText(to);
    screen->edtDeptName->setText(dept);
    screen->cmbWorkGubun->setCurrentText(work);
    screen->cmbStaffGubun->setCurrentText(staff);
    screen->cmb_SumYN->setCurrentText(sum);
    screen->bbtSearch->click();
    return rows(screen->rgrGrid, {4});
  }
  // Sends the view's signal directly instead of moving a mouse. It returns void because
  // ASSERT_TRUE needs that, and a failed assert leaves only this helper, not the calling test.
  void doubleClick(int row) {
    ASSERT_TRUE(screen->rgrGrid->setCurrentCell(row, 0));
    emit screen->rgrGrid->view()->doubleClicked(screen->rgrGrid->gridModel()->index(row, 0));
  }
};

TEST_P(LiftUse, FiltersTakeEveryRowWhenEmptyAndTheWeekdaysFollowTheDates) {
  open("KGI402");
  // The from date opens on the day before the business date: 13 December, a Sunday.
  EXPECT_EQ(screen->medSaleDate->Text(), "20261213");
  EXPECT_EQ(screen->wlbYoil->text(), "일요일");
  EXPECT_EQ(screen->wlbYoilEng->text(), "SUNDAY");
  screen->medSaleDateTo->setText("20261214");
  EXPECT_EQ(screen->wlbYoilEngTo->text(), "MONDAY");
  screen->medSaleDateTo->setText("202612");  // not yet a whole date: the labels stay
  EXPECT_EQ(screen->wlbYoilTo->text(), "월요일");
  EXPECT_FALSE(screen->bbtExcel->isEnabled());

  // Both end dates count, and filters narrow together: the rental shop alone would give A1 and A2,
  // and the work kind leaves A2. The last case turns the period round and finds nothing.
  const std::tuple<const char*, const char*, const char*, const char*, const char*, const char*, QStringList> cases[] = {
      {"20261212", "20261214", "", "", "", "", {"E1", "E2", "A1", "A2"}},
      {"20261213", "20261213", "", "", "", "", {"E2", "A1"}},
      {"20261212", "20261214", "", "", "A/B", "", {"A1", "A2"}},
      {"20261212", "20261214", "렌탈샵", "복리후생", "", "", {"A2"}},
      {"20261212", "20261214", "", "", "임직원", "Y", {"E1"}},
      {"20261214", "20261212", "", "", "", "", {}},
  };
  for (const auto& [from, to, dept, work, staff, sum, expected] : cases) {
    EXPECT_EQ(search(from, to, dept, work, staff, sum), expected) << from << to << dept << work << staff << sum;
    EXPECT_EQ(screen->Message(), expected.isEmpty() ? "조회할 내용이 없습니다." : "");
  }
  // The last case found no rows, and the export is enabled all the same.
  EXPECT_TRUE(screen->bbtExcel->isEnabled());
}

TEST_P(LiftUse, ARemarkIsSavedForItsRowAndARefusedSaveKeepsThePanel) {
  open("KGI402");
  search("20261212", "20261214");
  doubleClick(0);
  ASSERT_TRUE(screen->panConfirmSave->isVisible());
  doubleClick(1);  // another row refills the panel
  EXPECT_EQ(screen->edt_EmpNo->text(), "E2");
  EXPECT_EQ(screen->edt_SeqNo->text(), "2");
  EXPECT_TRUE(screen->edt_UseDate->isReadOnly());

  // 100 Hangul characters take 300 bytes in UTF-8, so this shows that the field's limit counts
  // characters, not bytes.
  const QString remark(100, QChar(u'가'));
  screen->edt_Remarks->setText(remark + "X");
  EXPECT_EQ(screen->edt_Remarks->text(), remark);  // the field takes no more
  screen->edt_DeptName2->setText("시설팀");
  screen->cmb_WorkGubun->setCurrentText("업무");
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(3, 0));  // the cursor moves on before the save
  screen->bbt_Menu_Save->click();
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_FALSE(screen->panConfirmSave->isVisible());
  // The update reached number 2, the row in the panel, although the grid stood on number 4.
  EXPECT_EQ(fx.scalar("SELECT DEPT_NAME || '|' || WORK_GUBUN || '|' || REMARKS || '|' || U_EMP_NO FROM KG050DT "
                      "WHERE SEQ_NO = 2"),
            "시설팀|업무|" + remark + "|DEMO01");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG050DT WHERE REMARKS IS NOT NULL"), "1");
  // On screen only the remark cell changes; the department shows after the next search.
  EXPECT_EQ(rows(screen->rgrGrid, {3, 8}), (QStringList{"스키운영팀|", "객실팀|" + remark, "렌탈샵|", "렌탈샵|"}));
  search("20261212", "20261214");
  EXPECT_EQ(screen->rgrGrid->cell(1, 3), "시설팀");

  // The row is gone meanwhile: refused with the procedure's message, the panel keeps its entries.
  doubleClick(2);
  // The grid still lists the row, so only the save can notice that it is gone.
  fx.exec("DELETE FROM KG050DT WHERE SEQ_NO = 3");
  screen->edt_Remarks->setText("늦은 메모");
  screen->bbt_Menu_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "자료를 저장하지 못했습니다.\r\r에러내용:\r이용내역이 없습니다. 다시 조회하십시오.");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_TRUE(screen->panConfirmSave->isVisible());
  EXPECT_EQ(screen->edt_Remarks->text(), "늦은 메모");
  EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
  screen->bbt_Menu_Cancel->click();
  EXPECT_FALSE(screen->panConfirmSave->isVisible());

  // Excel: titled with the form's caption, offered as "KGI402".
  hookExport();
  // The path the export is to be saved under, set before the button is pressed.
  saveAs = fx.testDb().folder() + "/lift";
  screen->bbtExcel->click();
  EXPECT_TRUE(offered.contains("KGI402"));
  EXPECT_EQ(fx.messages.lastText(), "저장한 Excel 파일을 불러올까요?");
  // The question whether to open the file was answered yes, so exactly one file was opened.
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(screen->windowTitle(), "frmKGI402");
}

INSTANTIATE_TEST_SUITE_P(Backends, LiftUse, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
