#include <gtest/gtest.h>

#include <QSignalSpy>
#include <stdexcept>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/sqlquery.h"
#include "platform/grid/dataset.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/support/testdb.h"

using namespace zelu::grid;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

TEST(DisplayFormat, NumbersFollowTheFormatNotation) {
  struct Case {
    double value;
    const char* format;
    const char* shown;
  };
  const Case cases[] = {
      {1234567, "#,##0", "1,234,567"},    {-1234, "#,##0", "-1,234"},       {0, "#,##0", "0"},
      {0, "#,###", ""},                   {1234.5, "#,##0", "1,235"},       {-1234.5, "#,##0", "-1,235"},
      {1234.5, "#,##0.00", "1,234.50"},   {1.234, "0.0#", "1.23"},          {1.2, "0.0#", "1.2"},
      {20240229, "0000-00-00", "2024-02-29"}, {1234567890, "###-##-#####", "123-45-67890"},
      {-5, "#,##0;(#,##0)", "(5)"},       {0, "#,##0;-#,##0;\"없음\"", "없음"}, {1000, "#,##0원", "1,000원"},
      {7, "000", "007"},                  {-0.4, "#,##0", "0"},             {1234.5, "", "1234.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value, c.format), QString::fromUtf8(c.shown)) << c.format << " " << c.value;
  EXPECT_EQ(formatInteger(9223372036854775807LL, "#,##0"), "9,223,372,036,854,775,807");
  EXPECT_EQ(formatValue(QVariant("20240301"), DataType::Date, "yyyy-mm-dd"), "2024-03-01");
  EXPECT_EQ(formatValue(QVariant(), DataType::Long, "#,##0"), "");
  EXPECT_EQ(formatValue(QVariant("abc"), DataType::Long, "#,##0"), "abc");
}

namespace {

// A dataset of three rows: A/10, B/30, C/20.
void fillSmall(Dataset& ds) {
  ds.addField("CODE");
  ds.addField("AMT", DataType::Long);
  const char* codes[] = {"A", "B", "C"};
  const qint64 amts[] = {10, 30, 20};
  for (int i = 0; i < 3; ++i) {
    ds.appendRow();
    ds.setValue(i, "CODE", codes[i]);
    ds.setValue(i, "AMT", amts[i]);
  }
  ds.mergeChanges();
}

QStringList codes(const Dataset& ds) {
  QStringList out;
  for (int r = 0; r < ds.rowCount(); ++r) out << ds.text(r, "CODE");
  return out;
}

}  // namespace

TEST(Dataset, RowStatesFollowEditsInsertsAndDeletes) {
  Dataset ds;
  fillSmall(ds);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(ds.rowStatus(r), TEditStatus::Unchanged);
  EXPECT_FALSE(ds.hasChanges());

  ds.setValue(1, "AMT", 31);  // an unchanged row becomes updated, and stays so
  EXPECT_EQ(ds.rowStatus(1), TEditStatus::Updated);
  ds.setValue(1, "AMT", 32);
  EXPECT_EQ(ds.rowStatus(1), TEditStatus::Updated);

  const int added = ds.appendRow();  // a new row is inserted, and stays so when edited
  EXPECT_EQ(added, 3);
  EXPECT_EQ(ds.recNo(), 3);
  ds.setValue(added, "CODE", "D");
  EXPECT_EQ(ds.rowStatus(added), TEditStatus::Inserted);

  ds.deleteRow(added);  // a new row that is deleted leaves nothing behind
  EXPECT_EQ(ds.deletedCount(), 0);
  EXPECT_EQ(ds.rowCount(), 3);

  ds.deleteRow(1);  // a loaded (and edited) row is kept for the save as deleted
  EXPECT_EQ(ds.rowCount(), 2);
  ASSERT_EQ(ds.deletedCount(), 1);
  EXPECT_EQ(ds.deletedStatus(0), TEditStatus::Deleted);
  EXPECT_EQ(ds.deletedValue(0, ds.fieldIndex("CODE")).toString(), "B");
  EXPECT_EQ(ds.deletedValue(0, ds.fieldIndex("AMT")).toLongLong(), 32);
  EXPECT_TRUE(ds.hasChanges());

  ds.mergeChanges();  // after a save every row is unchanged and deletions are forgotten
  EXPECT_EQ(ds.deletedCount(), 0);
  EXPECT_EQ(codes(ds), QStringList({"A", "C"}));
  for (int r = 0; r < ds.rowCount(); ++r) EXPECT_EQ(ds.rowStatus(r), TEditStatus::Unchanged);
  EXPECT_FALSE(ds.hasChanges());
}

TEST(Dataset, NavigationAndControls) {
  Dataset ds;
  fillSmall(ds);
  QStringList seen;
  for (ds.first(); !ds.eof(); ds.next()) seen << ds.str("CODE");
  EXPECT_EQ(seen, QStringList({"A", "B", "C"}));
  EXPECT_EQ(ds.recNo(), 2);
  ds.prior();
  EXPECT_EQ(ds.str("code"), "B");  // names are case-insensitive
  ds.first();
  ds.prior();
  EXPECT_TRUE(ds.bof());
  EXPECT_EQ(ds.recNo(), 0);
  ds.last();
  EXPECT_TRUE(ds.eof());
  EXPECT_EQ(ds.int64("AMT"), 20);

  // While controls are disabled the moves are not announced; enabling announces the row reached.
  QSignalSpy spy(&ds, &Dataset::currentRowChanged);
  ds.disableControls();
  ds.first();
  ds.next();
  EXPECT_EQ(spy.count(), 0);
  ds.enableControls();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 1);

  Dataset empty;
  empty.open();
  empty.first();
  EXPECT_TRUE(empty.eof());
  EXPECT_EQ(empty.recNo(), -1);
  EXPECT_EQ(empty.str("NOTHING"), "");
}

TEST(Dataset, SortAndFilterKeepTheCurrentRecord) {
  Dataset ds;
  fillSmall(ds);
  ds.setRecNo(2);  // C
  ds.sort(ds.fieldIndex("AMT"));
  EXPECT_EQ(codes(ds), QStringList({"A", "C", "B"}));
  EXPECT_EQ(ds.str("CODE"), "C");
  ds.sort(ds.fieldIndex("AMT"), Qt::DescendingOrder);
  EXPECT_EQ(codes(ds), QStringList({"B", "C", "A"}));
  ds.sort(ds.fieldIndex("CODE"), Qt::DescendingOrder);
  EXPECT_EQ(codes(ds), QStringList({"C", "B", "A"}));

  ds.setFilter([](const Record& r) { return r.int64("AMT") >= 20; });
  EXPECT_EQ(codes(ds), QStringList({"C", "B"}));
  EXPECT_EQ(ds.sumInt64(ds.fieldIndex("AMT")), 50);
  ds.clearFilter();
  ds.clearSort();
  EXPECT_EQ(codes(ds), QStringList({"A", "B", "C"}));
  EXPECT_EQ(ds.str("CODE"), "C");

  // Numbers sort as numbers, not as text.
  Dataset n;
  n.addField("N", DataType::Long);
  for (qint64 v : {100, 9, 25}) n.setValue(n.appendRow(), "N", v);
  n.sort(0);
  EXPECT_EQ(n.int64(0, "N"), 9);
  EXPECT_EQ(n.int64(2, "N"), 100);
}

// Protected fields are read in clear only where asked: the screenful from the row asked for and
// the current row in one call, each row once, a derived field from the same call; a sort on one
// reads the rows left in one batch; a failing read shows the stored text and is not repeated.
TEST(Dataset, ProtectedFieldsAreReadInClearOnlyForTheRowsAsked) {
  Dataset ds;
  ds.addField("NO");
  ds.addField("ID");
  ds.addField("SEX");
  for (int i = 0; i < 100; ++i) {
    const int r = ds.appendRow();
    ds.setValue(r, "NO", QString::number(i));
    ds.setValue(r, "ID", QStringLiteral("x:%1%2").arg(QString(i % 2 ? "1" : "2")).arg(99 - i, 3, 10, QChar('0')));
  }
  ds.mergeChanges();
  QList<qsizetype> batches;
  bool fail = false;
  const auto decode = [&](const QStringList& stored) {
    batches << stored.size();
    if (fail) throw std::runtime_error("no right to read");
    QStringList clear;
    for (const QString& v : stored) clear << v.mid(2);
    return clear;
  };
  const auto sex = [](const QStringList& clear) { return clear[0].startsWith('1') ? QString("M") : QString("F"); };
  ds.setProtection({{"ID"}, {{"SEX", sex}}, decode});
  ds.setDecodeWindow(10);
  ds.setRecNo(50);
  EXPECT_EQ(ds.text(0, "ID"), "2099");
  EXPECT_EQ(ds.text(9, "SEX"), "M");
  EXPECT_EQ(ds.str("ID"), "2049");
  EXPECT_EQ(batches, QList<qsizetype>{11});  // rows 0 to 9 and the current row
  EXPECT_FALSE(ds.isDecoded(10));
  EXPECT_EQ(ds.storedValue(10, 1).toString(), "x:2089");

  ds.sort(1);
  EXPECT_EQ(batches, (QList<qsizetype>{11, 89}));
  EXPECT_EQ(ds.text(0, "ID"), "1000");
  ds.setFilter([](const Record& r) { return r.text("SEX") == "F"; });
  EXPECT_EQ(ds.rowCount(), 50);
  ds.clearFilter();
  ds.setValue(0, "ID", "1234");
  EXPECT_EQ(ds.text(0, "ID"), "1234");
  ds.setValue(ds.appendRow(), "ID", "7");
  EXPECT_EQ(batches.size(), 2);

  fail = true;
  ds.setProtection({{"ID"}, {{"SEX", sex}}, decode});
  EXPECT_EQ(ds.text(0, "ID"), "x:1000");
  EXPECT_EQ(ds.decodeError(), "no right to read");
  EXPECT_EQ(ds.text(0, "ID"), "x:1000");
  EXPECT_EQ(batches.size(), 3);
}

// Each loaded row keeps what it was read with, whatever is edited since, deleted rows too; a
// protected field its stored form. A new row has none; after a save (mergeChanges) the saved
// values are the read ones. A value set as read (a row id) changes both and no state.
TEST(Dataset, RowsRememberTheValuesTheyWereReadWith) {
  Dataset ds;
  ds.addField("NO");
  ds.addField("ID");
  ds.addField("NAME");
  for (const char* no : {"1", "2", "3"}) {
    const int r = ds.appendRow();
    ds.setValue(r, "NO", no);
    ds.setValue(r, "ID", QStringLiteral("x:9%1").arg(no));
    ds.setValue(r, "NAME", QStringLiteral("n%1").arg(no));
  }
  ds.mergeChanges();
  ds.setProtection({{"ID"}, {}, [](const QStringList& stored) {
                      QStringList clear;
                      for (const QString& v : stored) clear << v.mid(2);
                      return clear;
                    }});
  const int name = ds.fieldIndex("NAME"), id = ds.fieldIndex("ID"), no = ds.fieldIndex("NO");
  ds.setValue(0, name, "changed");
  ds.setValue(0, name, "changed again");
  ds.setValue(0, id, "55");
  EXPECT_TRUE(ds.hasReadValues(0));
  EXPECT_EQ(ds.text(0, name), "changed again");
  EXPECT_EQ(ds.readValue(0, name).toString(), "n1");
  EXPECT_EQ(ds.text(0, id), "55");
  EXPECT_EQ(ds.readValue(0, id).toString(), "x:91");  // the stored form, as the row holds it
  EXPECT_EQ(ds.readValue(1, name).toString(), "n2");  // a row not edited
  EXPECT_TRUE(ds.setValueAsRead(1, no, "20"));
  EXPECT_EQ(ds.readValue(1, no).toString(), "20");
  EXPECT_EQ(ds.rowStatus(1), zelu::grid::TEditStatus::Unchanged);
  EXPECT_FALSE(ds.setValueAsRead(1, id, "x:1"));  // a protected field holds its clear text

  ds.setValue(2, name, "gone");
  const int record = ds.recordId(2);
  ds.sort(name, Qt::DescendingOrder);
  ds.deleteRow(0);  // "n2", now first
  EXPECT_EQ(ds.deletedReadValue(0, name).toString(), "n2");
  EXPECT_EQ(ds.recordId(0), record);
  EXPECT_EQ(ds.readValue(0, name).toString(), "n3");

  const int added = ds.appendRow();
  ds.setValue(added, name, "new");
  EXPECT_FALSE(ds.hasReadValues(added));
  EXPECT_FALSE(ds.readValue(added, name).isValid());

  ds.mergeChanges();
  for (int r = 0; r < ds.rowCount(); ++r) {
    EXPECT_TRUE(ds.hasReadValues(r));
    EXPECT_EQ(ds.readValue(r, name), ds.value(r, name)) << r;
  }
}

// Looked-up fields are filled with the personal values, for the same rows and by one call each;
// alone as well; a sort on one looks up the rest in one batch; a failing lookup leaves them
// empty, says why and is not repeated, while the personal values still read.
TEST(Dataset, LookedUpFieldsAreFilledForTheRowsReadInClear) {
  const auto fill = [](Dataset& ds) {
    for (const char* f : {"ID", "KEY", "CLUB"}) ds.addField(f);
    for (int i = 0; i < 30; ++i) {
      const int r = ds.appendRow();
      ds.setValue(r, "ID", QStringLiteral("x:%1").arg(i));
      ds.setValue(r, "KEY", QString::number(29 - i));
    }
    ds.mergeChanges();
  };
  QList<qsizetype> decoded, looked;
  bool fail = false;
  const auto decode = [&](const QStringList& stored) {
    decoded << stored.size();
    QStringList clear;
    for (const QString& v : stored) clear << v.mid(2);
    return clear;
  };
  const auto fetch = [&](const QStringList& keys) {
    looked << keys.size();
    if (fail) throw std::runtime_error("lookup failed");
    QStringList found;
    for (const QString& k : keys) found << QStringLiteral("c%1").arg(k.toInt(), 2, 10, QChar('0'));
    return found;
  };
  Dataset ds;
  fill(ds);
  ds.setProtection({{"ID"}, {}, decode});
  ds.setLookup({{"KEY"}, {"CLUB"}, fetch});
  ds.setDecodeWindow(10);
  EXPECT_EQ(ds.text(0, "CLUB"), "c29");
  EXPECT_EQ(ds.text(9, "ID"), "9");
  EXPECT_EQ(decoded, QList<qsizetype>{11});  // rows 0 to 9 and the current row
  EXPECT_EQ(looked, QList<qsizetype>{11});
  EXPECT_FALSE(ds.isDecoded(10));
  ds.sort(ds.fieldIndex("CLUB"));
  EXPECT_EQ(looked, (QList<qsizetype>{11, 19}));
  EXPECT_EQ(ds.text(0, "ID"), "29");
  EXPECT_EQ(decoded, (QList<qsizetype>{11, 19}));

  Dataset alone;
  fill(alone);
  alone.setLookup({{"KEY"}, {"CLUB"}, fetch});
  alone.decodeAll();
  EXPECT_EQ(alone.text(29, "CLUB"), "c00");
  EXPECT_EQ(looked.last(), 30);

  fail = true;
  ds.setLookup({{"KEY"}, {"CLUB"}, fetch});
  EXPECT_EQ(ds.text(0, "CLUB"), "");
  EXPECT_EQ(ds.decodeError(), "lookup failed");
  EXPECT_EQ(ds.text(0, "ID"), "29");
  EXPECT_EQ(ds.text(0, "CLUB"), "");
  EXPECT_EQ(looked.size(), 4);
}

// A row read from a query is kept packed: every kind of value comes back as it went in, with
// its type, nulls and empty texts apart, large and small numbers, Latin-1 and other texts.
TEST(RowStore, PackedRowsGiveBackTheValuesKept) {
  const QVariant values[] = {QVariant(),
                             QVariant(QMetaType::fromType<int>()),
                             QVariant(QMetaType::fromType<QString>()),
                             QVariant(QString()),
                             QVariant(QString("")),
                             QVariant(QString("abc é")),
                             QVariant(QString::fromUtf8("서울시 강남구")),
                             QVariant(-7),
                             QVariant(4000000000u),
                             QVariant(qlonglong(-5)),
                             QVariant(qlonglong(1) << 40),
                             QVariant(~qulonglong(0)),
                             QVariant(true),
                             QVariant(2.5),
                             QVariant(QDate(2011, 12, 31)),
                             QVariant(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 58, 7))),
                             QVariant(QDateTime(QDate(2011, 1, 2), QTime(3, 4), Qt::UTC)),
                             QVariant(QTime(12, 30, 1, 2)),
                             QVariant(QMetaType::fromType<QDateTime>()),
                             QVariant(QMetaType::fromType<QPointF>()),
                             QVariant(QByteArray("\x00\x01z", 3)),
                             QVariant(QString("x"))};
  const size_t width = std::size(values);
  RowStore store;
  store.setWidth(width);
  for (int r = 0; r < 3; ++r) store.append(values);
  const QVariant wide[] = {QVariant(QPointF(1, 2)), QVariant(1)};  // a point is kept as a value
  RowStore other;
  other.setWidth(2);
  other.append(wide);
  for (size_t r = 0; r < 3; ++r)
    for (size_t c = 0; c < width; ++c) {
      const QVariant v = store.value(r, c);
      EXPECT_EQ(v.metaType(), values[c].metaType()) << c;
      EXPECT_EQ(v.isNull(), values[c].isNull()) << c;
      EXPECT_EQ(v, values[c]) << c;
    }
  EXPECT_TRUE(store.value(0, 3).toString().isNull());
  EXPECT_FALSE(store.value(0, 4).toString().isNull());
  EXPECT_EQ(other.value(0, 0), wide[0]);
  store.setValue(1, 7, 8);  // an edited row keeps its other values
  EXPECT_EQ(store.value(1, 7), 8);
  EXPECT_EQ(store.value(1, 6), values[6]);
  store.reuse();
  store.append(values);
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(store.value(0, 10), values[10]);
  EXPECT_EQ(store.value(0, 16).toDateTime().timeSpec(), Qt::UTC);
}

// A value set into a loaded row, whether it fits the cell's room or not, comes back as set,
// and the row's other cells keep theirs (texts after it included).
TEST(RowStore, ValuesSetIntoLoadedRowsComeBackAsSet) {
  const QVariant row[] = {QVariant(), QVariant(7), QVariant(QString("abc")), QVariant(QString::fromUtf8("강릉")),
                          QVariant(2.5), QVariant(QMetaType::fromType<int>())};
  const size_t width = std::size(row);
  struct Case {
    size_t column;
    QVariant value;
  };
  const Case cases[] = {
      {0, QVariant(12345)},                           // a row number into an empty cell
      {0, QVariant(qlonglong(1) << 40)},              // a wide number into an empty cell
      {0, QVariant(QDate(2026, 12, 15))},             // a date into an empty cell
      {0, QVariant(QString("longer than its room"))}, // a text
      {1, QVariant(qlonglong(1) << 40)},              // more than the cell's four bytes
      {1, QVariant(-3)},                              // a number over a number
      {1, QVariant()},                                // emptied
      {2, QVariant(9)},                               // a number over a text
      {3, QVariant(QMetaType::fromType<QString>())},  // a null text over a text
      {4, QVariant(true)},                            // a flag over a number
      {5, QVariant(4)},                               // a number into a null without room
  };
  for (const Case& c : cases) {
    RowStore store;
    store.setWidth(width);
    store.append(row);
    store.append(row);
    store.setValue(0, c.column, c.value);
    for (size_t col = 0; col < width; ++col) {
      const QVariant expected = col == c.column ? c.value : row[col];
      EXPECT_EQ(store.value(0, col), expected) << c.column << " " << c.value.typeName() << " at " << col;
      EXPECT_EQ(store.value(0, col).metaType(), expected.metaType()) << c.column << " at " << col;
      EXPECT_EQ(store.value(1, col), row[col]) << c.column << " at " << col;
    }
  }
}

// Rows a caller makes fill the declared fields by name, as a statement's do; a fill that fails
// leaves no row of its own behind.
TEST(Dataset, RowsMadeByTheCallerFillFieldsByName) {
  Dataset ds;
  ds.addField("AMT", DataType::Long);
  ds.setDisplayFormat("AMT", "#,##0");
  const auto fill = [](const Dataset::RowSink& add) {
    const QVariant rows[][2] = {{QStringLiteral("A"), qint64(1200)}, {QVariant(), qint64(-5)}};
    for (const auto& row : rows) add(row);
  };
  ds.open({"NAME", "AMT"}, fill);
  ASSERT_TRUE(ds.isOpen());
  EXPECT_EQ(ds.fieldNames(), QStringList({"AMT", "NAME"}));
  EXPECT_EQ(ds.field(0).displayFormat, "#,##0");
  ASSERT_EQ(ds.rowCount(), 2);
  EXPECT_EQ(ds.recNo(), 0);
  EXPECT_EQ(ds.text(0, "NAME"), "A");
  EXPECT_EQ(ds.int64(1, "AMT"), -5);
  EXPECT_EQ(ds.text(1, "NAME"), "");  // the second row's own empty, not the first's name
  EXPECT_EQ(ds.rowStatus(1), TEditStatus::Unchanged);

  EXPECT_THROW(ds.open({"NAME", "AMT"},
                       [&](const Dataset::RowSink& add) {
                         fill(add);
                         throw std::runtime_error("read failed");
                       }),
               std::runtime_error);
  EXPECT_TRUE(ds.isOpen());
  EXPECT_EQ(ds.rowCount(), 0);
}

class DatasetFill : public ::testing::TestWithParam<TestBackend> {};

TEST_P(DatasetFill, FromQueryByNameAndByPosition) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  zelu::db::SqlQuery q(tdb.db());
  const char* rows[][3] = {{"K0009", "01", "일반"}, {"K0009", "02", "학생"}, {"K0009", "03", ""}};
  for (auto& r : rows)
    q.run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ) VALUES (:H, :D, :N, :S)",
          {{"H", r[0]}, {"D", r[1]}, {"N", QString::fromUtf8(r[2])}, {"S", QString(r[1]).toInt() * 10}});

  Dataset ds;
  ds.addField("DETAIL_NAME");
  ds.setDisplayFormat("DETAIL_NAME", "x");  // a declared field keeps its settings
  zelu::db::SqlQuery list(tdb.db());
  list.prepare("SELECT detail, detail_name, sort_seq FROM ZX010MS WHERE head = :HEAD ORDER BY detail");
  list.bind("HEAD", "K0009");
  ds.open(list);
  ASSERT_TRUE(ds.isOpen());
  EXPECT_EQ(ds.fieldNames(), QStringList({"DETAIL_NAME", "DETAIL", "SORT_SEQ"}));
  EXPECT_EQ(ds.field(0).displayFormat, "x");
  EXPECT_TRUE(isIntegerType(ds.field(2).type));
  EXPECT_EQ(ds.field(2).alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  ASSERT_EQ(ds.rowCount(), 3);
  EXPECT_EQ(ds.recNo(), 0);
  EXPECT_EQ(ds.text(1, "DETAIL_NAME"), QString::fromUtf8("학생"));
  EXPECT_EQ(ds.text(2, "DETAIL_NAME"), "");  // empty text is NULL, read back as ""
  EXPECT_EQ(ds.int64(2, "SORT_SEQ"), 30);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(ds.rowStatus(r), TEditStatus::Unchanged);

  // By position: column i fills field i whatever the names.
  Dataset pos;
  pos.addField("CODE");
  pos.addField("NAME");
  zelu::db::SqlQuery byPos(tdb.db());
  byPos.prepare("SELECT detail, detail_name, sort_seq FROM ZX010MS WHERE head = :HEAD ORDER BY detail DESC");
  byPos.bind("HEAD", "K0009");
  pos.openByPosition(byPos);
  EXPECT_EQ(pos.fieldCount(), 2);
  ASSERT_EQ(pos.rowCount(), 3);
  EXPECT_EQ(pos.text(0, "CODE"), "03");
  EXPECT_EQ(pos.text(1, "NAME"), QString::fromUtf8("학생"));

  // A failing query throws and leaves the rows as they were.
  zelu::db::SqlQuery bad(tdb.db());
  bad.prepare("SELECT no_such_column FROM ZX010MS");
  EXPECT_ANY_THROW(pos.open(bad));
  EXPECT_EQ(pos.rowCount(), 3);
}

// Every value comes back as the driver gave it (type, null or not, content), through edits and
// a field added after the load; a row with a type the packed rows do not keep stays whole.
TEST_P(DatasetFill, ValuesComeBackAsRead) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  const bool pg = GetParam() == TestBackend::Postgres;
  const QString sql = pg ? QStringLiteral(
                               "SELECT 7 AS I, CAST(9000000000 AS BIGINT) AS L, CAST(2.5 AS DOUBLE PRECISION) AS D, "
                               "CAST(NULL AS TEXT) AS Z, CAST(NULL AS INTEGER) AS ZI, '김시즌' AS T, '' AS E, "
                               "decode('00ff41', 'hex') AS B, DATE '2026-01-02' AS DT, TRUE AS F, "
                               "CAST('2026-01-02 03:04:05' AS TIMESTAMP) AS TS")
                         : QStringLiteral(
                               "SELECT 7 AS I, 9000000000 AS L, 2.5 AS D, NULL AS Z, NULL AS ZI, '김시즌' AS T, '' AS E, "
                               "X'00FF41' AS B, '20260102' AS DT, 1 AS F, '2026-01-02 03:04:05' AS TS "
                               "UNION ALL SELECT 8, 1, 0.5, 'z', 3, '', 'e', X'', '', 0, ''");
  QSqlQuery bare(tdb.db().database());
  ASSERT_TRUE(bare.exec(sql));
  std::vector<std::vector<QVariant>> expected;
  while (bare.next()) {
    expected.emplace_back();
    for (int c = 0; c < bare.record().count(); ++c) expected.back().push_back(bare.value(c));
  }
  Dataset ds;
  zelu::db::SqlQuery q(tdb.db());
  q.prepare(sql);
  ds.open(q);
  ASSERT_EQ(ds.rowCount(), static_cast<int>(expected.size()));
  auto same = [&](int r, int c) {
    const QVariant& want = expected[static_cast<size_t>(r)][static_cast<size_t>(c)];
    const QVariant got = ds.value(r, c);
    EXPECT_EQ(got.typeId(), want.typeId()) << r << "," << c;
    EXPECT_EQ(got.isNull(), want.isNull()) << r << "," << c;
    EXPECT_EQ(got, want) << r << "," << c;
  };
  for (int r = 0; r < ds.rowCount(); ++r)
    for (int c = 0; c < ds.fieldCount(); ++c) same(r, c);

  ds.setValue(0, "T", QStringLiteral("이름"));
  const int added = ds.addField("EXTRA");
  expected[0][static_cast<size_t>(ds.fieldIndex("T"))] = QStringLiteral("이름");
  for (int r = 0; r < ds.rowCount(); ++r) {
    for (int c = 0; c < added; ++c) same(r, c);
    EXPECT_FALSE(ds.value(r, added).isValid());
  }
  ds.deleteRow(0);
  ds.mergeChanges();
  EXPECT_EQ(ds.rowCount(), static_cast<int>(expected.size()) - 1);
  if (ds.rowCount() > 0) {
    EXPECT_EQ(ds.text(0, "I"), "8");
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, DatasetFill, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
