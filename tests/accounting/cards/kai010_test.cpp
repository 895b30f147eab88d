// The card occurrence adjustment (KAI010) and the card approval list with its voids (KAS010),
// driven as the office drives them, on both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "accounting/cards/cardprocs.h"
#include "accounting/cards/kai010.h"
#include "accounting/cards/kas010.h"
#include "platform/db/storedproc.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class CardRows : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardRows() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    for (const char* sql : {"INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '프런트')",
                            "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('3010', '렌탈')",
                            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')",
                            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0022', '02', '국민카드')"})
      fx.exec(QString::fromUtf8(sql));
  }
  // One card payment row; normal "Y" online, "N" on the check terminal.
  void addCard(const QString& date, const QString& place, const QString& bill, int seq, const QString& saleYn,
               qint64 amount, const QString& cardNo, const QString& agreeNo, const QString& normal = "Y") {
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, "
            "CARD_NO, VALID_THRU, HALBU_MONTH, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, NORMAL_AGREE_YN) "
            "VALUES (:D, :P, '01', :B, 1, :S, :Q, :S, :A, FN_ZA010MS_03(:C), '2812', 0, :N, :D, '01', '비씨카드', :Y)",
            {{"D", date}, {"P", place}, {"B", bill}, {"Q", seq}, {"S", saleYn}, {"A", QVariant::fromValue(amount)},
             {"C", cardNo}, {"N", agreeNo}, {"Y", normal}});
  }
  QStringList dbRows(const QString& where = "1 = 1") {
    QStringList out;
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT UPJANG_CODE, BILL_NO, PAY_SEQ, SALE_YN, AGREE_YN, SALE_AMT, FN_ZA010MS_04(CARD_NO), VALID_THRU, "
          "AGREE_NO, ORG_AGREE_NO, CARD_REMARKS FROM IA030MS WHERE " + where +
          " ORDER BY SALE_DATE, UPJANG_CODE, BILL_NO, PAY_SEQ, SALE_YN DESC");
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < 11; ++c) cells << q.str(c);
      out << cells.join('|');
    }
    return out;
  }
  template <class T>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }

  zelu::test::SeasonDataModule fx;
  std::unique_ptr<QWidget> screen;
};

// ---------------------------------------------------------------- KAI010

class Kai010 : public CardRows {
 protected:
  void SetUp() override {
    CardRows::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    addCard("20261212", "1001", "0001", 1, "Y", 120000, "4579721234567890", "30012345");
    addCard("20261212", "1001", "0002", 1, "Y", 45000, "9410851111222233", "30012346");
    addCard("20261212", "3010", "0001", 1, "N", -30000, "5107371234561234", "30012400", "N");
    // Every call of the procedure is recorded before it runs.
    zelu::db::ProcRegistry::add("PR_KAI010_01", {}, [this](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
      calls << p.value("AKEY_BILL_NO") + ">" + p.value("ABILL_NO") + "|" + p.value("AAGREE_NO") + "|" + p.value("AVALID_THRU") +
                   "|" + p.value("ASTATUS");
      PR_KAI010_01(db, p);
    });
    kai = open<TfrmKAI010>("KAI010");
  }
  void search(int kind, const QString& date = "20261212") {
    fx.messages.clear();
    kai->medSaleDate->setText(date);
    kai->cbbNormalAgreeYN->setCurrentIndex(kind);
    kai->bbtSearch->click();
  }
  QLineEdit* editor() const {
    for (QLineEdit* e : kai->rgrGrid->view()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  // Types into a cell as a user does: the first key opens the editor, Tab leaves the cell.
  void type(int row, int col, const QString& text, bool leave = true) {
    ASSERT_TRUE(kai->rgrGrid->setCurrentCell(row, col));
    QTest::keyClick(kai->rgrGrid->view(), text[0].toLatin1());
    if (QLineEdit* e = editor()) {
      QTest::keyClicks(e, text.mid(1));
      if (leave) QTest::keyClick(e, Qt::Key_Tab);
    }
    QApplication::processEvents();
  }
  TfrmKAI010* kai = nullptr;
  QStringList calls;
};

// A card row of a place without its name row is listed ("(미등록)") and counted in the footers.
TEST_P(Kai010, ARowOfAPlaceWithoutItsNameRowIsListedAndCounted) {
  addCard("20261212", "7777", "0009", 1, "Y", 5000, "4579721234567890", "30012999");
  search(3);
  ASSERT_EQ(kai->rgrGrid->rowCount(), 4);
  EXPECT_EQ(kai->rgrGrid->cell(3, 0) + "|" + kai->rgrGrid->cell(3, 1), "7777|(미등록)");
  EXPECT_EQ(kai->rgrGrid->footerText(0), "4");
  EXPECT_EQ(kai->rgrGrid->footerText(5), "140,000");
}

// A row edited twice is sent once, as it is last: a second write from the same read would find
// the row holding the first and be refused.
TEST_P(Kai010, RowEditedTwiceIsSentOnceAsItIsLastAndSaved) {
  search(TfrmKAI010::All);
  ASSERT_EQ(kai->rgrGrid->rowCount(), 3) << fx.messages.lastText().toStdString();
  type(0, 10, "11111111");
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(1, 10));
  type(0, 10, "22222222");
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(1, 10));
  kai->bbtSave->click();
  EXPECT_EQ(calls, QStringList({"0001>0001|22222222|2812|U"}));
  EXPECT_EQ(fx.messages.boxes().size(), 1);  // the question only
  EXPECT_EQ(dbRows("BILL_NO = '0001' AND UPJANG_CODE = '1001'"),
            QStringList({"1001|0001|1|Y|Y|120000|4579721234567890|2812|22222222||"}));
  EXPECT_EQ(kai->rgrGrid->cell(0, 10), "22222222");  // reloaded
  EXPECT_EQ(kai->ChangeGrid.rowCount(), 0);
}

TEST_P(Kai010, SaveWithoutLeavingTheRowSavesItAndNoDropsTheEdits) {
  search(TfrmKAI010::Normal);
  ASSERT_EQ(kai->rgrGrid->rowCount(), 2);
  type(1, 10, "33333333", false);  // the editor is still open
  kai->bbtSave->click();
  EXPECT_EQ(calls, QStringList({"0002>0002|33333333|2812|U"}));
  EXPECT_EQ(fx.scalar("SELECT AGREE_NO FROM IA030MS WHERE BILL_NO = '0002'"), "33333333");

  calls.clear();
  type(0, 10, "44444444");
  fx.messages.answerNext(false);
  kai->bbtSave->click();
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(fx.scalar("SELECT AGREE_NO FROM IA030MS WHERE BILL_NO = '0001' AND UPJANG_CODE = '1001'"), "30012345");
  EXPECT_EQ(kai->rgrGrid->cell(0, 10), "30012345");  // reloaded from the database
  EXPECT_EQ(kai->rgrGrid->rowCount(), 2);
}

TEST_P(Kai010, CellChecksKeepTheCursorAndDigitsOnly) {
  search(TfrmKAI010::All);
  const struct {
    int col;
    const char* text;
    const char* message;  // empty: accepted
  } cases[] = {
      {8, "2813", "카드 유효기간은 01(MM) ~ 12(MM) 까지 입니다.\r유효기간을 확인하시고 다시 입력하시기 바랍니다."},
      {8, "281", "카드 유효기간 자리수는 4자리입니다.\rYYMM(YY년 MM월)형식 4자리로 입력하시기 바랍니다."},
      {8, "2800", "카드 유효기간은 01(MM) ~ 12(MM) 까지 입니다.\r유효기간을 확인하시고 다시 입력하시기 바랍니다."},
      {8, "9901", ""},
      {7, "20261331", "날짜 형식과 맞지 않습니다.\r승인일자를 확인하시고 다시 입력하시기 바랍니다."},
      {7, "20240229", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    fx.messages.clear();
    type(0, c.col, c.text);
    if (*c.message) {
      EXPECT_EQ(fx.messages.lastText().toStdString(), c.message);
      EXPECT_EQ(kai->rgrGrid->currentColumn(), c.col);
      EXPECT_EQ(kai->rgrGrid->currentRow(), 0);
      if (QLineEdit* e = editor()) QTest::keyClick(e, Qt::Key_Escape);
      kai->rgrGrid->setCell(0, c.col, c.col == 8 ? "2812" : "20261212");
    } else {
      EXPECT_TRUE(fx.messages.boxes().isEmpty());
      EXPECT_EQ(kai->rgrGrid->currentColumn(), c.col + 1);
    }
  }
  // An empty validity is refused too.
  fx.messages.clear();
  kai->rgrGrid->setCell(1, 8, "");
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(1, 8));
  EXPECT_FALSE(kai->rgrGrid->setCurrentCell(1, 9));
  EXPECT_EQ(fx.messages.boxes().size(), 1);
  kai->rgrGrid->setCell(1, 8, "2812");

  // A letter in 할부기간 is dropped with the column's title in the message.
  fx.messages.clear();
  type(2, 9, "3a", false);
  EXPECT_EQ(fx.messages.lastText(), "입력하신 할부기간은(는) 올바르지 않은 문자입니다.\r0 ~ 9 까지의 숫자를 입력하시기 바랍니다.");
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->text(), "3");
}

TEST_P(Kai010, ClosedDayRefusesOnlyAnEmptyCheckTerminalSearch) {
  const struct {
    int kind;
    bool closed;
    const char* date;
    const char* message;
    int rows;
  } cases[] = {
      {TfrmKAI010::EasyCheck, true, "20261213", "일마감 작업이 처리되었으로 더 이상 입력할 수 없습니다.", 0},
      {TfrmKAI010::EasyCheck, false, "20261213", "검색된 결과가 없습니다.", 0},
      {TfrmKAI010::Normal, true, "20261213", "검색된 결과가 없습니다.", 0},
      {TfrmKAI010::EasyCheck, true, "20261212", "", 1},
      {TfrmKAI010::Normal, true, "20261212", "", 2},
      {TfrmKAI010::Cancelled, true, "20261212", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.date + (c.closed ? " closed" : ""));
    fx.exec("DELETE FROM KE010MS");
    if (c.closed) fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", c.date}});
    search(c.kind, c.date);
    EXPECT_EQ(fx.messages.lastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(kai->rgrGrid->rowCount(), c.rows);
    EXPECT_EQ(kai->bbtSearch->isEnabled(), c.rows == 0);  // found rows stay editable
    if (c.rows) kai->bbtCancel->click();
  }
}

TEST_P(Kai010, EditedKeyUpdatesTheLoadedRowAndAMissingKeyRollsBackTheSave) {
  search(TfrmKAI010::Normal);
  type(1, 3, "0009");  // the bill number of the second row
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(0, 10));
  kai->bbtSave->click();
  EXPECT_EQ(calls, QStringList({"0002>0009|30012346|2812|U"}));
  EXPECT_EQ(dbRows("UPJANG_CODE = '1001'"), QStringList({"1001|0001|1|Y|Y|120000|4579721234567890|2812|30012345||",
                                                         "1001|0009|1|Y|Y|45000|9410851111222233|2812|30012346||"}));

  // Two rows changed; the second has gone from the database meanwhile: nothing is saved.
  calls.clear();
  type(0, 10, "55555555");
  type(1, 10, "66666666");
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(0, 10));
  fx.exec("DELETE FROM IA030MS WHERE BILL_NO = '0009'");
  kai->bbtSave->click();
  EXPECT_EQ(calls.size(), 2);
  EXPECT_TRUE(fx.messages.lastText().contains("0009")) << fx.messages.lastText().toStdString();
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(fx.scalar("SELECT AGREE_NO FROM IA030MS WHERE BILL_NO = '0001' AND UPJANG_CODE = '1001'"), "30012345");
}

// The correction's writer holds the valid-thru the screen checks as the cell is left: a changed
// valid-thru that is no "YYMM" is refused by the writer's own check, with the screen's words; one
// passed back as read is not judged again.
TEST_P(Kai010, TheWriterRefusesAChangedValidThruThatIsNoYearAndMonth) {
  const auto check = [this](const char* given, const char* read) {
    zelu::db::ProcParams p;
    p.setValue("AVALID_THRU", given);
    if (read) p.setValue(zelu::db::ReadParam("AVALID_THRU"), read);
    QString refusal;
    for (const zelu::db::ContractCheck& c : kKAI010_01.checks)
      if (refusal.isEmpty()) refusal = c.refusal(fx.db(), p);
    return refusal;
  };
  const QString digits = QStringLiteral("카드 유효기간 자리수는 4자리입니다.\rYYMM(YY년 MM월)형식 4자리로 입력하시기 바랍니다.");
  const QString month = QStringLiteral("카드 유효기간은 01(MM) ~ 12(MM) 까지 입니다.\r유효기간을 확인하시고 다시 입력하시기 바랍니다.");
  EXPECT_EQ(check("2613", "2812"), month);
  EXPECT_EQ(check("2600", nullptr), month);
  EXPECT_EQ(check("281", "2812"), digits);
  EXPECT_EQ(check("", "2812"), digits);
  EXPECT_EQ(check("2812", "2812"), "");
  EXPECT_EQ(check("9999", "9999"), "");  // as read: not the correction's to judge
  EXPECT_EQ(check("", nullptr), "");
  EXPECT_EQ(check("2901", "2812"), "");
  EXPECT_EQ(ValidThruRefusal("2613"), month);  // the check the screen asks as the cell is left
}

// Another desk marks a payment as taken on the check terminal after this desk's search; this
// desk's edit of the approval number would put the mark back, so the save is refused.
TEST_P(Kai010, ASaveKeepsTheApprovalKindAnotherDeskChanged) {
  search(TfrmKAI010::All);
  ASSERT_EQ(kai->rgrGrid->rowCount(), 3);
  fx.exec("UPDATE IA030MS SET NORMAL_AGREE_YN = 'N' WHERE BILL_NO = '0001' AND UPJANG_CODE = '1001'");
  type(0, 10, "77777777");
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(1, 10));
  kai->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "다른 곳에서 먼저 변경된 자료입니다. 다시 조회한 후 처리하세요.");
  EXPECT_EQ(fx.scalar("SELECT NORMAL_AGREE_YN || AGREE_NO FROM IA030MS WHERE BILL_NO = '0001' AND UPJANG_CODE = '1001'"),
            "N30012345");
}

// Called by name, as another program would: the companies' names are their codes' and the
// merchant number follows the acquirer, whatever the call sends for them; a code changed to
// one outside its list is refused and leaves the row as it was.
class Kai010ByName : public CardRows {
 protected:
  void SetUp() override {
    CardRows::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fx.exec("UPDATE ZX010MS SET ITEM1 = '11110001' WHERE HEAD = 'Z0021' AND DETAIL = '01'");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Z0021', '03', '삼성카드', '33330003')");
    addCard("20261212", "1001", "0001", 1, "Y", 120000, "4579721234567890", "30012345");
    // The network's merchant number and an issuer name of the POS's own.
    fx.exec("UPDATE IA030MS SET CARD_JOIN_NO = '99990000', ISSUE_COMPANY_CODE = '02', ISSUE_COMPANY_NAME = 'KB'");
  }
  // The stored row's values, the given ones over them.
  QString call(const QMap<QString, QString>& given) {
    zelu::db::ProcParams p;
    const QMap<QString, QString> row{
        {"ASTATUS", "U"}, {"ASALE_DATE", "20261212"}, {"AKEY_UPJANG_CODE", "1001"}, {"AKEY_POS_NO", "01"},
        {"AKEY_BILL_NO", "0001"}, {"AKEY_PAY_SEQ", "1"}, {"AKEY_SALE_YN", "Y"}, {"AUPJANG_CODE", "1001"},
        {"APOS_NO", "01"}, {"ABILL_NO", "0001"}, {"APAY_SEQ", "1"}, {"ASALE_YN", "Y"}, {"ASALE_AMT", "120000"},
        {"ACARD_NO", "4579721234567890"}, {"AAGREE_DATE", "20261212"}, {"AVALID_THRU", "2812"}, {"AHALBU_MONTH", "0"},
        {"AAGREE_NO", "30012345"}, {"AAGREE_YN", "Y"}, {"ANORMAL_AGREE_YN", "Y"}, {"ACARD_COMPANY_CODE", "01"},
        {"ACARD_COMPANY_NAME", "비씨카드"}, {"AISSUE_COMPANY_CODE", "02"}, {"AISSUE_COMPANY_NAME", "KB"},
        {"ACARD_JOIN_NO", "99990000"}, {"AU_EMP_NO", "E1"}, {"AU_IP", "10.0.0.1"}};
    for (auto it = row.cbegin(); it != row.cend(); ++it) p.setValue(it.key(), given.value(it.key(), it.value()));
    try {
      zelu::db::ProcRegistry::find("PR_KAI010_01")(fx.db(), p);
    } catch (const zelu::db::DbError& e) {
      return QString::fromUtf8(e.what());
    }
    return {};
  }
  QString companies() {
    return fx.scalar("SELECT CARD_COMPANY_CODE || '|' || CARD_COMPANY_NAME || '|' || ISSUE_COMPANY_CODE || '|' || "
                     "ISSUE_COMPANY_NAME || '|' || CARD_JOIN_NO FROM IA030MS");
  }
};

TEST_P(Kai010ByName, CompanyNamesAreTheCodesAndTheMerchantNumberFollowsTheAcquirer) {
  const struct {
    const char* what;
    QMap<QString, QString> given;
    const char* stored;
  } cases[] = {
      {"names and merchant number sent otherwise",
       {{"ACARD_COMPANY_NAME", "가짜카드"}, {"AISSUE_COMPANY_NAME", "가짜발급"}, {"ACARD_JOIN_NO", "12345678"}},
       "01|비씨카드|02|국민카드|99990000"},
      {"names and merchant number sent empty",
       {{"ACARD_COMPANY_NAME", ""}, {"AISSUE_COMPANY_NAME", ""}, {"ACARD_JOIN_NO", ""}},
       "01|비씨카드|02|국민카드|99990000"},
      {"another acquirer, its old name and merchant number sent",
       {{"ACARD_COMPANY_CODE", "03"}},
       "03|삼성카드|02|국민카드|33330003"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fx.exec("UPDATE IA030MS SET CARD_COMPANY_CODE = '01', CARD_COMPANY_NAME = '비씨카드', ISSUE_COMPANY_CODE = '02', "
            "ISSUE_COMPANY_NAME = 'KB', CARD_JOIN_NO = '99990000'");
    EXPECT_EQ(call(c.given), "");
    EXPECT_EQ(companies(), QString::fromUtf8(c.stored));
  }
  // A code outside its list, the acquirer's or the issuer's, is refused and nothing is written.
  fx.exec("UPDATE IA030MS SET CARD_COMPANY_CODE = '01', CARD_COMPANY_NAME = '비씨카드', ISSUE_COMPANY_NAME = 'KB', "
          "CARD_JOIN_NO = '99990000'");
  for (const auto& [param, code] : {std::pair{"ACARD_COMPANY_CODE", "77"}, {"AISSUE_COMPANY_CODE", "77"},
                                    {"ACARD_COMPANY_CODE", ""}}) {
    SCOPED_TRACE(std::string(param) + "=" + code);
    EXPECT_TRUE(call({{param, code}, {"ASALE_AMT", "1000"}}).contains("카드사 목록")) << param;
    EXPECT_EQ(companies(), QString::fromUtf8("01|비씨카드|02|KB|99990000"));
    EXPECT_EQ(fx.scalar("SELECT SALE_AMT FROM IA030MS"), "120000");
  }
}

// ---------------------------------------------------------------- KAS010

class Kas010 : public CardRows {
 protected:
  void SetUp() override {
    CardRows::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    addCard("20261212", "1001", "0001", 1, "Y", 50000, "4579721234567890", "30012345");
    addCard("20261212", "1001", "0002", 1, "Y", 12000, "50000", "30012346");
    addCard("20261213", "3010", "0001", 1, "Y", 8000, "5107371234561234", "50000");
    addCard("20261213", "3010", "0002", 1, "Y", 9000, "5107371234561234", "30012400");
    kas = open<TfrmKAS010>("KAS010");
    kas->medSaleDateFrom->setText("20261212");
    kas->medSaleDateTo->setText("20261213");
  }
  void search(const QString& text) {
    fx.messages.clear();
    kas->bbtCancel->click();
    kas->edtCardNo->setText(text);
    kas->bbtSearch->click();
  }
  QStringList bills() const {
    QStringList out;
    for (int r = 0; r < kas->rgrGrid->rowCount(); ++r)
      out << kas->rgrGrid->cell(r, 3) + ":" + kas->rgrGrid->cell(r, 4) + ":" + kas->rgrGrid->cell(r, 5);
    return out;
  }
  TfrmKAS010* kas = nullptr;
};

TEST_P(Kas010, OneSearchTextMatchesCardAmountAndApprovalNumber) {
  search("50000");
  EXPECT_EQ(bills(), QStringList({"0001:승인:50000", "0002:승인:12000", "0001:승인:8000"}));
  EXPECT_FALSE(kas->bbtSearch->isEnabled());
  EXPECT_FALSE(kas->edtCardNo->isEnabled());
  EXPECT_EQ(kas->rgrGrid->cell(0, 6), "4579-72XX-XXXX-7890");  // masked as the network masks it
  search("5107371234561234");
  EXPECT_EQ(bills(), QStringList({"0001:승인:8000", "0002:승인:9000"}));
  search("");
  EXPECT_EQ(kas->rgrGrid->rowCount(), 4);
  search("777");
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_TRUE(kas->bbtSearch->isEnabled());
  EXPECT_TRUE(kas->edtCardNo->text().isEmpty());
}

// The approvals of a place without its name row are found (and can be voided) like any other.
TEST_P(Kas010, AnApprovalOfAPlaceWithoutItsNameRowIsFound) {
  addCard("20261213", "7777", "0009", 1, "Y", 6000, "4579721234567890", "30012999");
  search("30012999");
  EXPECT_EQ(bills(), QStringList({"0009:승인:6000"}));
  EXPECT_EQ(kas->rgrGrid->cell(0, 1), "(미등록)");
}

TEST_P(Kas010, VoidWritesItsPairOnceAndVoidReplacementAddsTheCopy) {
  search("30012345");
  fx.messages.clear();
  kas->btnVoid->click();
  EXPECT_EQ(fx.messages.boxes().value(0).text, "VOID 처리가 완료 되었습니다.");
  EXPECT_EQ(dbRows("AGREE_NO = '30012345'"), QStringList({"1001|0001|1|Y|Y|50000|4579721234567890|2812|30012345||",
                                                           "1001|0001|1|N|N|-50000|4579721234567890|2812|30012345|30012345|VOID"}));
  EXPECT_EQ(bills(), QStringList({"0001:승인:50000", "0001:승인취소:-50000"}));  // searched again
  fx.messages.clear();
  kas->btnVoid->click();
  EXPECT_EQ(fx.messages.lastText(), "이미 VOID 처리가 완료 되었습니다.  승인번호:30012345");
  EXPECT_EQ(dbRows("AGREE_NO = '30012345'").size(), 2);

  search("30012400");
  fx.messages.clear();
  kas->btnVoid_add->click();
  EXPECT_EQ(fx.messages.boxes().value(0).text, "VOID 및 추가 생성 작업이 완료 되었습니다.");
  EXPECT_EQ(dbRows("AGREE_NO = '30012400'"),
            QStringList({"3010|0002|1|Y|Y|9000|5107371234561234|2812|30012400||",
                         "3010|0002|1|N|N|-9000|5107371234561234|2812|30012400|30012400|VOID",
                         "3010|0002|2|Y|Y|9000|5107371234561234|2812|30012400|30012400|"}));
  // A second void after the replacement: already voided, said so, no retry asked, nothing written.
  for (QPushButton* button : {kas->btnVoid, kas->btnVoid_add}) {
    fx.messages.clear();
    button->click();
    EXPECT_EQ(fx.messages.lastText(), "이미 VOID 처리가 완료 되었습니다.  승인번호:30012400");
    EXPECT_EQ(dbRows("AGREE_NO = '30012400'").size(), 3);
  }
}

TEST_P(Kas010, FailedVoidReportsFailureAndDoesNotSearchAgain) {
  search("30012346");
  kas->edtCardNo->setText("99999999");  // no such approval in the period
  fx.messages.clear();
  kas->btnVoid->click();
  EXPECT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(fx.messages.lastText(), "VOID 처리시 에러가 발생했습니다.  다시 VOID 처리하여 주시기 바랍니다.");
  EXPECT_EQ(bills(), QStringList({"0002:승인:12000"}));
  EXPECT_EQ(dbRows().size(), 4);
  // An empty number is refused as the procedure states it needs one: no retry asked.
  kas->edtCardNo->clear();
  kas->btnVoid_add->click();
  EXPECT_EQ(fx.messages.lastText(), "승인번호이(가) 없습니다.");
  EXPECT_EQ(bills(), QStringList({"0002:승인:12000"}));
  EXPECT_EQ(dbRows().size(), 4);
}

// Approval numbers are unique per issuer and day only, and a void reverses one payment: a number
// that names two live sales of the period (two cards, two bills, two days) is refused by both
// voids, by the screen and by the procedure called on its own; narrowed to one sale's day, the
// void reverses that sale alone.
TEST_P(Kas010, ANumberOfTwoLiveSalesIsRefusedAndOneDayVoidsOnlyItsSale) {
  addCard("20261213", "3010", "0003", 1, "Y", 70000, "9410851111222233", "30012345");
  const auto net = [this] { return fx.scalar("SELECT SUM(SALE_AMT) FROM IA030MS WHERE AGREE_NO = '30012345'"); };
  const QString refusal = QStringLiteral(
      "승인번호 30012345의 승인 내역이 2건입니다. VOID는 한 건의 결제만 취소합니다.\r"
      "2026-12-12 업장 1001 POS 01 빌번호 0001 50,000원\r"
      "2026-12-13 업장 3010 POS 01 빌번호 0003 70,000원\r"
      "영업일자를 취소할 결제의 일자로 좁혀 다시 처리하시기 바랍니다.");
  for (QPushButton* button : {kas->btnVoid, kas->btnVoid_add}) {
    SCOPED_TRACE(button->objectName().toStdString());
    search("30012345");
    ASSERT_EQ(kas->rgrGrid->rowCount(), 2);
    fx.messages.clear();
    button->click();
    EXPECT_EQ(fx.messages.lastText(), refusal);
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_EQ(net(), "120000");
    EXPECT_EQ(dbRows("AGREE_NO = '30012345'").size(), 2);
  }
  for (const char* procedure : {"PR_KAS010_01", "PR_KAS010_02"}) {
    zelu::db::StoredProc proc(fx.db(), procedure);
    for (const auto& [name, value] : {std::pair{"ASALE_DATE_FROM", "20261212"}, {"ASALE_DATE_TO", "20261213"},
                                      {"ACARD_NO", "30012345"}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
      proc.setParam(name, value);
    zelu::db::DbTransaction tx(fx.db());
    EXPECT_THROW(proc.exec(), zelu::db::ProcRefusal) << procedure;
  }
  EXPECT_EQ(net(), "120000");

  // One day each: the 13th voided, the 12th voided and replaced.
  kas->bbtCancel->click();
  kas->medSaleDateFrom->setText("20261213");
  search("30012345");
  fx.messages.clear();
  kas->btnVoid->click();
  EXPECT_EQ(fx.messages.boxes().value(0).text, "VOID 처리가 완료 되었습니다.");
  kas->bbtCancel->click();
  kas->medSaleDateFrom->setText("20261212");
  kas->medSaleDateTo->setText("20261212");
  search("30012345");
  fx.messages.clear();
  kas->btnVoid_add->click();
  EXPECT_EQ(fx.messages.boxes().value(0).text, "VOID 및 추가 생성 작업이 완료 되었습니다.");
  EXPECT_EQ(dbRows("AGREE_NO = '30012345'"),
            QStringList({"1001|0001|1|Y|Y|50000|4579721234567890|2812|30012345||",
                         "1001|0001|1|N|N|-50000|4579721234567890|2812|30012345|30012345|VOID",
                         "1001|0001|2|Y|Y|50000|4579721234567890|2812|30012345|30012345|",
                         "3010|0003|1|Y|Y|70000|9410851111222233|2812|30012345||",
                         "3010|0003|1|N|N|-70000|9410851111222233|2812|30012345|30012345|VOID"}));
  EXPECT_EQ(net(), "50000");
}

// Two live sales of one number on one day cannot be told apart by the period: refused.
TEST_P(Kas010, ANumberOfTwoLiveSalesOfOneDayIsRefused) {
  addCard("20261212", "3010", "0003", 1, "Y", 70000, "9410851111222233", "30012345");
  kas->medSaleDateTo->setText("20261212");
  search("30012345");
  fx.messages.clear();
  kas->btnVoid->click();
  EXPECT_EQ(fx.messages.lastText(),
            "승인번호 30012345의 승인 내역이 2건입니다. VOID는 한 건의 결제만 취소합니다.\r"
            "2026-12-12 업장 1001 POS 01 빌번호 0001 50,000원\r"
            "2026-12-12 업장 3010 POS 01 빌번호 0003 70,000원\r"
            "한 영업일자에 같은 승인번호의 결제가 여러 건이라 VOID할 수 없습니다.");
  EXPECT_EQ(dbRows("AGREE_NO = '30012345'").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, Kai010, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Backends, Kai010ByName, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Backends, Kas010, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
