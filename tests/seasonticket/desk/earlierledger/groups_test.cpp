// The season-ticket groups: the conditions of both group screens, the row check, the save with
// its numbering and re-read, the stored remarks, and the group list's print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/report/printerservice.h"
#include "seasonticket/desk/earlierledger/kgi070.h"
#include "seasonticket/desk/earlierledger/kgi070_procs.h"
#include "seasonticket/desk/earlierledger/kgs080.h"
#include "shell/createform.h"
#include "tests/support/procrefusal.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

struct ConditionCase {
  const char* name;
  const char *groupNo, *empNo;
  const char* groups;  // the listed group numbers
};
const ConditionCase kConditions[] = {
    {"All", "", "", "00001,00002,00003,00004"},  // the group without a clerk too
    {"Group", "00002", "", "00002"},
    {"ClerkStoredWithBlanks", "", "DEMO02", "00002,00003"},
    {"GroupAndItsClerk", "00003", "DEMO02", "00003"},
    {"GroupAndAnotherClerk", "00003", "DEMO01", ""},
};

class Groups : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    fx = std::make_unique<zelu::test::DataModuleFixture>(GetParam());
    ZELU_REQUIRE_DB(fx->testDb());
    ASSERT_TRUE(fx->available());
    RegisterScreensUnderTest();
    for (const auto& [no, name] : {std::pair{"DEMO01", "홍길동"}, {"DEMO02", "김영희"}})
      fx->exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:N, :K)", {{"N", no}, {"K", name}});
    Add("00001", "젤루스키클럽", "20310901", "DEMO01", "");
    Add("00002", "한빛상사", "20310815", "DEMO02", "A/S 담당\r\n총무팀");
    Add("00003", "설원산악회", "20310902", "DEMO02  ", "");
    Add("00004", "담당없음", "20310903", "", "");
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }
  void Add(const QString& no, const QString& name, const QString& date, const QString& emp, const QString& remarks) {
    fx->exec("INSERT INTO KG040MS (GROUP_NO, GROUP_NAME, DELEGATE_NAME, DELEGATE_TEL, DELEGATE_EMAIL, ACCEPT_DATE, "
             "CHARGE_EMP_NO, REMARKS) VALUES (:G, :N, '대표', '010', 'a@b.c', :D, :E, :R)",
             {{"G", no}, {"N", name}, {"D", date}, {"E", emp}, {"R", remarks}});
  }
  template <class T>
  std::unique_ptr<T> Open() {
    std::unique_ptr<T> form(CreateForm<T>());
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }
  template <class T>
  static void Search(T& f, const QString& groupNo, const QString& empNo) {
    f.edtGroupNo->setText(groupNo);
    f.edtChargeEmpNo->setText(empNo);
    f.bbtSearch->click();
  }
  static QString Column0(zelu::grid::Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << grid->cell(r, 0);
    return out.join(',');
  }
  std::unique_ptr<zelu::test::DataModuleFixture> fx;
};

TEST_P(Groups, BothScreensListTheGroupsOfTheirConditions) {
  auto edit = Open<TfrmKGI070>();
  auto list = Open<TfrmKGS080>();
  for (const ConditionCase& c : kConditions) {
    SCOPED_TRACE(c.name);
    edit->bbtCancel->click();
    Search(*edit, c.groupNo, c.empNo);
    const QString found = Column0(edit->rgrGrid);
    // An empty result starts a new row on the input screen.
    EXPECT_EQ(found, *c.groups ? QString::fromUtf8(c.groups) : QString());
    fx->messages.clear();
    Search(*list, c.groupNo, c.empNo);
    EXPECT_EQ(Column0(list->rgrGrid), QString::fromUtf8(c.groups));
    EXPECT_EQ(list->rgrGrid->footerText(0), QString::number(*c.groups ? QString::fromUtf8(c.groups).split(',').size() : 0));
    EXPECT_EQ(fx->messages.lastText(), *c.groups ? QString() : QStringLiteral("조회할 내용이 없습니다."));
  }
  // The clerk stored with blanks shows the clerk's name; remarks show their line breaks as "/".
  Search(*list, "", "");
  EXPECT_EQ(list->rgrGrid->cell(2, 7), QStringLiteral("김영희"));
  EXPECT_EQ(list->rgrGrid->cell(1, 8), QStringLiteral("A/S 담당/총무팀"));
  EXPECT_EQ(list->rgrGrid->displayText(1, 5), "2031-08-15");
  EXPECT_EQ(list->rgrGrid->column(0).footerFontColor(), QColor(Qt::blue));
}

// The row check in its order, each failure naming its field, then a new group is numbered
// after the largest and read back with its number.
TEST_P(Groups, RowCheckInOrderThenNewGroupNumberedAndReadAgain) {
  auto form = Open<TfrmKGI070>();
  Search(*form, "", "");
  form->bbtAdd->click();
  ASSERT_EQ(form->rgrGrid->rowCount(), 5);
  struct Step {
    QLineEdit* field;
    const char* value;
    const char* refusal;  // the message before this field is filled
  };
  const Step steps[] = {
      {form->edtMemberName, "새단체", "단체명"},       {form->edtDelegateName, "이대표", "대표자명"},
      {form->edtDelegateTel, "010-1234", "연락처"},   {form->edtDelegateEmail, "new@example.com", "E-Mail"},
      {form->medAcceptDate, "20311301", "접수일자"},  {form->medAcceptDate, "20311001", "접수일자"},
      {form->edtChargeEmpNo1, "NOBODY", "담당직원"},  {form->edtChargeEmpNo1, "DEMO01", "담당직원명"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.refusal);
    fx->messages.clear();
    form->bbtSave->click();
    EXPECT_EQ(fx->messages.lastText(), QString::fromUtf8(s.refusal) + "을(를) 정확히 입력하십시오.");
    EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG040MS"), "4");
    s.field->setFocus(Qt::OtherFocusReason);
    s.field->setText(QString::fromUtf8(s.value));
    form->meoRemarks->setFocus(Qt::OtherFocusReason);  // leaving the field writes it into the row
  }
  EXPECT_EQ(form->wlbChargeEmpName1->text(), QStringLiteral("홍길동"));
  form->meoRemarks->setPlainText(QStringLiteral("첫 줄\n1/2 할인"));
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(fx->messages.lastText(), QStringLiteral("데이타를 저장하시겠습니까?"));
  EXPECT_EQ(form->Message(), QStringLiteral("자료를 저장했습니다."));
  EXPECT_EQ(fx->scalar("SELECT GROUP_NAME || '|' || ACCEPT_DATE || '|' || CHARGE_EMP_NO || '|' || I_EMP_NO FROM KG040MS "
                       "WHERE GROUP_NO = '00005'"),
            QStringLiteral("새단체|20311001|DEMO01|DEMO01"));
  EXPECT_EQ(fx->scalar("SELECT REMARKS FROM KG040MS WHERE GROUP_NO = '00005'"), QStringLiteral("첫 줄\r\n1/2 할인"));
  // Read again: the new group shows its number, and a second save sends nothing new.
  EXPECT_EQ(Column0(form->rgrGrid), "00001,00002,00003,00004,00005");
  EXPECT_EQ(form->rgrGrid->cell(4, 8), QStringLiteral("첫 줄/1/2 할인"));
  form->bbtSave->click();
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG040MS"), "5");
}

// A remark with "/" survives a change of another field, and the memo shows the stored text.
TEST_P(Groups, StoredRemarksKeepTheirSlashesAndLineBreaks) {
  auto form = Open<TfrmKGI070>();
  Search(*form, "00002", "");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->meoRemarks->toPlainText(), QStringLiteral("A/S 담당\n총무팀"));
  form->edtDelegateTel->setFocus(Qt::OtherFocusReason);
  form->edtDelegateTel->setText("02-555-0000");
  form->meoRemarks->setFocus(Qt::OtherFocusReason);
  form->edtDelegateTel->setFocus(Qt::OtherFocusReason);
  form->bbtSave->click();
  EXPECT_EQ(form->Message(), QStringLiteral("자료를 저장했습니다."));
  EXPECT_EQ(fx->scalar("SELECT DELEGATE_TEL || '|' || REMARKS || '|' || U_EMP_NO FROM KG040MS WHERE GROUP_NO = '00002'"),
            QStringLiteral("02-555-0000|A/S 담당\r\n총무팀|DEMO01"));
}

// The procedure numbers in five digits after the largest number and refuses a change of a
// group that is not there.
TEST_P(Groups, ProcedureNumbersAfterTheLargestAndChangesByKey) {
  zelu::db::ProcParams p;
  p.setValue("AGROUP_NAME", "직접");
  p.setValue("AACCEPT_DATE", "20311111");
  p.setValue("AU_EMP_NO", "DEMO02");
  p.setValue("AEDITSTATUS", "2");
  fx->exec("UPDATE KG040MS SET GROUP_NO = '00041' WHERE GROUP_NO = '00004'");
  {
    zelu::db::DbTransaction tx(fx->db());
    PR_KGI070_01(fx->db(), p);
    PR_KGI070_01(fx->db(), p);
    tx.commit();
  }
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG040MS WHERE GROUP_NO IN ('00042', '00043') AND GROUP_NAME = '직접'"), "2");
  p.setValue("AEDITSTATUS", "1");
  p.setValue("AGROUP_NO", "00099");
  zelu::db::DbTransaction tx(fx->db());
  EXPECT_THROW(PR_KGI070_01(fx->db(), p), zelu::db::DbError);
}

// The group's dates are checked by the procedure itself, for a new group and a changed one:
// the accept date a calendar day, the cancel date empty or a calendar day not before it.
TEST_P(Groups, ProcedureRefusesDatesThatAreNoDaysOrEndBeforeTheyBegin) {
  const struct {
    const char *accepted, *cancelled, *reason;
  } cases[] = {
      {"20311345", "", "접수일자이(가) 날짜가 아닙니다 (20311345)."},
      {"2031", "", "접수일자이(가) 날짜가 아닙니다 (2031)."},
      {"", "", "접수일자이(가) 없습니다."},
      {"20311001", "20310230", "취소일자이(가) 날짜가 아닙니다 (20310230)."},
      {"20311001", "203110", "취소일자이(가) 날짜가 아닙니다 (203110)."},
      {"20311001", "20310930", "취소일자가 접수일자보다 앞섭니다."},
  };
  const QString before = fx->scalar("SELECT COUNT(*) || '|' || COUNT(U_DATE) FROM KG040MS");
  for (const char* status : {"2", "1"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(status) + " " + c.accepted + " " + c.cancelled);
      zelu::db::ProcParams p;
      p.setValue("AGROUP_NO", *status == '1' ? "00001" : "");
      p.setValue("AGROUP_NAME", "직접");
      p.setValue("AACCEPT_DATE", c.accepted);
      p.setValue("ACANCEL_DATE", c.cancelled);
      p.setValue("AU_EMP_NO", "DEMO02");
      p.setValue("AEDITSTATUS", status);
      EXPECT_EQ(zelu::test::RefusalOf(fx->db(), PR_KGI070_01, p), QString::fromUtf8(c.reason));
    }
  }
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) || '|' || COUNT(U_DATE) FROM KG040MS"), before);

  // A group given up on the day it was accepted, or later, is stored.
  zelu::db::ProcParams p;
  for (const auto& [name, value] : {std::pair{"AGROUP_NO", "00001"}, {"AGROUP_NAME", "젤루스키클럽"},
                                    {"AACCEPT_DATE", "20310901"}, {"ACANCEL_DATE", "20310901"}, {"AEDITSTATUS", "1"}})
    p.setValue(name, value);
  EXPECT_EQ(zelu::test::RefusalOf(fx->db(), PR_KGI070_01, p), "");
  EXPECT_EQ(fx->scalar("SELECT CANCEL_DATE FROM KG040MS WHERE GROUP_NO = '00001'"), "20310901");
}

// The screen has no check of its own for the cancel date: the procedure's reason is shown
// and the group keeps what it had.
TEST_P(Groups, ACancelDateThatIsNoDayIsRefusedOnTheScreen) {
  auto form = Open<TfrmKGI070>();
  Search(*form, "00002", "");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  form->medCancelDate->setFocus(Qt::OtherFocusReason);
  form->medCancelDate->setText("20311345");
  form->meoRemarks->setFocus(Qt::OtherFocusReason);  // leaving the field writes it into the row
  fx->messages.clear();
  form->bbtSave->click();
  QStringList texts;
  for (const auto& box : fx->messages.boxes()) texts << box.text;
  EXPECT_EQ(texts, (QStringList{QStringLiteral("데이타를 저장하시겠습니까?"),
                                 QStringLiteral("취소일자이(가) 날짜가 아닙니다 (20311345).")}));
  EXPECT_NE(form->Message(), QStringLiteral("자료를 저장했습니다."));
  EXPECT_EQ(fx->scalar("SELECT COALESCE(CANCEL_DATE, '-') FROM KG040MS WHERE GROUP_NO = '00002'"), "-");
}

// The printed condition lines name the group and the clerk.
TEST_P(Groups, PrintShowsTheGroupsAndClerksNames) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  QTemporaryDir dir;
  const QString pdf = dir.filePath("kgp080.pdf");
  auto form = Open<TfrmKGS080>();
  form->edtGroupNo->setFocus(Qt::OtherFocusReason);
  form->edtGroupNo->setText("00003");
  QTest::keyClick(form->edtGroupNo, Qt::Key_Return);  // leaving shows the name
  ASSERT_TRUE(form->edtChargeEmpNo->hasFocus());
  EXPECT_EQ(form->wlbGroupName->text(), QStringLiteral("설원산악회"));
  QTest::keyClicks(form->edtChargeEmpNo, "DEMO02");
  QTest::keyClick(form->edtChargeEmpNo, Qt::Key_Return);
  EXPECT_EQ(form->wlbChargeEmpName->text(), QStringLiteral("김영희"));
  ASSERT_EQ(Column0(form->rgrGrid), "00003");
  // Another group typed after the search: the print still names the group searched.
  form->edtGroupNo->setFocus(Qt::OtherFocusReason);
  form->edtGroupNo->setText("99999");
  QTest::keyClick(form->edtGroupNo, Qt::Key_Return);
  ASSERT_NE(form->wlbGroupName->text(), QStringLiteral("설원산악회"));
  auto& printer = zelu::report::PrinterService::instance();
  printer.setOutputFile(pdf);
  fx->messages.clear();
  form->bbtPrint->click();
  printer.setOutputFile({});
  EXPECT_TRUE(fx->messages.boxes().isEmpty()) << fx->messages.lastText().toStdString();
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
  for (const char* expected : {"시즌권단체 현황", "단체번호 : 설원산악회", "담당직원 : 김영희", "E-MAIL", "2031-09-02", "KGP080"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_TRUE(QString(text).remove(' ').contains("합계:1"));
}

INSTANTIATE_TEST_SUITE_P(Backends, Groups, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
