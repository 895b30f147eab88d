/*
 * These tests drive the approval sheet screen the way a user does: a replaced open dialog hands it
 * a workbook, key presses and button clicks edit and save the grid, and the results are read back
 * from table KA040MS and from the recorded message boxes. The fixture builds a fresh database and
 * form per test and runs on SQLite and PostgreSQL. One test goes below the screen and compares the
 * batch save with the single-row procedure. The last two check the date and amount conversions of
 * VanApprovalSheet and need neither form nor database.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "accounting/cards/approvalsheet.h"
#include "accounting/cards/kai040_procs.h"
#include "accounting/cards/kai041.h"
#include "accounting/cards/vanapprovalsheet.h"
#include "platform/office/desktop.h"
#include "shell/createform.h"
#include "shell/zzc000.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/testpaths.h"

namespace zelu::accounting {
void RegisterCardDepositScreens();
}  // namespace zelu::accounting

using zelu::test::TestBackend;

namespace {

const QString kData = zelu::test::SourcePath(QStringLiteral("tests/accounting/cards/data/"));

// approvals.xlsx: one sheet, used range A3:AN6; row 3 the heading, then an approval with a
// date cell, a cancellation with text dates and a positive amount, and an approval with cells
// G and AM missing; a 40th column (AN) holds text. approvals.xls is the same workbook, saved
// by LibreOffice.
struct Expect {
  // Both count from 0. Grid column 0 is not from the sheet, so sheet column n sits at grid column
  // n: G is 7 and AM is 39. Sheet row 4, the first below the heading, is grid row 0.
  int row, col;
  const char* text;
};
// The cancellation's amount stays positive here, 20000 as in the sheet; the minus sign first
// appears in the stored row.
const Expect kCells[] = {
    {0, 1, "승인"},       {0, 2, "4518-42**-****-1234"}, {0, 3, "20261201"}, {0, 4, "101530"}, {0, 5, "50000"},
    {0, 8, "30012345"},   {0, 16, "비씨카드"},           {0, 29, "20261203"}, {0, 30, "20261204"}, {0, 39, "Y"},
    {1, 1, "취소"},       {1, 3, "20261202"},            {1, 5, "20000"},     {1, 10, "20261202"}, {1, 29, "20261204"},
    {1, 30, ""},          {2, 7, ""},                    {2, 29, "20261205"}, {2, 33, "300"},      {2, 39, ""},
};

class Kai041 : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    // Qt would otherwise ask the application to quit when a test's form, its last window, closes,
    // while further tests still need it.
    QApplication::setQuitOnLastWindowClosed(false);
    fx = std::make_unique<zelu::test::DataModuleFixture>(GetParam());
    ZELU_REQUIRE_DB(fx->testDb());
    ASSERT_TRUE(fx->available());
    // This row gives the sheet's company name a code: the approval that carries the name in column
    // 16 is expected to be stored with CARD_COMPANY_CODE 01.
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
    zelu::accounting::RegisterCardDepositScreens();
    // Stands in for the file dialog: it records the folder offered and answers with the chosen
    // path, or with nullopt, a cancelled dialog, when that is empty. It captures this, so TearDown
    // has to put the previous handler back before the test object is gone.
    previous_ = zelu::office::setOpenDialogHandler([this](const QString& folder, const QString&) -> std::optional<QString> {
      folders << folder;
      if (chosen.isEmpty()) return std::nullopt;
      return chosen;
    });
    form.reset(CreateForm<TfrmKAI041>());
    form->resize(1024, 700);
    form->show();
  }
  // The form goes first, while the fixture whose database it works on still exists.
  void TearDown() override {
    form.reset();
    zelu::office::setOpenDialogHandler(previous_);
    fx.reset();
  }
  void Load(const QString& file) {
    chosen = file;
    form->bbtExcelLoad->click();
  }
  // Returns the stored rows as text, fields joined by a bar. Sorting by amount as well keeps the
  // order fixed when an approval number occurs more than once.
  QStringList Stored() {
    zelu::db::SqlQuery q(fx->db());
    q.run("SELECT AGREE_NO, CARD_NO, AGREE_DATE, AGREE_AMT, CANCEL_YN, CANCEL_DATE, CARD_COMPANY_CODE, T_ID, "
          "IPGUM_PLANDATE, IPGUM_DATE, TID_GUBUN, SALE_DATE, I_EMP_NO FROM KA040MS ORDER BY AGREE_NO, AGREE_AMT");
    QStringList rows;
    while (q.next()) {
      QStringList cells;
      // The 13 is the number of columns in the SELECT above; change both together, and the
      // expected rows too.
      for (int c = 0; c < 13; ++c) cells << q.str(c);
      rows << cells.join('|');
    }
    return rows;
  }
  QStringList Boxes() const {
    QStringList out;
    for (const auto& b : fx->messages.boxes()) out << b.text;
    return out;
  }

  std::unique_ptr<zelu::test::DataModuleFixture> fx;
  std::unique_ptr<TfrmKAI041> form;
  QString chosen;
  QStringList folders;
  zelu::office::OpenDialogHandler previous_;
};

// Both files go through the same form one after the other, so three rows after the second load
// also show that a load replaces the earlier rows instead of adding to them.
TEST_P(Kai041, BothFormatsLoadTheSameGrid) {
  EXPECT_EQ(form->Label2->text(), "조회건수");
  for (const char* file : {"approvals.xlsx", "approvals.xls"}) {
    SCOPED_TRACE(file);
    Load(kData + file);
    // A fatal check, because the cell comparisons below need these rows; the box texts tell why a
    // load failed.
    ASSERT_EQ(form->rgrGrid->rowCount(), 3) << Boxes().join('/').toStdString();
    EXPECT_EQ(form->rgrGrid->columnCount(), 40);  // NLL and the 39 sheet columns
    for (const Expect& e : kCells)
      EXPECT_EQ(form->rgrGrid->cell(e.row, e.col), QString::fromUtf8(e.text)) << e.row << "," << e.col;
    EXPECT_EQ(form->Label2->text(), QString::fromLatin1(file) + "을 읽어들였습니다 3 Line");
    EXPECT_EQ(form->ProgressBar1->value(), 3);
  }
  EXPECT_EQ(folders.value(0), AppPath + "data");
  // Writes a picture only on request. Both backends use the same file name, so the later run
  // overwrites the earlier one.
  if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT")) form->grab().save(qEnvironmentVariable("ZELU_SCREENSHOT") + "/KAI041.png");
  EXPECT_TRUE(form->rgrGrid->column(3).isReadOnly());
  EXPECT_FALSE(form->rgrGrid->column(1).isReadOnly());
  EXPECT_FALSE(form->rgrGrid->column(16).isReadOnly());
  EXPECT_TRUE(form->rgrGrid->column(14).isReadOnly());  // shown only: the save does not send it
  EXPECT_TRUE(Boxes().isEmpty());

  // A cancelled dialog and an unreadable file leave the grid as it was.
  Load({});
  Load(kData + "missing.xlsx");
  // This file exists and opens, unlike the one before, so the refusal has to come from reading its
  // content.
  QFile bad(fx->testDb().folder() + "/bad.xlsx");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a workbook");
  bad.close();
  Load(bad.fileName());
  EXPECT_EQ(form->rgrGrid->rowCount(), 3);
  // Three loads but two boxes: the cancelled dialog says nothing. The check is fatal because the
  // next lines index the list.
  ASSERT_EQ(Boxes().size(), 2);
  EXPECT_TRUE(Boxes()[0].startsWith("missing.xlsx: ")) << Boxes()[0].toStdString();
  EXPECT_TRUE(Boxes()[1].startsWith("bad.xlsx: ")) << Boxes()[1].toStdString();
}

TEST_P(Kai041, SavingTwiceAddsTheRowsOnceAlsoAfterAManualSplit) {
  Load(kData + "approvals.xlsx");
  // CANCEL_YN is Y on approvals and N on cancellations. The cancellation's 20000 is stored as
  // -20000, so a plain SUM gives the net.
  const QStringList once{
      "30012345|4518-42**-****-1234|20261201|50000|Y||01|T100|20261203|20261204|Y||DEMO01",
      "30012346|9410-61**-****-5678|20261202|-20000|N|20261202||T100|20261204||N||DEMO01",
      "30012347|5310-11**-****-9012|20261202|15000|Y|||T200|20261205|20261206|||DEMO01"};
  for (int pass = 0; pass < 2; ++pass) {
    form->bbtSave->click();
    // Boxes are not cleared between the passes, so the box of each save is found at the index of
    // its pass.
    EXPECT_EQ(Boxes().value(pass), "등록이 완료되었습니다.");
    EXPECT_EQ(Stored(), once);
  }
  // A manual match split the approval into two pieces on two sales: the sheet adds nothing.
  fx->exec("UPDATE KA040MS SET AGREE_AMT = 30000, SALE_DATE = '20261201' WHERE AGREE_NO = '30012345'");
  fx->exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, SALE_DATE) "
           "VALUES ('20261201', '30012345', '4518-42**-****-1234', 20000, 'Y', '20261201')");
  form->bbtSave->click();
  // Three rows from the sheet plus the inserted piece make 4. The pieces 30000 and 20000 still add
  // up to the sheet's 50000, so the save must recognise the approval although no single row holds
  // its amount.
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KA040MS"), "4");
  EXPECT_EQ(fx->scalar("SELECT SUM(AGREE_AMT) FROM KA040MS WHERE AGREE_NO = '30012345'"), "50000");
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
}

// One approval and its partial cancellations, read once and read again: every sheet row is
// stored once, the stored rows and their net as the sheet says after each read.
TEST_P(Kai041, EachSheetRowIsStoredOnceWhateverItsPartialCancellations) {
  struct SheetRow {
    const char* kind;
    const char* amount;
    const char* cancelDate;
    const char* cancelTime;
  };
  struct Case {
    const char* name;
    std::vector<SheetRow> rows;
    // Sorted ascending, so cancellations come before the approval: 50000 less 20000 and 10000
    // reads "-20000,-10000,50000" with a net of 20000.
    const char* stored;  // amounts in the stored order
    const char* net;
  };
  // The last case has two rows equal in every cell. Both must be stored on the first read and
  // neither again on the second, so dropping duplicates within a sheet would fail here.
  const Case cases[] = {
      {"two different partial cancellations",
       {{"승인", "50000", "", ""}, {"취소", "20000", "20261202", "101010"}, {"취소", "10000", "20261203", "090000"}},
       "-20000,-10000,50000", "20000"},
      {"two equal partial cancellations",
       {{"승인", "60000", "", ""}, {"취소", "20000", "20261202", "101010"}, {"취소", "20000", "20261202", "143000"}},
       "-20000,-20000,60000", "20000"},
      {"two equal cancellations in the same second",
       {{"승인", "60000", "", ""}, {"취소", "20000", "20261202", "101010"}, {"취소", "20000", "20261202", "101010"}},
       "-20000,-20000,60000", "20000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows left by the case before share card and approval number and would count as already
    // stored.
    fx->exec("DELETE FROM KA040MS");
    form->rgrGrid->clearRows();
    for (const SheetRow& row : c.rows) {
      const int r = form->rgrGrid->appendRow();
      // Spelling out the first std::pair fixes the element type, which lets the others be bare
      // braces.
      for (const auto& [column, text] : {std::pair{1, row.kind}, {2, "4518-42**-****-1234"}, {3, "20261201"},
                                         {5, row.amount}, {8, "30012345"}, {10, row.cancelDate}, {11, row.cancelTime},
                                         {16, "비씨카드"}})
        form->rgrGrid->setCell(r, column, QString::fromUtf8(text));
    }
    // The grid is left untouched between the saves, so the second one sends the same rows as a
    // sheet read again would.
    for (int read = 1; read <= 2; ++read) {
      fx->messages.clear();
      form->bbtSave->click();
      EXPECT_EQ(Boxes(), QStringList{"등록이 완료되었습니다."});
      QStringList amounts = zelu::test::RowsAsText(fx->db(), "SELECT AGREE_AMT FROM KA040MS ORDER BY AGREE_AMT");
      EXPECT_EQ(amounts.join(','), c.stored) << "read " << read;
      EXPECT_EQ(fx->scalar("SELECT SUM(AGREE_AMT) FROM KA040MS"), c.net) << "read " << read;
    }
  }
}

TEST_P(Kai041, RowsAreEditedInsertedAndDeletedAndABadKindStopsTheSave) {
  Load(kData + "approvals.xlsx");
  form->rgrGrid->setCurrentCell(1, 1);
  form->rgrGrid->view()->setFocus();
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_Insert);
  ASSERT_EQ(form->rgrGrid->rowCount(), 4);
  EXPECT_EQ(form->rgrGrid->currentRow(), 1);
  EXPECT_EQ(form->rgrGrid->cell(1, 2), "");
  form->bbtSave->click();
  EXPECT_EQ(Boxes(), QStringList{"2번째 줄의 구분이 \"승인\"이나 \"취소\"가 아닙니다."});
  EXPECT_TRUE(Stored().isEmpty());

  // Queues the answer to the question that the delete key raises; "no" must keep the row.
  fx->messages.answerNext(false);
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(form->rgrGrid->rowCount(), 4);
  fx->messages.answerNext(true);
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(form->rgrGrid->rowCount(), 3);
  EXPECT_EQ(form->rgrGrid->cell(1, 1), "취소");
  // The last two characters are the letter O, not zeros.
  form->rgrGrid->setCell(2, 5, "1,5OO");
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(Boxes(), QStringList{"3번째 줄의 승인금액이 숫자가 아닙니다."});
  // An empty amount or approval number is not read as 0 or nothing.
  form->rgrGrid->setCell(2, 5, "1,500");
  // Each pass empties one cell and puts it back, so the refusal can come from that cell alone.
  for (const auto& [column, refusal] : {std::pair{5, "3번째 줄의 승인금액이 없습니다."}, {8, "3번째 줄의 승인번호가 없습니다."}}) {
    const QString kept = form->rgrGrid->cell(2, column);
    form->rgrGrid->setCell(2, column, "");
    fx->messages.clear();
    form->bbtSave->click();
    EXPECT_EQ(Boxes(), QStringList{QString::fromUtf8(refusal)});
    form->rgrGrid->setCell(2, column, kept);
  }
  EXPECT_TRUE(Stored().isEmpty());
  form->rgrGrid->setCell(2, 5, "1,500");
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(Boxes(), QStringList{"등록이 완료되었습니다."});
  EXPECT_EQ(fx->scalar("SELECT AGREE_AMT FROM KA040MS WHERE AGREE_NO = '30012347'"), "1500");
}

// A whole sheet saved at once stores what saving its rows one by one stores, also where rows
// of one slice count each other (a row stored without cancel time counts as any time) and
// across slices of 1,000 rows.
TEST_P(Kai041, AWholeSheetStoresWhatItsRowsStoreOneByOne) {
  struct SheetRow {
    const char* agreeDate;
    const char* cancelTime;
    // Counts equal rows within the sheet from 1. A row is inserted when this exceeds the alike
    // rows already stored: with one held, numbers 1, 2 and 3 give the flags 0, 1, 1.
    int seq;
  };
  struct Case {
    const char* name;
    // An empty string differs from null: it holds a row whose cancel time is NULL, which then
    // counts against rows of any time.
    const char* held;  // cancel time of a held alike row; null: none held
    std::vector<SheetRow> rows;
    // 1001 copies are one more than a slice, so the last copy falls into the second slice and must
    // still find the first one stored.
    int copies;            // the rows repeated
    const char* inserted;  // AINSERTED of the rows (of the first copy, then of the last)
  };
  const Case cases[] = {
      {"held without time counts as any time", "", {{"20261201", "101010", 1}, {"20261201", "143000", 1}}, 1, "00"},
      {"held with another time", "090000", {{"20261201", "101010", 1}, {"20261201", "", 1}}, 1, "11"},
      {"stored without time, then with", nullptr, {{"20261201", "", 1}, {"20261201", "101010", 1}}, 1, "10"},
      {"stored with time, then without", nullptr, {{"20261201", "101010", 1}, {"20261201", "", 1}}, 1, "11"},
      {"equal rows past the held one", "101010", {{"20261201", "101010", 1}, {"20261201", "101010", 2},
                                                  {"20261201", "101010", 3}}, 1, "011"},
      {"the same row a slice later", nullptr, {{"20261201", "", 1}}, 1001, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<zelu::db::ProcParams> sheet;
    for (int copy = 0; copy < c.copies; ++copy)
      for (const SheetRow& row : c.rows) {
        zelu::db::ProcParams p;
        // The amount is sent positive with ACANCEL_YN N, yet has to match the held row's -20000.
        for (auto [name, value] : {std::pair{"ACARD_NO", "4518-42**-****-1234"}, {"AAGREE_NO", "30012345"},
                                   {"ACANCEL_YN", "N"}, {"AAGREE_AMT", "20000"}, {"ACANCEL_DATE", "20261202"},
                                   {"ACARD_COMPANY_NAME", "비씨카드"}, {"ASTATUS", "I"}})
          p.setValue(name, QString::fromUtf8(value));
        p.setValue("AAGREE_DATE", row.agreeDate);
        p.setValue("ACANCEL_TIME", row.cancelTime);
        p.setValue("ASHEET_SEQ", QString::number(row.seq));
        sheet.push_back(p);
      }
    // Copied before the first run, because saving writes AINSERTED into the parameters.
    std::vector<zelu::db::ProcParams> rowByRow = sheet;
    const auto save = [&](std::vector<zelu::db::ProcParams>& rows, bool whole) {
      // Gives both runs the same starting table. The returned list is built before tx is
      // destroyed, so its count still sees the inserted rows.
      zelu::db::DbTransaction tx(fx->db());  // rolled back
      if (c.held)
        fx->exec(QStringLiteral("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, SHEET_AMT, CANCEL_YN, "
                                "CANCEL_DATE, CANCEL_TIME) VALUES ('20261201', '30012345', '4518-42**-****-1234', "
                                "-20000, -20000, 'N', '20261202', %1)")
                     .arg(*c.held ? QStringLiteral("'%1'").arg(c.held) : QStringLiteral("NULL")));
      if (whole) {
        SaveApprovalSheetRows(fx->db(), rows);
      } else {
        for (zelu::db::ProcParams& p : rows) PR_KAI040_01(fx->db(), p);
      }
      QString flags;
      for (const zelu::db::ProcParams& p : rows) flags += p.value("AINSERTED");
      return QStringList{flags, fx->scalar("SELECT COUNT(*) FROM KA040MS")};
    };
    const QStringList whole = save(sheet, true);
    EXPECT_EQ(whole, save(rowByRow, false));
    const qsizetype n = static_cast<qsizetype>(c.rows.size());
    // Flags hold one digit per row. For the 1001 copies the first digit, 1, and the last, 0, make
    // "10"; the comparison above covers those between.
    EXPECT_EQ(whole.value(0).left(n) + (c.copies > 1 ? whole.value(0).right(n) : QString()), c.inserted);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, Kai041, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// Single-digit months and days are padded and a time of day is dropped. Text with the year last is
// not recognised and comes back unchanged.
TEST(VanApprovalSheet, DatesInEveryFormBecomeEightDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-12-01", "20261201"}, {"2026-12-01 13:05:00", "20261201"}, {"2026.12.1", "20261201"},
      {"2026/1/02", "20260102"},  {"2026. 12. 01.", "20261201"},        {"20261201", "20261201"},
      {" 20261201 ", "20261201"}, {"", ""},                             {"12/01/2026", "12/01/2026"}};
  for (auto [in, out] : cases) EXPECT_EQ(VanApprovalSheet::DateText(QString::fromUtf8(in)), out) << in;
}

// Empty text succeeds as 0 here; it is the screen's save that refuses a row without an amount.
TEST(VanApprovalSheet, AmountsAreWholeWonOrRefused) {
  const std::pair<const char*, qint64> good[] = {{"50000", 50000}, {"1,234,567", 1234567}, {" -20,000 ", -20000}, {"", 0}};
  for (auto [in, out] : good) {
    // Starting at -1 shows that the 0 for empty text was really written.
    qint64 amount = -1;
    EXPECT_TRUE(VanApprovalSheet::Amount(in, &amount)) << in;
    EXPECT_EQ(amount, out) << in;
  }
  qint64 amount = 0;
  // The last value has 20 digits, more than a qint64 can hold, and must be refused rather than
  // wrapped.
  for (const char* bad : {"12.5", "1,5OO", "-", "1e5", "99999999999999999999"})
    EXPECT_FALSE(VanApprovalSheet::Amount(bad, &amount)) << bad;
}

}  // namespace
