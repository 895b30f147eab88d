// The lists that show personal values read them as stored and ask for the clear text of the
// rows shown only: the first screenful and the current row in one call, a row further down
// when it is reached; the table keeps no clear value. A print of such a list reads every
// printed row in clear in one batch. On both backends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "accounting/cards/cardsalesprint.h"
#include "payment/kbh050.h"
#include "platform/core/appclock.h"
#include "platform/grid/grid.h"
#include "platform/report/renderer.h"
#include "seasonticket/lookups/kgh031.h"
#include "seasonticket/lookups/kgh036.h"
#include "seasonticket/lookups/kgh037.h"
#include "shell/createform.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/cannotrun.h"

// Declared outside the unnamed namespace, so that the name refers to a function defined in another
// source file of the test program.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

constexpr int kRows = 60;  // more than one screenful
// Fills with zeros on the left, so Padded(7, 4) is 0007. A longer number is not cut.
QString Padded(int i, int width) { return QString::number(i).rightJustified(width, QLatin1Char('0')); }
// Always 16 digits for the row numbers used here: card 5 is 4579721 followed by 000000005. The
// shared start is what the checks for clear values search for.
QString CardOf(int i) { return QStringLiteral("4579721") + Padded(i, 9); }
QString IdOf(int i) { return QStringLiteral("900101") + Padded(i, 7); }
const QString kTel = QStringLiteral("033-330-1234");

// Runs each test once for every backend. The helpers fill the tables, open one screen at a time
// and find its controls by name; the screen is kept in the fixture, so opening another one
// destroys the first.
class PersonalLists : public ::testing::TestWithParam<TestBackend> {
 public:
  PersonalLists() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    // Names for the outlet code and the card company code used in the rows below.
    for (const char* sql : {"INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '프런트')",
                            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')"})
      fx.exec(QString::fromUtf8(sql));
  }
  void TearDown() override {
    // The screen goes first, while the clock and the data module it works with are still in place.
    screen.reset();
    zelu::AppClock::reset();
  }
  // The card payments of 12 December 2026, bill i paid with card i.
  void addCardPayments() {
    // The bill number, the approval number and the card number are all derived from i, so a row of
    // the list can be matched to its card. FN_ZA010MS_03 turns the card number into its stored
    // form.
    for (int i = 0; i < kRows; ++i)
      fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, "
              "CARD_NO, VALID_THRU, HALBU_MONTH, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, NORMAL_AGREE_YN) "
              "VALUES ('20261212', '1001', '01', :B, 1, 'Y', 1, 'Y', 1000, FN_ZA010MS_03(:C), '2812', 0, :N, '20261212', '01', "
              "'비씨카드', 'Y')",
              {{"B", Padded(i, 4)}, {"C", CardOf(i)}, {"N", Padded(i, 8)}});
  }
  // Receptions of the season by one applicant, reception i with identification number i.
  void addReceptions(const QString& chasu = "10") {
    // All rows carry the same applicant name, so one search by name finds all 60. The caller
    // chooses CHASU, because KGH037 is tested with 70 and the others with 10.
    for (int i = 0; i < kRows; ++i)
      fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, CHASU, "
              "SEASON_TICKET_NO) VALUES (:S, :A, 'Y', '20261201', '홍길동', FN_ZA010MS_03(:I), FN_ZA010MS_03(:T), :C, :K)",
              {{"S", GetSeasonYear()}, {"A", Padded(i, 5)}, {"I", IdOf(i)}, {"T", kTel}, {"C", chasu},
               {"K", "6126" + Padded(i, 6)}});
  }
  template <class T>
  T* openForm() {
    // The fixture owns the form; the typed pointer is returned so that a case can set the form's
    // public fields before it searches.
    T* form = CreateForm<T>();
    screen.reset(form);
    screen->show();
    return form;
  }
  QWidget* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(QString::fromLatin1(program)));
    // The fixed size keeps the number of visible rows well below 60, on which the count of decode
    // calls depends.
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  // Records a failure for an unknown name but still returns null, so callers test the result
  // before they use it.
  template <class T = QLineEdit>
  T* child(const char* name) const {
    T* w = screen->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void setText(const char* name, const QString& text) {
    if (auto* w = child(name)) w->setText(text);
  }
  void search() {
    if (auto* b = child<QAbstractButton>("bbtSearch")) b->click();
  }

  zelu::test::SeasonDataModule fx;
  // Declared after fx and therefore destroyed before it, even if TearDown does not get to run.
  std::unique_ptr<QWidget> screen;
};

// One list to check: how to fill its table and start the search, where the personal value appears,
// and how to count values that were stored in clear.
struct ListCase {
  const char* program;
  std::function<void(PersonalLists&)> fillAndSearch;
  const char* grid;
  const char* shownField;                // as the user sees it
  // A different field from the shown one where the screen masks or shortens the value, and the
  // same field where it shows it in full.
  const char* storedField;               // holding the stored value
  std::function<QString(int)> shownOf;   // row i's shown text
  const char* clearCount;                // counts clear values in the table
  // Sorting by the clear value needs all of them, so no row can be left for later.
  bool orderedByIt = false;              // ordered by the field: every row read in the one call
};

// A suite of its own, so the table of lists and the print test run separately on each backend.
class PersonalListCases : public PersonalLists {
 public:
  static const ListCase kCases[];
};

// Every case must end with exactly kRows rows, with row i of the grid showing shownOf(i). A count
// query looks for the clear beginning of the value; a stored value begins with its ZE1: or ZP2:
// mark and does not match.
const ListCase PersonalListCases::kCases[] = {
    {"KAS010",
     [](PersonalLists& t) {
       t.addCardPayments();
       t.open("KAS010");
       t.setText("medSaleDateFrom", "20261212");
       t.setText("medSaleDateTo", "20261212");
       t.search();
     },
     "rgrGrid", "F6", "STORED_CARD_NO", [](int i) { return MaskCardNoSixFour(CardOf(i)); },
     "SELECT COUNT(*) FROM IA030MS WHERE CARD_NO LIKE '457972%'"},
    {"KAI010",
     [](PersonalLists& t) {
       t.addCardPayments();
       t.open("KAI010");
       t.setText("medSaleDate", "20261212");
       if (auto* kind = t.child<QComboBox>("cbbNormalAgreeYN")) kind->setCurrentIndex(3);  // every row
       t.search();
     },
     "rgrGrid", "CARD_NO", "CARD_NO", CardOf, "SELECT COUNT(*) FROM IA030MS WHERE CARD_NO LIKE '457972%'"},
    {"KAS020",
     [](PersonalLists& t) {
       t.addCardPayments();
       t.open("KAS020");
       t.setText("med_sale_date_from", "20261212");
       t.setText("med_sale_date_to", "20261212");
       t.search();
     },
     "RealGrid1", "D5", "STORED_CARD_NO", [](int i) { return MaskCardNoSixFour(CardOf(i)); },
     "SELECT COUNT(*) FROM IA030MS WHERE CARD_NO LIKE '457972%'"},
    {"KAS043",
     [](PersonalLists& t) {
       // This list reads KA041MS, so it needs rows of its own instead of the shared card payments.
       for (int i = 0; i < kRows; ++i)
         t.fx.exec("INSERT INTO KA041MS (SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, HALBU_MONTH, AGREE_DATE) "
                   "VALUES ('20261212', FN_ZA010MS_03(:C), :N, 1000, '00', '20261212')",
                   {{"C", CardOf(i)}, {"N", Padded(i, 8)}});
       t.open("KAS043");
       t.setText("medIpgumDateFrom", "20261212");
       t.setText("medIpgumDateTo", "20261212");
       t.search();
     },
     "rgrGrid", "CARD_NO", "STORED_CARD_NO", [](int i) { return MaskCardNoSixFour(CardOf(i)); },
     "SELECT COUNT(*) FROM KA041MS WHERE CARD_NO LIKE '457972%'"},
    {"KAI050",
     [](PersonalLists& t) {
       for (int i = 0; i < kRows; ++i)
         t.fx.exec("INSERT INTO KA046MS (SALE_DATE, PAY_SEQ, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, AGREE_YN, INDIVIDUAL_YN, "
                   "CARD_NO, AGREE_AMT, AGREE_NO, AGREE_DATE) VALUES ('20261212', :Q, '1001', '01', :B, 'Y', 'Y', 'N', "
                   "FN_ZA010MS_03(:C), 1000, :N, '20261212')",
                   {{"Q", i + 1}, {"B", Padded(i, 4)}, {"C", CardOf(i)}, {"N", Padded(i, 8)}});
       t.open("KAI050");
       t.setText("medSaleDateFrom", "20261212");
       t.setText("medSaleDateTo", "20261212");
       t.search();
     },
     "rgrGrid", "CARD_NO", "CARD_NO", CardOf, "SELECT COUNT(*) FROM KA046MS WHERE CARD_NO LIKE '457972%'"},
    {"KAS057",
     [](PersonalLists& t) {
       // The card number goes into two columns, and the count query checks both for clear values.
       for (int i = 0; i < kRows; ++i)
         t.fx.exec("INSERT INTO IA035MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, INDIVIDUAL_YN, "
                   "CARD_NO, TRACK_TWO, AGREE_AMT, AGREE_NO, AGREE_DATE) VALUES ('20261212', '1001', '01', :B, 'Y', 1, 'Y', "
                   "'Y', FN_ZA010MS_03(:C), FN_ZA010MS_03(:C), 1000, :N, '20261212')",
                   {{"B", Padded(i, 4)}, {"C", CardOf(i)}, {"N", Padded(i, 8)}});
       t.open("KAS057");
       t.setText("medSaleDateFrom", "20261212");
       t.setText("medSaleDateTo", "20261212");
       t.search();
     },
     "rgrGrid", "F6", "F6", CardOf,
     "SELECT COUNT(*) FROM IA035MS WHERE CARD_NO LIKE '457972%' OR TRACK_TWO LIKE '457972%'"},
    {"KBS040",
     [](PersonalLists& t) {
       // There is one member with one telephone number, and the 60 rows come from the sales. Every
       // row therefore shows the same text, but each still has to be decoded.
       t.fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, TEL_NO) VALUES ('0012345678', '김회원', FN_ZA010MS_03(:T))",
                 {{"T", kTel}});
       // Day 0 is 1 October and day 59 is 29 November, so all sales lie inside the dates searched.
       for (int i = 0; i < kRows; ++i)
         t.fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('0012345678', :D, '1001', 1000)",
                   {{"D", QDate(2026, 10, 1).addDays(i).toString("yyyyMMdd")}});
       t.open("KBS040");
       t.setText("med_sale_date_from", "20261001");
       t.setText("med_sale_date_to", "20261231");
       if (auto* member = t.child("edt_Member_No")) {
         member->setFocus();
         member->setText("0012345678");
         // Return in the member field starts this search, so the field needs the focus and no
         // button is clicked.
         QTest::keyClick(member, Qt::Key_Return);
       }
     },
     "rgrGrid", "DM_HOME_TEL", "DM_HOME_TEL", [](int) { return kTel; },
     "SELECT COUNT(*) FROM BB010MS WHERE TEL_NO LIKE '033-%'"},
    {"KAI043",
     [](PersonalLists& t) {
       t.addCardPayments();  // none matched by the network
       t.open("KAI043");
       t.setText("med_sale_date_from", "20261212");
       t.setText("med_sale_date_to", "20261212");
       t.search();
     },
     "RealGrid1", "CARD_NO", "CARD_NO", CardOf, "SELECT COUNT(*) FROM IA030MS WHERE CARD_NO LIKE '457972%'"},
    {"KGH036",
     [](PersonalLists& t) {
       t.addReceptions();
       t.openForm<TfrmKGH036>();
       t.setText("edtMemberNo", "홍길동");
       t.search();
     },
     "rgrGrid", "ID_NO", "ID_NO", IdOf, "SELECT COUNT(*) FROM KG220MS WHERE ID_NO LIKE '900101%' OR TEL_NO LIKE '033-%'"},
    {"KGH037",
     [](PersonalLists& t) {
       t.addReceptions("70");
       // Matches none of the receptions, whose ticket numbers run from 6126000000 to 6126000059.
       t.openForm<TfrmKGH037>()->ExSeasonTicketNo = "6126999999";
       t.setText("edtSearch", "홍");
       t.search();
     },
     "rgrGrid", "ID_NO", "STORED_ID_NO", [](int i) { return IdOf(i).left(6); },
     "SELECT COUNT(*) FROM KG220MS WHERE ID_NO LIKE '900101%' OR TEL_NO LIKE '033-%'"},
    {"KGH031",
     [](PersonalLists& t) {
       // The identification numbers run against the member numbers: member 0 gets 800059 and
       // member 59 gets 800000. Row i can show the number with i in it only if the list is ordered
       // by the clear identification number.
       for (int i = 0; i < kRows; ++i)
         t.fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE, ID_NO, USE_DATE_TO) "
                   "VALUES (:M, '홍길동', '211', FN_ZA010MS_03(:I), '20341231')",
                   {{"M", "11" + Padded(i, 8)}, {"I", "8" + Padded(kRows - 1 - i, 5) + "1234567"}});
       t.openForm<TfrmKGH031>();
       t.setText("edtMemberNo", "홍길동");
       t.search();
     },
     "rgrGrid", "ID_NO", "STORED_ID_NO", [](int i) { return "8" + Padded(i, 5) + "-1******"; },
     "SELECT COUNT(*) FROM BB010MS WHERE ID_NO LIKE '8%'", true},
    {"KBH050",
     [](PersonalLists& t) {
       t.addReceptions();
       auto* lookup = t.openForm<TfrmKBH050>();
       lookup->CustomerLookupName = "홍길동";
       // The first seven digits are 9001010 for all 60 receptions, since the row number only
       // changes the last digits; the lookup therefore finds every row.
       lookup->CustomerLookupIdNo = IdOf(0).left(7);
       lookup->ChkBox->click();  // ticked: the current season's receptions, one row each
     },
     "rgrGrid", "TEL_NO", "TEL_NO", [](int) { return kTel; },
     "SELECT COUNT(*) FROM KG220MS WHERE ID_NO LIKE '900101%' OR TEL_NO LIKE '033-%'"},
    {"KGI150",
     [](PersonalLists& t) {
       t.addReceptions();
       t.open("KGI150");
       t.setText("edt_AppName", "홍길동");
       t.search();
     },
     "rgrGrid", "ID_NO", "ID_NO", IdOf, "SELECT COUNT(*) FROM KG220MS WHERE ID_NO LIKE '900101%' OR TEL_NO LIKE '033-%'"},
};

// Counts the decode calls while the grid is read at its top and then at its end. The order of the
// checks matters, because reading a cell can itself start a decode.
TEST_P(PersonalListCases, ShowClearTextsOfTheShownRowsOnly) {
  for (const ListCase& c : kCases) {
    SCOPED_TRACE(c.program);
    c.fillAndSearch(*this);
    // Lets the grid paint, which is when the visible rows are read in clear.
    QApplication::processEvents();
    auto* grid = child<zelu::grid::Grid>(c.grid);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), kRows) << fx.messages.lastText().toStdString();
    const zelu::grid::Dataset* ds = grid->dataset();
    // The grid's column and the dataset's field are looked up separately, as one is read for the
    // shown text and the other for the stored one.
    const int shown = grid->columnIndex(QString::fromLatin1(c.shownField));
    const int stored = ds->fieldIndex(QString::fromLatin1(c.storedField));
    EXPECT_EQ(grid->cell(0, shown), c.shownOf(0));
    EXPECT_EQ(ds->decodeCalls(), 1);
    const int far = kRows - 1;
    // Has to be asked before the cell of that row is read below.
    EXPECT_EQ(ds->isDecoded(far), c.orderedByIt);
    // The stored value must keep its mark after the first decode, which shows that the clear text
    // did not overwrite it.
    const QString storedText = ds->storedValue(far, stored).toString();
    EXPECT_TRUE(storedText.startsWith("ZE1:") || storedText.startsWith("ZP2:")) << storedText.toStdString();
    EXPECT_EQ(grid->cell(far, shown), c.shownOf(far));
    // Reaching the last row costs exactly one more call, except where the ordering had already
    // read every row.
    EXPECT_EQ(ds->decodeCalls(), c.orderedByIt ? 1 : 2);
    EXPECT_EQ(fx.scalar(QString::fromLatin1(c.clearCount)), "0");
    // The screen is closed before its rows are deleted. The tables must then be empty, because
    // several cases share them and the next one expects exactly 60 rows; the names inserted in
    // SetUp stay.
    screen.reset();
    for (const char* table : {"IA030MS", "KA041MS", "KA046MS", "IA035MS", "KB020MS", "BB010MS", "KG220MS"})
      fx.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
  }
}

// The card sales print of more than a screenful: every row's card number read in clear in
// one call before the pages are laid out, each printed masked.
TEST_P(PersonalLists, PrintReadsEveryPrintedRowInClearInOneBatch) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) ZELU_CANNOT_RUN("pdftotext is not installed");
  addCardPayments();
  std::unique_ptr<TCardSalesPrint> form(CreateForm<TfrmKAP020>());
  form->Open("20261212", "20261212", QString());
  ASSERT_EQ(form->cdsQuery.rowCount(), kRows);
  // Opening the query decodes nothing, so the single call counted after the rendering belongs to
  // the print.
  EXPECT_EQ(form->cdsQuery.decodeCalls(), 0);
  const QString pdf = fx.testDb().folder() + "/KAP020.pdf";
  QString error;
  ASSERT_TRUE(zelu::report::renderToPdf(form->qrpReport, pdf, &error)) << error.toStdString();
  EXPECT_EQ(form->cdsQuery.decodeCalls(), 1);
  QProcess p;
  // The last argument sends the text to standard output, where it is read below.
  p.start(pdftotext, {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(10000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  // Every row is looked for, so the print must have gone past the first page and decoded the rows
  // there too.
  for (int i = 0; i < kRows; ++i) EXPECT_TRUE(text.contains(MaskCardNoForPrint(CardOf(i)))) << i;
  EXPECT_FALSE(text.contains(CardOf(0)));
  // A card number that was not decoded would be printed in its stored form and show up by its
  // mark.
  EXPECT_FALSE(text.contains("ZE1:") || text.contains("ZP2:"));
}

// The suffix is the backend's name, so a failure shows at once which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, PersonalLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Backends, PersonalListCases, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
