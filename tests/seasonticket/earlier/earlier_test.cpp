// The earlier registration screens driven as the clerk drives them, on the demo database with
// receptions of seasons 2031 and 2030 of their own (today 14 December 2031).
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>

#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/grid/gridmodel.h"
#include "seasonticket/earlier/earlier.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "seasonticket/reception/numbering.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::SeasonDataModule;
using zelu::test::typeText;

namespace {

// JPEG is lossy, so a test can't expect the exact colour back from these bytes and has to compare
// with a margin. The 248 x 276 size matters too: the photo test works out its scaled size from it.
QByteArray jpegOf(const QColor& color) {
  QImage picture(248, 276, QImage::Format_RGB32);
  picture.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG");
  return bytes;
}

// Tests fill this with designated initialisers, which must follow the order of declaration, so
// moving a field breaks the callers that name it. The defaults describe an ordinary reception in
// use. An empty ticketNo or photo has a meaning of its own in add().
struct Reception {
  QString season = "2031", acceptNo{}, name{}, useYn = "Y", ticketNo{}, appGubun = "10", internet = "N", club{},
          memberNo{}, rateGubun = "10";
  // The defaults give a discount of 600000 - 480000 = 120000, the figure the record display test
  // expects.
  qint64 unitAmt = 600000, saleAmt = 480000;
  QByteArray photo{};
  QString address2 = "101동";
};

// Holds one screen at a time over a database of its own. A test first inserts receptions, then
// calls open() and search(), and reads the result from the grid and the panel. Rows added after a
// search aren't on the grid until the next one.
class EarlierScreen : public ::testing::Test {
 protected:
  EarlierScreen() : fx(zelu::test::TestBackend::Sqlite, true) {}
  void SetUp() override {
    // The clock is pinned before a screen is built, because the season shown on opening and the
    // year buttons' fallback are checked against 2031.
    zelu::AppClock::set(QDateTime(QDate(2031, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterEarlierScreens();
  }
  void TearDown() override {
    // A drive still queued here was meant for a dialog that never opened, so the count must be
    // zero. Tests that expect leftovers have to drop them themselves.
    EXPECT_EQ(zelu::test::dropModalDrives(), 0);
    // The tester goes before the screen because it watches the model of the screen's grid.
    tester.reset();
    screen.reset();
  }
  // Replaces the open screen with a fresh one, so no lock, year or search text carries over
  // between the cases of a loop. The ASSERTs leave only this function: after a failure the calling
  // test runs on. The cast is unchecked, so programId must name a screen of this family.
  void open(const QString& programId) {
    tester.reset();
    screen.reset(static_cast<RegistrationFamilyForm*>(ScreenFactory::createProgram(programId)));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    // Focus and key clicks go astray while the window is inactive, so the test waits for
    // activation here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // In Warning mode, model inconsistencies are only logged. They don't fail the test.
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  // Returns null both when no control has the name and when it has another type. The variant test
  // relies on this to tell a control that was never built from one that is only hidden.
  template <class T = QWidget>
  T* child(const char* name) const {
    return screen->findChild<T*>(QString::fromLatin1(name));
  }
  QString text(const char* name) const {
    if (auto* e = child<TwEdit>(name)) return e->text();
    if (auto* m = child<TwMaskEdit>(name)) return m->Text();
    if (auto* n = child<TwNumLabel>(name)) return QString::number(n->Value());
    if (auto* l = child<QLabel>(name)) return l->text();
    if (auto* p = child<QPlainTextEdit>(name)) return p->toPlainText();
    return "<none>";
  }
  // Works only in search mode, since the name field is disabled otherwise. After a search that
  // left that mode, press F8 first. The text goes in as key strokes, so the field's own input
  // rules apply.
  void search(const QString& value, Qt::Key key = Qt::Key_F3) {
    QApplication::setActiveWindow(screen.get());
    screen->edt_AppName->setFocus();
    screen->edt_AppName->clear();
    typeText(screen->edt_AppName, value);
    QTest::keyClick(screen->edt_AppName, key);
  }
  void press(Qt::Key key) {
    QApplication::setActiveWindow(screen.get());
    QTest::keyClick(screen.get(), key);
  }
  // The enabled name field is the sign of search mode; there is no separate flag to ask.
  bool searchMode() const { return screen->edt_AppName->isEnabled(); }
  QStringList column(int col) const {
    QStringList cells;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) cells << screen->rgrGrid->cell(r, col);
    return cells;
  }

  // Inserts the reception alone, without a sale line. An empty ticketNo is built from the season
  // and number: season 2031 with 00001 gives "61" + "31" + "0" + "00001" = 6131000001. An empty
  // photo is bound as a typed null. Identity, phone, mail and addresses pass through database
  // functions on the way in, yet the display test expects the plain values back.
  void add(const Reception& r) {
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, GROUP_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, "
            "ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, "
            "ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, "
            "CONFIRM_DATE, YEAR_CHASU, D_NAME, REMARKS, ORG_ACCEPT_NO, PICTURE, SEX, INTERNET_YN, AFRESERVENO, "
            "NOTICE2, PRINT_YN, RF_NUMBER, EQUIPMENT) "
            "VALUES (:S, :A, :U, '00002', '20311102', :M, :N, FN_ZA010MS_03('8505052123456'), "
            "FN_ZA010MS_03('010-2222-3333'), FN_ZA010MS_03('kim@example.com'), '25440', "
            "FN_ZA010MS_10('강원도 평창군'), FN_ZA010MS_10(:AD2), '1', '20', '60', :R, '10', :AG, '11', "
            ":UA, 1, :SA, :T, '20311103', '2', :D, '접수 메모', '00009', :P, '2', :I, 'W123', '영업 메모', 'N', "
            "'RF0001', '2')",
            {{"S", r.season}, {"A", r.acceptNo}, {"U", r.useYn}, {"M", r.memberNo}, {"N", r.name},
             {"AD2", r.address2}, {"R", r.rateGubun}, {"AG", r.appGubun}, {"UA", r.unitAmt}, {"SA", r.saleAmt},
             {"T", r.ticketNo.isEmpty() ? "61" + r.season.right(2) + "0" + r.acceptNo : r.ticketNo},
             {"D", r.club}, {"I", r.internet},
             {"P", r.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(r.photo)}});
  }
  // The sale line takes its state from the reception, so the two agree. A second call with another
  // paySeq gives the same reception a second grid row.
  void addSale(const Reception& r, int paySeq) {
    fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ) VALUES (:S, :A, :Y, '100', :Q)",
            {{"S", r.season}, {"A", r.acceptNo}, {"Y", r.useYn}, {"Q", paySeq}});
  }
  void addPaid(const Reception& r) {
    add(r);
    addSale(r, 1);
  }
  // Season 2031 (and the same in 2030): 김가나다 with two sale lines, Kim Lee, and one in state D.
  void addSeasons() {
    // Both seasons get the same people because KGI180 opens on 2030 and the others on 2031. Only
    // the ticket numbers differ, through the season digits: 6130000001 against 6131000001.
    for (const QString season : {"2031", "2030"}) {
      Reception kim{.season = season, .acceptNo = "00001", .name = "김가나다"};
      addPaid(kim);
      addSale(kim, 2);
      addPaid({.season = season, .acceptNo = "00002", .name = "Kim Lee"});
      addPaid({.season = season, .acceptNo = "00003", .name = "김취소", .useYn = "D"});
    }
  }

  // Members are destroyed in reverse order, so the tester goes first, then the screen, and the
  // database last. Keep this order when adding members.
  SeasonDataModule fx;
  std::unique_ptr<RegistrationFamilyForm> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(EarlierScreen, EachVariantOpensByItsProgramIdInSearchMode) {
  struct Case {
    const char *id, *year;
    bool yearEnabled, changeCode, save, modify, rate;
    const char *idMask, *zipMask;
    int nameBytes;
    QSize box;
    bool ticketField;
    const char *orgCaption;
  };
  // KGI180 stands apart: its year is fixed on the season before, it shows the change code, and it
  // takes seven identification digits instead of thirteen. KGI200 alone has the ticket number
  // field and the search kind combo.
  const Case cases[] = {
      {"KGI170", "2031", true, false, true, false, true, "999999-9999999;0; ", "999-999;0; ", 20, {121, 137}, false, "원접수번호"},
      {"KGI180", "2030", false, true, false, true, false, "999999-9;0; ", "999-999;0; ", 30, {140, 155}, false, "통합접수번호"},
      {"KGI190", "2031", true, false, true, false, true, "999999-9999999;0; ", "999-999;0; ", 20, {121, 137}, false, "원접수번호"},
      {"KGI200", "2031", true, false, true, false, false, "999999-9999999;0; ", "999-99;0; ", 20, {120, 137}, true, "원접수번호"},
  };
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM ZA140MS WHERE PROGRAM_ID IN ('KGI170','KGI180','KGI190','KGI200')"), "4");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(ScreenFactory::hasFormClass(QStringLiteral("Tfrm") + c.id));
    open(c.id);
    // Visibility is asked relative to the screen, so the answer reflects what the screen itself
    // hid, not the state of its window.
    const QWidget* s = screen.get();
    EXPECT_EQ(screen->objectName(), QStringLiteral("frm") + c.id);
    EXPECT_EQ(screen->medYear->Text(), c.year);
    EXPECT_EQ(screen->medYear->isEnabled(), c.yearEnabled);
    EXPECT_TRUE(searchMode());
    EXPECT_FALSE(child("edtAcceptName")->isEnabled());
    EXPECT_EQ(screen->edtSelect->isVisibleTo(s), c.changeCode);
    EXPECT_EQ(screen->edtSelect->text(), "10");
    EXPECT_EQ(screen->bbtSave->isVisibleTo(s), c.save);
    EXPECT_EQ(screen->bbtAdd->isVisibleTo(s), c.save);
    EXPECT_EQ(screen->bbtipgum->isVisibleTo(s), c.modify);
    EXPECT_EQ(child("bbtRate")->isVisibleTo(s), c.rate);
    for (const char* hidden : {"bbtNewReg", "bbtPrint", "bbtPreview", "bbtipgum1", "bbtGroup", "bbt_GroupSearch"})
      EXPECT_FALSE(child(hidden)->isVisibleTo(s)) << hidden;
    EXPECT_EQ(child<TwMaskEdit>("medIDNo")->EditMask(), c.idMask);
    EXPECT_EQ(child<TwMaskEdit>("medZipCode")->EditMask(), c.zipMask);
    EXPECT_EQ(child<TwEdit>("edtAcceptName")->MaxLength(), c.nameBytes);
    EXPECT_EQ(child("pan6")->size(), c.box);
    EXPECT_EQ(child("edtSeason_no") != nullptr, c.ticketField);
    EXPECT_EQ(screen->panEntry->CaptionOf(child("edt_OrgAcceptNo"))->text(), c.orgCaption);
    // The combo is null on the other three screens, so code shared by the variants must test the
    // pointer before using it.
    EXPECT_EQ(screen->cbbNormalAgreeYN != nullptr, QString(c.id) == "KGI200");
    // F4 and F9 are captions only.
    EXPECT_TRUE(screen->popHotkeyAdd->shortcut().isEmpty());
    EXPECT_TRUE(screen->popHotkeyDelete->shortcut().isEmpty());
  }
}

// Only Refused stays in search mode. NewRegistration and Empty both end in edit mode with no rows;
// they are told apart by the focus and cleared change code of the first and the message of the
// second.
enum class Outcome { Shown, NewRegistration, Empty, Refused };

TEST_F(EarlierScreen, SearchTextDecidesBetweenRecordNewRegistrationAndNothing) {
  addSeasons();
  struct Case {
    const char *id, *combo, *text;
    Outcome outcome;
    const char* refusal;
  };
  // The limits count bytes, with two for a Hangul syllable. KGI170 and KGI180 search from three
  // bytes, so "Kim" is looked up and "김" starts a new registration. KGI200 wants four for a name,
  // which refuses "Kim" but takes "김가", and exactly ten digits for a ticket. "가나" and "Lee" also
  // show that KGI180 finds text inside a name, not just at its start.
  const Case cases[] = {
      {"KGI170", "", "김가", Outcome::Shown, ""},           // 4 bytes
      {"KGI170", "", "김", Outcome::NewRegistration, ""},   // 2 bytes
      {"KGI170", "", "Kim", Outcome::Shown, ""},
      {"KGI170", "", "Ki", Outcome::NewRegistration, ""},
      {"KGI170", "", "", Outcome::Empty, ""},
      {"KGI180", "", "가나", Outcome::Shown, ""},
      {"KGI180", "", "김", Outcome::NewRegistration, ""},
      {"KGI180", "", "Lee", Outcome::Shown, ""},
      {"KGI180", "", "없는사람", Outcome::Empty, ""},
      {"KGI190", "", "6130000001", Outcome::Shown, ""},
      {"KGI190", "", "613000000", Outcome::NewRegistration, ""},
      {"KGI190", "", "", Outcome::Empty, ""},
      {"KGI200", "10. 신청자", "김가", Outcome::Shown, ""},
      {"KGI200", "10. 신청자", "Kim", Outcome::Refused, "신청자명을 확인하세요."},
      {"KGI200", "10. 신청자", "김", Outcome::Refused, "신청자명을 확인하세요."},
      {"KGI200", "10. 신청자", "없는사람", Outcome::Empty, ""},
      {"KGI200", "20. 시즌권", "6131000002", Outcome::Shown, ""},
      {"KGI200", "20. 시즌권", "613100000", Outcome::Refused, "시즌권 번호 10자리를 확인하세요."},
      {"KGI200", "20. 시즌권", "61310000011", Outcome::Refused, "시즌권 번호 10자리를 확인하세요."},
      {"KGI200", "20. 시즌권", "6131099999", Outcome::Refused, "시즌권 번호를 찾을수가 없습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 '%2'").arg(c.id, QString::fromUtf8(c.text)).toStdString());
    open(c.id);
    // Cleared after opening, so that lastText() can only be a message of this search.
    fx.messages.clear();
    if (screen->cbbNormalAgreeYN) screen->cbbNormalAgreeYN->setCurrentText(QString::fromUtf8(c.combo));
    // The ticket numbers tried on KGI190 begin with 6130 and belong to season 2030, while the
    // screen opens on 2031.
    if (QString(c.id) == "KGI190") screen->medYear->setText("2030");
    search(QString::fromUtf8(c.text));
    switch (c.outcome) {
      case Outcome::Shown:
        EXPECT_FALSE(searchMode());
        EXPECT_GT(screen->rgrGrid->rowCount(), 0);
        // The first row must already be in the panel, without a click on the grid.
        EXPECT_EQ(text("edt_AcceptNo"), screen->rgrGrid->cell(0, RegistrationFamilyForm::colAcceptNo));
        break;
      case Outcome::NewRegistration:
        EXPECT_FALSE(searchMode());
        EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
        EXPECT_EQ(text("edt_AcceptNo"), "");
        EXPECT_EQ(screen->edtSelect->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), child("edtAcceptName"));
        break;
      case Outcome::Empty:
        EXPECT_FALSE(searchMode());
        EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
        EXPECT_EQ(screen->Message(), "조회할 내용이 없습니다.");
        break;
      case Outcome::Refused:
        EXPECT_TRUE(searchMode());
        EXPECT_EQ(fx.messages.lastText(), QString::fromUtf8(c.refusal));
        // A refusal keeps the typed text, so the clerk can correct it instead of starting over.
        EXPECT_EQ(screen->edt_AppName->text(), QString::fromUtf8(c.text));
        break;
    }
  }
}

TEST_F(EarlierScreen, ListsEachSaleLineInNumberAndStateOrderAndF3WaitsForTheCancel) {
  addSeasons();
  for (const char* id : {"KGI170", "KGI180"}) {
    SCOPED_TRACE(id);
    open(id);
    search("김가나다", Qt::Key_Return);
    EXPECT_EQ(column(RegistrationFamilyForm::colAcceptNo), (QStringList{"00001", "00001"}));
    EXPECT_EQ(column(RegistrationFamilyForm::colPaySeq), (QStringList{"1", "2"}));
    EXPECT_EQ(column(screen->RowIdColumn()), (QStringList{"1", "2"}));
    // F3 in edit mode starts no search: the grid and its row numbers stay.
    press(Qt::Key_F3);
    EXPECT_EQ(column(screen->RowIdColumn()), (QStringList{"1", "2"}));
    press(Qt::Key_F8);
    EXPECT_TRUE(searchMode());
    search("김취소");  // state D
    // KGI170 lists a reception in state D and KGI180 leaves it out, though both seasons hold the
    // same one.
    EXPECT_EQ(screen->rgrGrid->rowCount(), QString(id) == "KGI170" ? 1 : 0);
    press(Qt::Key_F8);
    search("Kim Lee");
    // Row numbers start again at 1 with each search instead of running on from the earlier ones.
    EXPECT_EQ(column(screen->RowIdColumn()), QStringList{"1"});
  }
}

TEST_F(EarlierScreen, YearButtons) {
  // KGI180 is used because its year field is locked: the buttons are the clerk's way to change it,
  // and they must work all the same.
  open("KGI180");
  screen->medYear->setText("2015");
  screen->btnMinus->click();
  EXPECT_EQ(screen->medYear->Text(), "2014");
  screen->btnPlus->click();
  screen->btnPlus->click();
  EXPECT_EQ(screen->medYear->Text(), "2016");
  // An empty year counts from the clock's year before stepping: 2031 + 1 = 2032 here, and 2031 - 1
  // = 2030 below.
  screen->medYear->setText("");
  screen->btnPlus->click();
  EXPECT_EQ(screen->medYear->Text(), "2032");  // today's calendar year, not the season's
  screen->medYear->setText("");
  screen->btnMinus->click();
  EXPECT_EQ(screen->medYear->Text(), "2030");
  EXPECT_FALSE(screen->medYear->isEnabled());
  // A year typed half is told in the clerk's words and left as it was.
  fx.messages.clear();
  screen->medYear->setText("2 15");  // the mask keeps "215"
  screen->btnPlus->click();
  EXPECT_EQ(fx.messages.lastText(), "'215'은(는) 올바른 숫자가 아닙니다.");
  EXPECT_EQ(screen->medYear->Text(), "215");
}

TEST_F(EarlierScreen, RecordDisplayFillsThePanelFromTheWholeRow) {
  const QString longName = "김가나다라마바사아자차";  // 20 bytes: longer than the grid column
  const QString longAddress = QString("가").repeated(40);
  // The sale amount is above the unit price on purpose: 600000 - 650000 = -50000, and the discount
  // must show as negative instead of being cut to zero.
  addPaid({.acceptNo = "00011", .name = longName, .appGubun = "10", .internet = "Y", .club = "",
           .unitAmt = 600000, .saleAmt = 650000, .photo = jpegOf(Qt::red), .address2 = longAddress});
  addPaid({.acceptNo = "00012", .name = longName, .appGubun = "30", .internet = "N", .club = "젤루 동호회",
           .memberNo = "2000012345"});
  // No club but a member number: this row shows that the memo goes with the member number, while
  // the club flag stays 0.
  addPaid({.acceptNo = "00013", .name = longName, .appGubun = "", .memberNo = "2000012345"});
  // The expected caption is read from the code table, so the test follows the demo data. The
  // ASSERT below stops an empty lookup from turning the comparison into one against a blank.
  const QString k0051 = fx.scalar("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'K0051' AND DETAIL = '30'");
  ASSERT_FALSE(k0051.isEmpty());
  open("KGI170");
  search("김가나");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 3);
  struct Row {
    QString applyName;
    const char *internet, *club, *discount;
    bool memo;
  };
  const Row rows[] = {{"신규", "Internet", "0", "-50000", false},
                      {k0051, "현장", "1", "120000", true},
                      {"", "현장", "0", "120000", true}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    // Moving the current row is what refills the panel; no new search is made.
    screen->rgrGrid->setCurrentCell(r, 0);
    EXPECT_EQ(text("edtAcceptName"), longName);
    EXPECT_EQ(text("wlbApplyName"), rows[r].applyName);
    EXPECT_EQ(text("wlbInternet_YN1"), rows[r].internet);
    EXPECT_EQ(text("edt_MjobDC1"), rows[r].club);
    EXPECT_EQ(text("edt_DCAmt"), rows[r].discount);
    EXPECT_EQ(child("mmo_Message")->isVisibleTo(screen.get()), rows[r].memo);
    // The row's own contacts win over the member's.
    EXPECT_EQ(text("edtTelNo"), "010-2222-3333");
    EXPECT_EQ(text("edtEmail"), "kim@example.com");
    EXPECT_EQ(text("medIDNo"), "8505052123456");
  }
  screen->rgrGrid->setCurrentCell(0, 0);
  EXPECT_EQ(text("edtAddress2"), longAddress);
  EXPECT_FALSE(child<QLabel>("image2")->pixmap().isNull());
  EXPECT_TRUE(child<QRadioButton>("rb_board")->isChecked());
  EXPECT_EQ(text("wlbMenu_Code"), "601020120");
}

TEST_F(EarlierScreen, PhotoComesFromTheRowInTheShownState) {
  // Two receptions share number 00021, one closed with a red photo and one in use with a blue one.
  // A photo fetched by season and number alone could return the red one.
  Reception closed{.acceptNo = "00021", .name = "사진주인", .useYn = "C", .photo = jpegOf(Qt::red)};
  add(closed);
  addPaid({.acceptNo = "00021", .name = "사진주인", .photo = jpegOf(Qt::blue)});
  open("KGI170");
  search("사진주인");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  const QImage shown = screen->panEntry->HeldPhoto();
  EXPECT_GT(qBlue(shown.pixel(10, 10)), 200);
  // 248 x 276 scaled to the 121 pixel width gives a height of 134.66, cut to 134, which fits the
  // 121 x 137 box.
  EXPECT_EQ(child<QLabel>("image2")->pixmap().size(), QSize(121, 134));
}

TEST_F(EarlierScreen, LocksFollowTheChangeCode) {
  addPaid({.season = "2030", .acceptNo = "00031", .name = "잠금확인", .rateGubun = "99"});
  struct Case {
    const char* code;
    bool member, printKind, ticketKind, salesMethod, acceptDate, cancelButton, remarks, method;
  };
  // Codes 10, 30 and 50 open the holder's fields and the acceptance method; 70, 80 and 90 lock
  // them and open the sales method instead. Code 10 differs from 30 and 50 only in the locked
  // ticket kind, and 70 alone opens the acceptance date and shows the extra button.
  const Case cases[] = {
      {"10", true, true, false, false, false, false, true, true},
      {"30", true, true, true, false, false, false, true, true},
      {"50", true, true, true, false, false, false, true, true},
      {"70", false, false, false, true, true, true, true, false},
      {"80", false, false, false, true, false, false, true, false},
      {"90", false, false, false, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    open("KGI180");
    // The code is set before the search, so it is already in place when the reception is shown and
    // the locks are applied.
    screen->edtSelect->setText(c.code);
    search("잠금확인");
    ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
    EXPECT_EQ(child("edtMemberNo")->isEnabled(), c.member);
    EXPECT_EQ(child("edtAcceptName")->isEnabled(), c.member);
    EXPECT_EQ(child("edtPrintGubun")->isEnabled(), c.printKind);
    EXPECT_EQ(child("edtRateGubun")->isEnabled(), c.ticketKind);
    EXPECT_EQ(child("edtAcceptGubun1")->isEnabled(), c.salesMethod);
    EXPECT_EQ(child("medAcceptDate")->isEnabled(), c.acceptDate);
    EXPECT_EQ(child("bbtipgum1")->isVisibleTo(screen.get()), c.cancelButton);
    EXPECT_EQ(child("meoRemarks")->isEnabled(), c.remarks);
    EXPECT_EQ(child("edtAcceptGubun")->isEnabled(), c.method);
    EXPECT_FALSE(child("edtGuestGubun")->isEnabled());
    EXPECT_FALSE(child("edtApplyGubun")->isEnabled());
  }
}

TEST_F(EarlierScreen, F1OpensTheFieldsLookupOrNothing) {
  addPaid({.acceptNo = "00041", .name = "룩업확인"});
  open("KGI170");
  search("룩업확인");
  struct Case {
    const char *field, *head;  // head empty: no lookup
  };
  // Only whether the second column is empty is tested. The code heads tell the reader which lookup
  // belongs to the field and aren't compared with the popup.
  const Case cases[] = {{"edtGuestGubun", "K0043"}, {"edtRateGubun", "K0031"},  {"edtPrintGubun", "K0032"},
                        {"edtApplyGubun", "K0041"}, {"edtAcceptGubun", "K0009"}, {"edtAcceptGubun1", "K0081"},
                        {"edtMemberNo", "member"},  {"medZipCode", "address"},  {"edtChasu", ""},
                        {"medIDNo", ""},            {"edtTelNo", ""},           {"edtEmail", ""},
                        {"edtAddress2", ""},        {"medAcceptDate", ""}};
  // Every field and button open, whatever the change code left locked.
  for (QWidget* w : screen->panEntry->findChildren<QWidget*>()) w->setEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    QWidget* field = child(c.field);
    bool opened = false;
    // The drive is queued before the key press, because a modal dialog holds up the test code
    // until something closes it.
    if (*c.head) zelu::test::onModal([&](QDialog* popup) {
      opened = true;
      popup->reject();
    });
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(opened, *c.head != 0);
    // Drops a drive that no dialog used, so a lookup that fails to open is reported for its own
    // field and can't affect the next one or TearDown.
    zelu::test::dropModalDrives();
  }
}

// Plain functions, so no fixture or database is needed. Fractions are dropped: 200 * 140 / 300 =
// 93.3 gives 93, and 100 * 155 / 400 = 38.75 gives 38. The result depends on more than the
// proportions, as 300 x 200 and 150 x 100 come out differently. PadLeft fills with zeros and never
// shortens a longer text.
TEST(EarlierNumbering, FitPadAndNextNumber) {
  const QSize box(140, 155);
  EXPECT_EQ(seasonticket::FitHolderPhotoSize({300, 200}, box), QSize(140, 93));
  EXPECT_EQ(seasonticket::FitHolderPhotoSize({100, 400}, box), QSize(38, 155));
  EXPECT_EQ(seasonticket::FitHolderPhotoSize({150, 100}, box), QSize(232, 155));
  EXPECT_EQ(seasonticket::PadLeft("12", 5), "00012");
  EXPECT_EQ(seasonticket::PadLeft("123456", 5), "123456");
}

TEST_F(EarlierScreen, NextReceptionNumberForDisplay) {
  open("KGI170");
  EXPECT_EQ(screen->NextAcceptNo(), "00001");
  addPaid({.acceptNo = "00099", .name = "구십구"});
  // The number follows the highest one stored, not the count of receptions: a single 00099 leads
  // to 00100. The 00001 given above was not reserved by asking for it.
  EXPECT_EQ(screen->NextAcceptNo(), "00100");
}

}  // namespace

namespace {
// KGI180 with a shown reception at 1024 x 768: every shown control lies inside the screen's
// width, which grows past 1024 where the panel needs it (the tab then scrolls). ZELU_SCREENSHOT_DIR keeps a picture.
TEST_F(EarlierScreen, Kgi180ShowsAReceptionAt1024x768) {
  addPaid({.season = "2030", .acceptNo = "00051", .name = "김화면", .club = "젤루 동호회",
           .photo = jpegOf(QColor(90, 120, 200))});
  open("KGI180");
  screen->resize(1024, 768);
  search("김화면");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  // Lets pending layout work finish before positions are read.
  QApplication::processEvents();
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || !w->isVisible()) continue;
    // Positions are relative to each control's parent, so they are mapped to the screen before
    // being compared with its width.
    const QRect r(w->mapTo(screen.get(), QPoint(0, 0)), w->size());
    EXPECT_LE(r.right(), screen->width()) << w->objectName().toStdString();
  }
  // Hidden lines take no room: the line after one follows it at once, whatever the other
  // columns hold (영업방법 then 연속구매; 주민등록번호 then 대소 beside the taller notes).
  const auto top = [&](QWidget* w) { return w->mapTo(screen.get(), QPoint(0, 0)).y(); };
  const RegistrationPanel* p = screen->panEntry;
  for (const auto& [above, below] : {std::pair<QWidget*, QWidget*>{p->edtAcceptGubun1, p->edt_YearCnt1},
                                     {p->medIDNo, p->edt_daeso}}) {
    // The parent of each field is the widget for its whole line. The next line's top may lie at
    // most one line height plus 4 pixels below, so a hidden line that still took up room between
    // them would fail here.
    QWidget* line = above->parentWidget();
    EXPECT_LE(top(below->parentWidget()) - top(line), line->sizeHint().height() + 4) << below->objectName().toStdString();
  }
  // The picture is only an aid for looking at the layout: without the variable nothing is saved,
  // and a failed save doesn't fail the test.
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kgi180.png");
}
}  // namespace
