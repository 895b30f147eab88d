// The photo check job driven as the desk drives it, on both backends: the four lists on one
// fixture, Space marking, the save with its stop at an unreadable photo, the error table
// entered twice and deleted again, the photo fitted into its box, and the Excel refusal.
#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QRadioButton>
#include <QTest>

#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/office/desktop.h"
#include "seasonticket/desk/currentledger/kgs122.h"
#include "shell/screenfactory.h"
#include "shell/startupscreens.h"
#include "tests/seasonticket/desk/deskfixture.h"
#include "tests/seasonticket/desk/listrows.h"
#include "tests/shell/datamodule_fixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

namespace {

QByteArray Jpeg(int w, int h) { return zelu::test::JpegBytes(w, h); }

class Kgs122 : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Season 2031 (14 December 2031). Ticket numbers run against the reception numbers, so the
    // lists' order shows.
    add("00001", "6131000009", "가사진", Jpeg(40, 50), "");
    add("00002", "6131000008", "나확인", Jpeg(40, 50), "Y");
    add("00003", "6131000007", "다없음", {}, "");
    add("00004", "6131000006", "라없음확인", {}, "Y");
    add("00005", "6131000005", "마오류", Jpeg(40, 50), "");
    add("00006", "6131000004", "바취소", Jpeg(40, 50), "", "C");
    add("00007", "6130000003", "사지난", Jpeg(40, 50), "", "Y", "2030");
    add("00008", "6131000002", "아환불", Jpeg(40, 50), "", "Y", "2031", -1);
    fx->exec("INSERT INTO KG220PT (SEASON_YEAR, ACCEPT_NO, SEASON_TICKET_NO, APPLICANT_NAME, TEL_NO) "
             "VALUES ('2031', '00005', '6131000005', '마오류', FN_ZA010MS_03('010-5555-0005'))");
    screen.reset(static_cast<TfrmKGS122*>(ScreenFactory::createProgram("KGS122")));
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->view()->model());
    screen->resize(1024, 640);
    screen->show();
    QApplication::setActiveWindow(screen.get());
  }
  void TearDown() override {
    tester.reset();
    screen.reset();
    DeskTest::TearDown();
  }
  void add(const QString& no, const QString& ticket, const QString& name, const QByteArray& photo,
           const QString& checked, const QString& use = "Y", const QString& season = "2031", qint64 amount = 300000) {
    fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, SEASON_TICKET_NO, TEL_NO, "
             "YEAR_CHASU, M_VIRTUALID, PICTURE, SEASON_TICKET_AMT) VALUES (:S, :A, :U, :N, :T, "
             "FN_ZA010MS_03(:P), '2', :M, :F, :X)",
             {{"S", season}, {"A", no}, {"U", use}, {"N", name}, {"T", ticket}, {"P", "010-1111-" + no.right(4)},
              {"M", checked}, {"F", photo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(photo)},
              {"X", amount}});
  }
  void search(int kind) {
    if (screen->bbtCancel->isEnabled()) screen->bbtCancel->click();
    screen->RG_JOBItems->button(kind)->click();
    screen->bbtSearch->click();
  }
  QStringList rows() const {
    QStringList out;
    auto* g = screen->rgrGrid;
    for (int r = 0; r < g->rowCount(); ++r)
      out << g->cell(r, TfrmKGS122::colAcceptNo) + "|" + g->cell(r, TfrmKGS122::colTelNo) + "|" +
                 g->cell(r, TfrmKGS122::colState) + "|" + g->cell(r, TfrmKGS122::colCheck);
    return out;
  }
  QStringList acceptNos() const {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) out << screen->rgrGrid->cell(r, TfrmKGS122::colAcceptNo);
    return out;
  }
  void doubleClick(int row) {
    auto* view = screen->rgrGrid->view();
    screen->rgrGrid->setCurrentCell(row, 1);
    const QPoint cell = view->visualRect(view->model()->index(row, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
  }
  void check(int row) { screen->rgrGrid->setCell(row, TfrmKGS122::colCheck, "Y"); }
  QString checkedFlags() {
    return scalar("SELECT " + QString(GetParam() == TestBackend::Postgres ? "STRING_AGG(COALESCE(M_VIRTUALID, '-'), '' "
                                                                            "ORDER BY ACCEPT_NO)"
                                                                          : "GROUP_CONCAT(COALESCE(M_VIRTUALID, '-'), '')") +
                  " FROM (SELECT ACCEPT_NO, M_VIRTUALID FROM KG220MS WHERE SEASON_YEAR = '2031' AND USE_YN = 'Y' "
                  "ORDER BY ACCEPT_NO) X");
  }
  // A writer called by name, as another program could, committed when it goes through: its
  // refusal, or "".
  QString callWriter(const char* name, const zelu::db::ProcParams& params) {
    const zelu::db::ProcFunction writer = zelu::db::WriterRegistry::find(QString::fromLatin1(name));
    if (!writer) return QStringLiteral("no writer ") + name;
    zelu::db::ProcParams p = params;
    try {
      zelu::db::DbTransaction tx(fx->testDb().db());
      writer(fx->testDb().db(), p);
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      return e.message();
    }
    return {};
  }

  std::unique_ptr<TfrmKGS122> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_P(Kgs122, FourListsOfTheCurrentSeason) {
  EXPECT_TRUE(screen->RG_JOBItems->button(0)->isChecked());
  EXPECT_EQ(screen->bbtSave->text(), "Save(F2)");
  EXPECT_FALSE(screen->bbtAdd->isVisible());
  const std::vector<std::pair<int, QStringList>> cases = {
      {0, {"00001|010-1111-0001||N"}},
      {1, {"00004|010-1111-0004|정상|N", "00003|010-1111-0003||N"}},
      {2, {"00005|010-1111-0005||N", "00004|010-1111-0004|정상|N", "00003|010-1111-0003||N",
           "00002|010-1111-0002|정상|N", "00001|010-1111-0001||N"}},
      {3, {"00005|010-5555-0005||N"}},
  };
  for (const auto& [kind, expected] : cases) {
    SCOPED_TRACE(kind);
    search(kind);
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(screen->bbtSave->isVisible(), kind != 3);
    EXPECT_EQ(screen->bbtDelete->isVisible(), kind == 3);
  }
}

TEST_P(Kgs122, SpaceTogglesTheMarkAndMovesOnTheLastRowStays) {
  search(1);
  auto* view = screen->rgrGrid->view();
  view->setFocus();
  screen->rgrGrid->setCurrentCell(0, TfrmKGS122::colCheck);
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(rows(), (QStringList{"00004|010-1111-0004|정상|Y", "00003|010-1111-0003||N"}));
  EXPECT_EQ(screen->rgrGrid->currentRow(), 1);
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(screen->rgrGrid->cell(1, TfrmKGS122::colCheck), "Y");
  EXPECT_EQ(screen->rgrGrid->currentRow(), 1);
  QTest::keyClick(view, Qt::Key_Space);  // unchecks, stays on the last row
  EXPECT_EQ(screen->rgrGrid->cell(1, TfrmKGS122::colCheck), "N");
  EXPECT_EQ(screen->rgrGrid->currentRow(), 1);
  fx->messages.clear();
  screen->bbtCancel->click();  // marks are no changes: nothing is asked
  EXPECT_TRUE(fx->messages.boxes().isEmpty());
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
}

TEST_P(Kgs122, SaveMarksTheCheckedRowsAndStopsAtAnUnreadablePhoto) {
  search(2);
  fx->messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(boxes(), (QStringList{"체크한 자료를 작업완료로 저장하시겠습니까?", "작업할 자료를 체크해주세요"}));
  EXPECT_EQ(checkedFlags(), "-Y-Y--");

  // 00005 and 00001 have readable photos; 00003 none, which stops the save at it.
  check(0);
  check(2);
  check(4);
  fx->messages.clear();
  screen->bbtSave->click();
  ASSERT_EQ(boxes().size(), 2);
  EXPECT_EQ(boxes()[1], "접수번호 00003 의 사진을 읽을 수 없어 저장을 멈췄습니다.");
  EXPECT_EQ(checkedFlags(), "-Y-YY-");
  EXPECT_EQ(screen->Memo1->toPlainText(), "00005");

  fx->exec("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00003'", {{"P", QByteArray("not a jpeg at all")}});
  fx->messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(boxes().value(1), "접수번호 00003 의 사진을 읽을 수 없어 저장을 멈췄습니다.");
  fx->exec("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00003'", {{"P", Jpeg(30, 30)}});
  fx->messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(boxes().value(1), "작업 완료 : 3 건");
  EXPECT_EQ(checkedFlags(), "YYYYY-");
  EXPECT_EQ(screen->Memo1->toPlainText(), "00005\n00003\n00001");
  EXPECT_FALSE(screen->image2->pixmap().isNull());  // the last saved row's photo
}

// Called by name, a mark refuses a reception whose stored photo does not read (none, or no
// JPEG), as its screen stops at it, and marks nothing; a readable one is marked.
TEST_P(Kgs122, MarkByNameRefusesAPhotoThatDoesNotRead) {
  fx->exec("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00001'", {{"P", QByteArray("not a jpeg at all")}});
  for (const QString no : {"00001", "00003", "00005"}) {
    zelu::db::ProcParams p;
    p.setValue("SEASON_YEAR", "2031");
    p.setValue("ACCEPT_NO", no);
    EXPECT_EQ(callWriter("MarkPhotoChecked", p),
              no == "00005" ? QString() : "접수번호 " + no + " 의 사진을 읽을 수 없어 저장을 멈췄습니다.")
        << no.toStdString();
  }
  EXPECT_EQ(checkedFlags(), "-Y-YY-");
}

// The error entry stores the telephone as cipher text: a number whose cipher would not fit its
// column is refused by the entry itself, alike on both backends, and nothing is stored.
TEST_P(Kgs122, AnErrorEntryWhoseTelephoneCannotFitIsRefusedAlike) {
  zelu::db::ProcParams p;
  p.setValue("SEASON_YEAR", "2031");
  p.setValue("ACCEPT_NO", "00001");
  p.setValue("TEL_NO", QString(100, QChar(0xAC00)));
  const QString before = scalar("SELECT COUNT(*) FROM KG220PT");
  EXPECT_EQ(callWriter("SavePhotoError", p), "전화번호이(가) 75자를 넘습니다 (100자).");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220PT"), before);
}

// The consecutive-purchase count is kept in text and read as a number: the entry stores only a
// whole number that fits its column, alike on both backends. It is the reception's own (2): a
// count sent that differs is refused, one left empty is read from the reception.
TEST_P(Kgs122, AnErrorEntryKeepsTheConsecutivePurchaseCountAsAWholeNumber) {
  const struct {
    const char* count;
    QString refusal;
  } cases[] = {
      {"2년", "연속구매년수이(가) 숫자가 아닙니다 (2년)."},
      {"1.5", "연속구매년수이(가) 숫자가 아닙니다 (1.5)."},
      {"-1", "연속구매년수에 음수는 입력할 수 없습니다 (-1)."},
      {"10000", "연속구매년수이(가) 너무 큽니다 (10000)."},
      {"3", "연속구매년수(3)이(가) 저장된 값(2)과 다릅니다. 다른 곳에서 변경되었을 수 있으니 다시 조회하십시오."},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    zelu::db::ProcParams p;
    p.setValue("SEASON_YEAR", "2031");
    p.setValue("ACCEPT_NO", "00001");
    p.setValue("YEAR_CHASU", QString::fromUtf8(c.count));
    const QString before = scalar("SELECT COUNT(*) FROM KG220PT");
    EXPECT_EQ(callWriter("SavePhotoError", p), c.refusal);
    if (!c.refusal.isEmpty()) {
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220PT"), before);
    }
  }
  EXPECT_EQ(scalar("SELECT YEAR_CHASU || '|' || SEASON_TICKET_NO || '|' || APPLICANT_NAME || '|' || FN_ZA010MS_04(TEL_NO) "
                   "FROM KG220PT WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00001'"),
            "2|6131000009|가사진|010-1111-0001");
}

TEST_P(Kgs122, MarksGoToTheSearchedSeasonsReceptionInUse) {
  // 00001 also has a replaced row of season 2031 and a reception of season 2032.
  add("00001", "6131000009", "가사진", Jpeg(40, 50), "", "C");
  add("00001", "6132000001", "다음해", Jpeg(40, 50), "", "Y", "2032");
  search(0);
  ASSERT_EQ(acceptNos(), QStringList{"00001"});
  check(0);
  // The season changes with the list open (1 January 2033 - 180 days lies in 2032).
  zelu::AppClock::set(QDateTime(QDate(2033, 1, 1), QTime(10, 0)));
  fx->messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(boxes().value(1), "작업 완료 : 1 건");
  EXPECT_EQ(scalar("SELECT COALESCE(M_VIRTUALID, '-') FROM KG220MS WHERE ACCEPT_NO = '00001' AND USE_YN = 'C'"), "-");
  EXPECT_EQ(checkedFlags(), "YY-Y--");
  EXPECT_EQ(scalar("SELECT COALESCE(M_VIRTUALID, '-') FROM KG220MS WHERE SEASON_YEAR = '2032'"), "-");
}

TEST_P(Kgs122, ErrorTableHoldsOneRowPerReceptionAndItsDeleteReturnsIt) {
  search(0);
  ASSERT_EQ(acceptNos(), QStringList{"00001"});
  fx->messages.clear();
  doubleClick(0);
  EXPECT_EQ(fx->messages.lastText(), "접수번호 : 00001\r성        명 : 가사진\r\rError 사진테이블에 저장하시겠습니까?");
  fx->exec("UPDATE KG220MS SET APPLICANT_NAME = '가사진2' WHERE ACCEPT_NO = '00001'");
  search(2);
  doubleClick(acceptNos().indexOf("00001"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220PT WHERE ACCEPT_NO = '00001'"), "1");
  EXPECT_EQ(scalar("SELECT APPLICANT_NAME FROM KG220PT WHERE ACCEPT_NO = '00001'"), "가사진2");
  EXPECT_EQ(scalar("SELECT U_EMP_NO FROM KG220PT WHERE ACCEPT_NO = '00001'"), "DEMO01");
  // The telephone is kept protected and reads back through the read function.
  EXPECT_FALSE(scalar("SELECT TEL_NO FROM KG220PT WHERE ACCEPT_NO = '00001'").contains("1111"));
  EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(TEL_NO) FROM KG220PT WHERE ACCEPT_NO = '00001'"), "010-1111-0001");

  search(0);
  EXPECT_TRUE(acceptNos().isEmpty());
  search(3);
  EXPECT_EQ(acceptNos(), (QStringList{"00001", "00005"}));
  fx->messages.clear();
  doubleClick(0);
  EXPECT_TRUE(fx->messages.boxes().isEmpty());  // no entry from the error list itself
  screen->bbtDelete->click();
  EXPECT_EQ(boxes(), (QStringList{"체크한 자료를 삭제하시겠습니까?", "삭제할 자료를 체크해주세요"}));
  check(0);
  check(1);
  fx->messages.clear();
  screen->bbtDelete->click();
  EXPECT_EQ(fx->messages.lastText(), "삭제 완료 : 2 건");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220PT"), "0");
  search(0);
  EXPECT_EQ(acceptNos(), (QStringList{"00005", "00001"}));
}

// A reception another desk cancelled after the list was read is not marked: the save counts
// and lists only what it marked and names the rest. An error row another desk deleted first
// is not counted as deleted here either.
TEST_P(Kgs122, ACountNamesOnlyTheRowsWrittenAndTheRestAreNamed) {
  const auto otherDesk = [&](const QString& sql) { zelu::db::SqlQuery(fx->testDb().db()).run(sql); };
  search(2);
  ASSERT_EQ(acceptNos(), (QStringList{"00005", "00004", "00003", "00002", "00001"}));
  check(0);
  check(4);
  otherDesk("UPDATE KG220MS SET USE_YN = 'C' WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00001'");
  fx->messages.clear();
  screen->bbtSave->click();
  ASSERT_EQ(fx->messages.boxes().size(), 2);
  EXPECT_EQ(fx->messages.boxes()[1].kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(boxes()[1], "작업 완료 : 1 건\r\r다른 곳에서 취소 또는 변경되어 저장하지 못한 접수 (1 건) :\r00001");
  EXPECT_EQ(screen->Memo1->toPlainText(), "00005");
  EXPECT_EQ(scalar("SELECT COALESCE(M_VIRTUALID, '-') FROM KG220MS WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00001'"), "-");
  EXPECT_EQ(scalar("SELECT M_VIRTUALID FROM KG220MS WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00005'"), "Y");

  search(3);
  ASSERT_EQ(acceptNos(), QStringList{"00005"});
  check(0);
  otherDesk("DELETE FROM KG220PT WHERE ACCEPT_NO = '00005'");
  fx->messages.clear();
  screen->bbtDelete->click();
  EXPECT_EQ(fx->messages.lastText(), "삭제 완료 : 0 건\r\r다른 곳에서 먼저 삭제된 접수 (1 건) :\r00005");
}

// The operator judges the photo shown, an empty box included. Another desk stores a new photo
// before the save or the double-click: the judgement does not land on the new photo. The
// reception is named as changed since shown, is neither marked nor entered in the error table,
// and stays on the work list.
TEST_P(Kgs122, AJudgementAppliesOnlyToThePhotoShown) {
  const auto otherDesk = [&] {
    zelu::db::SqlQuery(fx->testDb().db())
        .run("UPDATE KG220MS SET PICTURE = :P WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00001'", {{"P", Jpeg(60, 70)}});
  };
  struct Shown {
    const char* what;
    QByteArray photo;  // the photo shown; none: the empty box of "사진없는자료"
    int list;
  };
  const Shown shownCases[] = {{"a photo", Jpeg(40, 50), 0}, {"an empty box", {}, 1}};
  for (const auto& [shown, judgement] : {std::pair{shownCases[0], "checked"}, std::pair{shownCases[0], "error table"},
                                         std::pair{shownCases[1], "checked"}, std::pair{shownCases[1], "error table"}}) {
    SCOPED_TRACE(std::string(shown.what) + ", " + judgement);
    fx->exec("UPDATE KG220MS SET PICTURE = :P WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00001'",
             {{"P", shown.photo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(shown.photo)}});
    // The other receptions without a photo leave the list.
    fx->exec("UPDATE KG220MS SET USE_YN = 'X' WHERE SEASON_YEAR = '2031' AND ACCEPT_NO IN ('00003', '00004')");
    search(shown.list);
    ASSERT_EQ(acceptNos(), QStringList{"00001"});
    fx->messages.clear();
    if (QString(judgement) == "checked") {
      check(0);
      otherDesk();
      screen->bbtSave->click();
      EXPECT_EQ(boxes().value(1), "작업 완료 : 0 건\r\r다른 곳에서 취소 또는 변경되어 저장하지 못한 접수 (1 건) :\r00001");
    } else {
      screen->rgrGrid->setCurrentCell(0, 1);
      otherDesk();
      doubleClick(0);
      EXPECT_TRUE(fx->messages.lastText().contains("00001")) << fx->messages.lastText().toStdString();
      EXPECT_TRUE(fx->messages.lastText().contains("변경")) << fx->messages.lastText().toStdString();
    }
    EXPECT_EQ(scalar("SELECT COALESCE(M_VIRTUALID, '-') FROM KG220MS WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00001'"), "-");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220PT WHERE ACCEPT_NO = '00001'"), "0");
    search(0);
    EXPECT_EQ(acceptNos(), QStringList{"00001"});  // still on the work list
    // Shown anew, the new photo is judged as usual.
    check(0);
    fx->messages.clear();
    screen->bbtSave->click();
    EXPECT_EQ(boxes().value(1), "작업 완료 : 1 건");
    fx->exec("UPDATE KG220MS SET M_VIRTUALID = NULL WHERE ACCEPT_NO = '00001'");
  }
}

// The writers called by name with the digest of a photo shown before another was stored.
TEST_P(Kgs122, TheWritersRefuseAJudgementOfAnotherPhoto) {
  const QString shown = QString::fromLatin1(QCryptographicHash::hash(Jpeg(40, 50), QCryptographicHash::Sha256).toHex());
  fx->exec("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00001'", {{"P", Jpeg(60, 70)}});
  zelu::db::ProcParams p;
  p.setValue("SEASON_YEAR", "2031");
  p.setValue("ACCEPT_NO", "00001");
  p.setValue("SHOWN_PHOTO", shown);
  EXPECT_EQ(callWriter("MarkPhotoChecked", p), "다른 곳에서 취소 또는 변경되어 저장하지 못한 접수 : 00001");
  EXPECT_EQ(callWriter("SavePhotoError", p),
            "접수번호 00001 : 조회 후 다른 곳에서 사진이 변경되었습니다. 다시 조회한 후 확인하세요.");
  EXPECT_EQ(scalar("SELECT COALESCE(M_VIRTUALID, '-') FROM KG220MS WHERE ACCEPT_NO = '00001'"), "-");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220PT WHERE ACCEPT_NO = '00001'"), "0");
}

TEST_P(Kgs122, ExcelShowsTheExportsRefusalWithoutOfferingToOpen) {
  search(2);
  std::optional<QString> answer;
  QString offered;
  const auto previousSave = zelu::office::setSaveDialogHandler([&](const QString& preset, const QString&) {
    offered = preset;
    return answer;
  });
  QStringList opened;
  const auto previousOpen = zelu::office::setOpenDocumentHandler([&](const QString& path) {
    opened << path;
    return true;
  });
  fx->messages.clear();
  screen->bbtExcel->click();
  EXPECT_EQ(boxes(), QStringList{"저장할 파일 이름을 지정하지 않았습니다."});
  EXPECT_TRUE(offered.contains("KGS122"));
  answer = fx->testDb().folder() + "/photos.xls";
  fx->messages.clear();
  screen->bbtExcel->click();
  zelu::office::setSaveDialogHandler(previousSave);
  zelu::office::setOpenDocumentHandler(previousOpen);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(fx->messages.lastText(), "저장한 파일(" + opened[0] + ")을 Excel로 불러올까요?");
}

DESK_BACKENDS(Kgs122);

// Made at start: creating the screen reads nothing, so it comes up even without its tables.
TEST(Kgs122Startup, CreatedWithoutReadingAnything) {
  zelu::test::DataModuleFixture fx;
  ASSERT_TRUE(fx.available());
  fx.exec("DROP TABLE KG220PT");
  fx.exec("DROP TABLE KG220MS");
  RegisterScreensUnderTest();
  {
    StartupScreens startup;
    startup.CreateAll({"TfrmKGS122"});
    EXPECT_NE(StartupInstance<TfrmKGS122>("frmKGS122"), nullptr);
  }
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
}

TEST(Kgs122Fit, WholePictureInsideTheBoxProportionsKept) {
  const QSize box(138, 170);
  const std::vector<std::pair<QSize, QSize>> cases = {
      {{400, 200}, {138, 69}},   // wide: the box's width
      {{100, 400}, {42, 170}},   // tall: the box's height
      {{300, 300}, {138, 138}},  // square: the width, the narrower side of the box
      {{150, 170}, {138, 156}},  // wider than high relative to the box, though narrower than its height
      {{69, 85}, {138, 170}},    // exactly the box's proportions, enlarged
      {{0, 10}, {}},
  };
  for (const auto& [picture, expected] : cases) EXPECT_EQ(TfrmKGS122::FitPhotoSize(picture, box), expected) << picture.width();
}

}  // namespace
