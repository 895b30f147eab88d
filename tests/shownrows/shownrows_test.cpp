// The desk's and the card office's lists read their personal fields as stored and ask for the
// clear text of the rows shown: after a search the first screenful shows clear values, a row
// far below still holds the stored (protected) value until it is reached, and the tables hold
// no clear value. One case a list, on both backends.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "platform/core/inifile.h"
#include "platform/db/connection.h"
#include "platform/db/gate.h"
#include "platform/grid/grid.h"
#include "platform/office/desktop.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/desk/deskfixture.h"

namespace {

constexpr int kRows = 85;  // more than twice the block read with the first screenful

QString Two(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

struct ListCase {
  const char* program;
  const char* grid;   // objectName of the list's grid
  const char* field;  // a personal field it shows
  std::function<QString(int row)> clear;  // that field's clear text in row 0..kRows-1
  std::vector<std::pair<const char*, const char*>> typed;  // search fields and their text
  const char* pressed = "bbtSearch";  // a choice clicked before the search
  const char* storedField = nullptr;  // the protected field it is made from, when another
  std::pair<const char*, const char*> alsoFirstRow{};  // another field made from the same clear text
  bool spreadsheet = false;  // its Excel button writes the list: the rest read in one batch
  int rows = kRows;           // the rows the list keeps
};

// Receptions of the current ledger (KG220MS with its sale lines, in season 2031 with a day at
// the gates each, and in 2030), of the earlier ledger (KG020MS with issue and photo rows) and
// web applications (KG015MS), kRows of each, every personal value protected.
class ShownRowsList : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "EARLIER_LEDGER_SEASON", "2031");
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0032', '1', '신규발급'), ('K0011', '1', '대인권'), "
             "('K0031', '1', '주중권'), ('K0009', '01', '택배')");
    fx->exec("INSERT INTO KG280MS (SEASON_YEAR, ACCEPT_GUBUN, FROM_DATE, SALE_YN) VALUES ('2031', '10', '20311101', 'Y')");
    zelu::db::DbTransaction rows(fx->db());  // one write: the rows come fast on SQLite too
    for (int i = 1; i <= kRows; ++i) {
      const QVariantMap v{{"A", "000" + Two(i)},
                          {"K", "61310000" + Two(i)},
                          {"I", "90010112345" + Two(i)},
                          {"W", "9001" + Two(i)},
                          {"J", "900101-12345" + Two(i)},
                          {"M", "hong" + Two(i)},
                          {"R", "RF000000" + Two(i)}};
      for (const char* season : {"2031", "2030"}) {
        QVariantMap row = v;
        row["S"] = season;
        row["D"] = QString::fromLatin1(season) + "1210";
        if (qstrcmp(season, "2030") == 0) row["R"] = QVariant(QMetaType(QMetaType::QString));
        fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, "
                 "ADDRESS1, ADDRESS2, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, ACCEPT_GUBUN, SEASON_TICKET_AMT, "
                 "SEASON_SALE_AMT, SEASON_TICKET_NO, RF_NUMBER) VALUES (:S, :A, 'Y', :D, '홍길동', FN_ZA010MS_03(:I), "
                 "FN_ZA010MS_03('010-1234-5678'), FN_ZA010MS_03('hong@example.com'), FN_ZA010MS_10('강원도 평창군'), "
                 "FN_ZA010MS_10('대관령면'), '10', '1', '1', '01', 150000, 150000, :K, :R)",
                 row);
        fx->exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, ACCEPT_DATE, SALE_AMT, "
                 "IPGUM_AMT) VALUES (:S, :A, 'Y', '110', 1, :D, 150000, 150000)",
                 row);
      }
      // One day at the gates, fewer passes the later the card: the ranking follows the rows.
      fx->exec(zelu::db::gate::gateSql(fx->db(), "INSERT INTO RFGATE.GATEUSE (USE_DATE, GUBUN, TICKET_KIND, RF_NUMBER, "
                                                 "MEMBER_NO, USE_TOTAL) VALUES ('20311201', '시즌권', '성인', :R, '', :T)"),
               {{"R", v["R"]}, {"T", 100 - i}});
      fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEX, ID_NO, TEL_NO, "
               "ADDRESS1, ADDRESS2, ACCEPT_GUBUN, ISSUE_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO) "
               "VALUES ('2031', '1', :A, '20311210', '홍길동', '1', FN_ZA010MS_03(:I), FN_ZA010MS_03('010-1234-5678'), "
               "FN_ZA010MS_10('강원도 평창군'), FN_ZA010MS_10('대관령면'), '01', '1', '1', 150000, :K)",
               v);
      fx->exec("INSERT INTO KG030MS (SEASON_TICKET_NO, TICKET_PUB_DATE, ISSUE_YN, AVAILABLE_YN) "
               "VALUES (:K, '20311211', 'Y', 'Y')",
               v);
      fx->exec("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)",
               {{"K", v["K"]}, {"P", QByteArray("\xff\xd8photo", 7)}});
      fx->exec("INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, RECEIVE_DATE, FCASH, FCOMPLETECODE, FMEMBERNAME, "
               "FJUMINNO, FMEMBERID, FTOTALPRICE) VALUES (:W, '20311210101500', '20311210', 'Bank', 'Y', '홍길동', "
               "FN_ZA010MS_03(:J), FN_ZA010MS_03(:M), 450000)",
               v);
    }
    rows.commit();
  }
  void TearDown() override {
    screen.reset();
    DeskTest::TearDown();
  }
  template <class T>
  T* child(const char* name) const {
    T* found = screen->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::unique_ptr<QWidget> screen;
};

const auto kId = [](int row) { return "90010112345" + Two(row + 1); };
const auto kWebId = [](int row) { return "900101-12345" + Two(row + 1); };
const std::vector<std::pair<const char*, const char*>> kPeriod{{"medAcceptDateFrom", "20311201"},
                                                               {"medAcceptDateTo", "20311214"}};

const ListCase kCases[] = {
    {"KGS077", "rgrGrid", "FJUMINNO", kWebId, kPeriod},
    // The digits only, and the sex from the same clear text.
    {"KGS078", "rgrGrid", "FJUMINNO", [](int row) { return QString(kWebId(row)).remove('-'); }, kPeriod, "bbtSearch",
     nullptr, {"SEX", "1"}},
    {"KGS178", "rgrGrid", "FMEMBERID", [](int row) { return "hong" + Two(row + 1); }, kPeriod},
    {"KGS122", "rgrGrid", "TEL_NO", [](int) { return QStringLiteral("010-1234-5678"); }, {}, "RG_JOB2"},
    {"KGS040", "rgrGrid", "ID_NO", kId, kPeriod, "bbtSearch", nullptr, {}, true},
    {"KGS060", "rgrGrid", "ID_NO", kId, kPeriod},
    {"KGS070", "rgrGrid", "ID_NO", kId, {{"edtApplicantName", "홍"}}},
    {"KGS074", "rgrGrid", "ID_NO", kId, {}},
    {"KGS071", "rgrGrid", "ADDRESS3", [](int) { return QStringLiteral("강원도 평창군대관령면"); },
     {{"edtRate", "1"}, {"edtGUBUN", "01"}}, "bbtSearch", "ADDRESS1"},
    {"KGS072", "RealDBGrid1", "ID_NO", kId,
     {{"edtGUBUN1", "1"}, {"edtGUBUN", "01"}, {"edtTicket_B", "6131000001"}, {"edtTicket_E", "6131000099"}},
     "bbtSearch", nullptr, {}, true},
    {"KGS075", "rgrGrid", "ID_NO", kId, {{"edtBegin", "6131000001"}, {"edtEnd", "6131000099"}}},
    {"KGI170", "rgrGrid", "ID_NO", kId, {{"edt_AppName", "홍길"}}},
    {"KGS201", "rgrTicket", "ID_NO", kId, {}},
    {"KXI140", "rgrGrid", "ID_NO", kId, {}, "bbtSearch", nullptr, {}, false, 50},  // the first 50 places
    // The earlier season's registration shows the number's first seven only.
    {"KGI180", "rgrGrid", "ID_NO", [](int) { return QStringLiteral("9001011"); }, {{"edt_AppName", "홍길"}}},
};

TEST_P(ShownRowsList, EachListReadsClearTextOfTheShownRowsOnly) {
  for (const ListCase& c : kCases) {
    SCOPED_TRACE(c.program);
    screen.reset(ScreenFactory::createProgram(QString::fromLatin1(c.program)));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    for (const auto& [name, text] : c.typed)
      if (auto* box = child<QLineEdit>(name)) box->setText(QString::fromUtf8(text));
    if (auto* button = child<QAbstractButton>(c.pressed)) button->click();
    if (qstrcmp(c.pressed, "bbtSearch") != 0) child<QAbstractButton>("bbtSearch")->click();
    QApplication::processEvents();
    auto* grid = child<zelu::grid::Grid>(c.grid);
    ASSERT_NE(grid, nullptr);
    const zelu::grid::Dataset* ds = grid->dataset();
    const int field = ds->fieldIndex(QString::fromLatin1(c.field));
    ASSERT_EQ(ds->rowCount(), c.rows);
    ASSERT_GE(field, 0);
    EXPECT_EQ(ds->text(0, field).toStdString(), c.clear(0).toStdString());
    const int calls = ds->decodeCalls();
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 2);
    const int last = c.rows - 1;
    EXPECT_FALSE(ds->isDecoded(last));
    if (c.alsoFirstRow.first) {
      EXPECT_EQ(ds->text(0, c.alsoFirstRow.first).toStdString(), c.alsoFirstRow.second);
    }
    const int source = ds->fieldIndex(QString::fromLatin1(c.storedField ? c.storedField : c.field));
    const QString stored = ds->storedValue(last, source).toString();
    EXPECT_TRUE(stored.startsWith("ZE1:") || stored.startsWith("ZP2:")) << stored.toStdString();
    EXPECT_EQ(ds->text(last, field).toStdString(), c.clear(last).toStdString());
    EXPECT_EQ(ds->decodeCalls(), calls + 1);
    if (c.spreadsheet) {
      QTemporaryDir dir;
      const QString file = dir.filePath("list.xls");
      const auto previous = zelu::office::setSaveDialogHandler(
          [file](const QString&, const QString&) { return std::optional<QString>(file); });
      fx->messages.answerNext(false);  // not opened in Excel
      child<QAbstractButton>("bbtExcel")->click();
      zelu::office::setSaveDialogHandler(previous);
      EXPECT_TRUE(QFile::exists(file));
      EXPECT_TRUE(ds->isDecoded(last - 1));
      EXPECT_TRUE(ds->isDecoded(45));
      EXPECT_EQ(ds->decodeCalls(), calls + 2);
    }
    screen.reset();
  }
  EXPECT_EQ(fx->scalar("SELECT (SELECT COUNT(*) FROM KG220MS WHERE ID_NO LIKE '900101%' OR TEL_NO LIKE '010-%') + "
                       "(SELECT COUNT(*) FROM KG020MS WHERE ID_NO LIKE '900101%' OR TEL_NO LIKE '010-%') + "
                       "(SELECT COUNT(*) FROM KG015MS WHERE FJUMINNO LIKE '900101%' OR FMEMBERID LIKE 'hong%')"),
            "0");
}

DESK_BACKENDS(ShownRowsList);

}  // namespace
