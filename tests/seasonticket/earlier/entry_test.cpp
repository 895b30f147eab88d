// The applicant entry of the earlier registration screens: what the identification, the
// member number and the exit from the identification fill in, per screen.
#include <QSignalBlocker>

#include "tests/seasonticket/earlier/entryfixture.h"

namespace {

using earliertest::EntryScreen;

class ApplicantEntry : public ::testing::Test, public EntryScreen {
 protected:
  void SetUp() override {
    start();
    ZELU_REQUIRE_DATA_MODULE(fx);
  }
};

TEST_F(ApplicantEntry, IdentificationDerivesAgeGroupAndSexOnEachScreen) {
  // Season 2026. Each step keeps what the step before it showed unless it derives anew.
  struct Step {
    const char* idNo;  // thirteen digits; KGI180 is given the first seven
    const char *daeso, *daesoName, *sex, *sexName;
  };
  const Step steps[] = {
      {"9001011234568", "1", "대인", "1", "남자"},  // 1990: 36
      {"2001013234566", "2", "소인", "3", "남자"},  // the digit after the date gives the century: 6
      {"2503151234566", "1", "대인", "1", "남자"},  // born 1925: 101
      {"2811152234566", "1", "대인", "2", "여자"},  // born 1928: 98
      {"1401014234567", "2", "소인", "4", "여자"},  // 12
      {"1301015234562", "1", "대인", "5", "남자"},  // 5 is the 1900s: 113
      {"1401010234567", "1", "대인", "5", "남자"},  // 0 is born 1814 and no sex digit: sex as it was
      {"0505056234568", "1", "대인", "6", "여자"},  // 6 is the 1900s: 121
      {"1401017234567", "2", "소인", "6", "여자"},  // 7, 8 and 9 leave it too
      {"1401018234567", "2", "소인", "6", "여자"},
      {"9001019234567", "1", "대인", "6", "여자"},
  };
  for (const char* id : {"KGI170", "KGI180", "KGI190", "KGI200"}) {
    SCOPED_TRACE(id);
    openEmpty(id);
    const bool seven = QString(id) == "KGI180";
    for (const Step& s : steps) {
      SCOPED_TRACE(s.idNo);
      p->medIDNo->setText(seven ? QString(s.idNo).left(7) : QString(s.idNo));
      EXPECT_EQ(p->edt_daeso->text(), s.daeso);
      EXPECT_EQ(p->lblDaeSo->text(), s.daesoName);
      EXPECT_EQ(p->wlbMenu_Item4->text(), s.daesoName);
      EXPECT_EQ(p->edt_sex->text(), s.sex);
      EXPECT_EQ(p->lblSex->text(), s.sexName);
    }
    // The other screens' length derives nothing.
    p->medIDNo->setText(seven ? QStringLiteral("2001013234566") : QStringLiteral("2001013"));
    if (!seven) {
      EXPECT_EQ(p->edt_daeso->text(), "1");
      EXPECT_EQ(p->edt_sex->text(), "6");
    }
  }
}

TEST_F(ApplicantEntry, ConsecutivePurchasesAndClubOfANewEntry) {
  // The purchase view counts receptions in use of any season, as stored.
  addReception("2024", "00901", "9001011234568", "1");
  addReception("2025", "00901", "9001011234568", "3");
  addReception("2025", "00902", "9001011234568", "4", "C");  // not in use
  addClub("9001011234568", "젤루 스키 동호회");
  addClub("9001011234568", "젤루 스키 동호회");
  // KGI180 reads the receptions in use of the season it shows (2025).
  addReception("2025", "00903", "1401013", "3");
  addReception("2025", "00904", "1301015", "5");
  addReception("2026", "00905", "0505056", "2");  // another season

  struct Case {
    const char *screen, *idNo, *count, *shown, *count10, *useYn, *club, *clubFlag;
  };
  const Case cases[] = {
      {"KGI170", "2001013234566", "0", "0년", "", "", "", "0"},
      {"KGI170", "9001011234568", "3", "3년", "", "", "젤루 스키 동호회", "2"},
      {"KGI190", "9001011234568", "3", "3년", "", "", "젤루 스키 동호회", "2"},
      {"KGI200", "9001011234568", "3", "3년", "", "", "젤루 스키 동호회", "2"},
      {"KGI180", "2001013", "1", "1년", "0", "", "", "0"},
      {"KGI180", "1401013", "4", "4년", "3", "Y", "", "0"},
      {"KGI180", "1301015", "5", "5년", "5", "Y", "", "0"},
      {"KGI180", "0505056", "1", "1년", "0", "", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.screen, c.idNo).toStdString());
    openEmpty(c.screen);
    p->medIDNo->setText(c.idNo);
    EXPECT_EQ(p->edt_YearCnt1->text(), c.count);
    EXPECT_EQ(p->wlbMenu_Item6->text(), c.shown);
    EXPECT_EQ(p->edt_YearCnt10->text(), c.count10);
    EXPECT_EQ(p->edt_Use_YN->text(), c.useYn);
    EXPECT_EQ(p->wlbMenu_Item7->text(), c.club);
    EXPECT_EQ(p->edt_MjobDC1->text(), c.clubFlag);
  }

  // With rows on the grid the row supplies them: nothing is looked up.
  openEmpty("KGI170");
  {
    const QSignalBlocker quiet(screen->rgrGrid);
    screen->rgrGrid->appendRow();
  }
  p->edt_YearCnt1->setText("7");
  p->medIDNo->setText("9001011234568");
  EXPECT_EQ(p->edt_YearCnt1->text(), "7");
  EXPECT_EQ(p->edt_MjobDC1->text(), "");
  EXPECT_EQ(p->edt_daeso->text(), "1");  // the age group still follows
}

TEST_F(ApplicantEntry, MemberNumberFillsOrEmptiesTheContacts) {
  fx.exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, ID_NO, MOBILE_TEL, E_MAIL, HOME_POST, HOME_ADDRESS1, "
          "HOME_ADDRESS2) VALUES ('M0901', '박회원', FN_ZA010MS_03('2001014234565'), FN_ZA010MS_03('010-9090-1212'), "
          "FN_ZA010MS_03('park@example.com'), '25440', FN_ZA010MS_03('강원도 평창군'), FN_ZA010MS_03('101호'))");
  for (const char* id : {"KGI170", "KGI180"}) {
    SCOPED_TRACE(id);
    openEmpty(id);
    p->edtMemberNo->setText("M0901");
    EXPECT_EQ(p->medIDNo->Text(), QString(id) == "KGI180" ? "2001014" : "2001014234565");
    EXPECT_EQ(p->edt_daeso->text(), "2");
    EXPECT_EQ(p->lblSex->text(), "여자");
    EXPECT_EQ(p->edtTelNo->text(), "010-9090-1212");
    EXPECT_EQ(p->edtEmail->text(), "park@example.com");
    EXPECT_EQ(p->medZipCode->Text(), "25440");
    EXPECT_EQ(p->wlbAddress1->text(), "강원도 평창군");
    EXPECT_EQ(p->edtAddress2->text(), "101호");
    p->edtMemberNo->setText("M0999");  // no such member
    for (QString value : {p->medIDNo->Text(), p->edtTelNo->text(), p->edtEmail->text(), p->medZipCode->Text(),
                          p->wlbAddress1->text(), p->edtAddress2->text()})
      EXPECT_EQ(value, "");
  }
}

TEST_F(ApplicantEntry, LeavingTheIdentificationChecksItAndSetsItsLayout) {
  struct Case {
    const char *screen, *typed;
    bool asked, yes;
    const char *kept, *mask;
  };
  const Case cases[] = {
      {"KGI170", "", false, true, "", "999999-9999999;0; "},
      {"KGI170", "9001011234568", false, true, "9001011234568", "999999-9999999;0; "},
      {"KGI170", "9001011234567", true, false, "", "999999-9999999;0; "},  // wrong check digit, No
      {"KGI170", "9001011234567", true, true, "9001011234567", "999999-9999999;0; "},
      {"KGI200", "1234567890", true, true, "1234567890", "999-99-99999;0; "},  // not 13: business layout
      {"KGI180", "900101", true, false, "", "999999-9;0; "},
      {"KGI180", "900101", true, true, "900101", "999999-9;0; "},
      {"KGI180", "9001011", false, true, "9001011", "999999-9;0; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 '%2' %3").arg(c.screen, c.typed).arg(c.yes).toStdString());
    openEmpty(c.screen);
    fx.messages.clear();
    if (c.asked) fx.messages.answerNext(c.yes);
    p->medIDNo->setFocus();
    QTest::keyClick(p->medIDNo, Qt::Key_Home);
    zelu::test::typeText(p->medIDNo, c.typed);
    p->edtTelNo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(texts(), c.asked ? QStringList{"주민/사업자번호가 틀립니다. 계속 하시겠습니까?"} : QStringList{});
    EXPECT_EQ(p->medIDNo->Text(), c.kept);
    EXPECT_EQ(p->medIDNo->EditMask(), c.mask);
    if (c.asked && !c.yes) { EXPECT_EQ(QApplication::focusWidget(), p->medIDNo); }
  }
}

// A code lookup closed with Esc decides nothing: the issue kind stays as chosen (no default for
// the ticket kind, no issue-kind lookup after it), and the cash receipt keeps its number.
TEST_F(ApplicantEntry, ALookupClosedWithEscChangesNothing) {
  const auto escape = [] { zelu::test::onModal([](QDialog* d) { d->reject(); }); };
  openEmpty("KGI170");
  p->edtPrintGubun->setText("80");
  for (const char* kind : {"10", "50"}) {
    SCOPED_TRACE(kind);
    p->edtRateGubun->setText(kind);
    escape();
    escape();  // the issue-kind lookup, were one opened after the first
    p->sbtRateGubun->click();
    EXPECT_EQ(zelu::test::dropModalDrives(), 1);
    EXPECT_EQ(p->edtRateGubun->text(), kind);
    EXPECT_EQ(p->edtPrintGubun->text(), "80");
  }

  openEmpty("KGI360");
  p->edtTaxGubun->setText("3");
  p->edtTaxPhone->setPlainText("010-5555-6666");
  p->edtTaxComGubun->setText("2");
  escape();
  p->sbtTaxGubun1->click();
  EXPECT_EQ(p->edtTaxPhone->toPlainText(), "010-5555-6666");
  EXPECT_EQ(p->edtTaxComGubun->text(), "2");
}

}  // namespace
