// A row whose personal values could not be read in clear takes no edit: a value taken from its
// stored text must never be written back as the person's value.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <stdexcept>

#include "platform/db/unreadreason.h"
#include "platform/grid/dataset.h"

using zelu::grid::Dataset;
using zelu::grid::TEditStatus;

namespace {

// Rows 0 to 3 hold a stored number; the reading fails for the texts listed in `unreadable`.
struct UnreadRows : ::testing::Test {
  Dataset ds;
  QStringList unreadable;
  void SetUp() override {
    ds.addField("NAME");
    ds.addField("ID_NO");
    for (int i = 0; i < 4; ++i) {
      const int r = ds.appendRow();
      ds.setValue(r, "NAME", QStringLiteral("손님%1").arg(i));
      ds.setValue(r, "ID_NO", QStringLiteral("ZE1:id%1").arg(i));
    }
    ds.mergeChanges();
    ds.setDecodeWindow(1);
    ds.setProtection({{"ID_NO"}, {}, [this](const QStringList& stored) {
                        QStringList clear;
                        for (const QString& v : stored) {
                          if (unreadable.contains(v))
                            throw zelu::db::personal::ReadError("permission denied for function zelu_clear_texts", "42501");
                          clear << QStringLiteral("900101123456") + v.right(1);
                        }
                        return clear;
                      }});
  }
};

}  // namespace

// A failed read leaves the row showing its stored text: no field of it takes a value, the row
// stays unchanged, it is not writable, and the refusal is remembered until the rows are loaded
// again. Rows read in clear take edits as before.
TEST_F(UnreadRows, RowNotReadInClearTakesNoEdit) {
  unreadable = {"ZE1:id1"};
  QSignalSpy failed(&ds, &Dataset::readFailed);
  EXPECT_EQ(ds.text(1, "ID_NO"), "ZE1:id1");
  EXPECT_FALSE(ds.isReadInClear(1));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0][0].toBool(), true);
  // Why, in the clerk's words: the database's text is not shown.
  EXPECT_EQ(failed[0][1].toString(), "이 사용자에게는 개인정보를 읽을 권한이 없습니다.");
  EXPECT_EQ(ds.readFailure(), "이 사용자에게는 개인정보를 읽을 권한이 없습니다.");

  EXPECT_FALSE(ds.editRefused());
  struct Edit {
    const char* field;
    const char* value;
  };
  for (const Edit& e : {Edit{"ID_NO", "1"}, Edit{"ID_NO", "9001011234567"}, Edit{"NAME", "고친이름"}}) {
    EXPECT_FALSE(ds.setValue(1, e.field, QString::fromUtf8(e.value))) << e.field;
    EXPECT_EQ(ds.rowStatus(1), TEditStatus::Unchanged) << e.field;
  }
  EXPECT_EQ(ds.text(1, "NAME"), "손님1");
  EXPECT_EQ(ds.text(1, "ID_NO"), "ZE1:id1");
  EXPECT_TRUE(ds.editRefused());
  EXPECT_FALSE(ds.writable(1));

  EXPECT_TRUE(ds.isReadInClear(0));
  EXPECT_TRUE(ds.writable(0));
  EXPECT_TRUE(ds.setValue(0, "ID_NO", "8502022345678"));
  EXPECT_EQ(ds.rowStatus(0), TEditStatus::Updated);

  ds.clearRows();
  EXPECT_FALSE(ds.editRefused());
  EXPECT_EQ(ds.readFailure(), "");
}

// A stored (protected) text is never taken as a clear value, in a loaded row or a new one (a
// copy of a row that was not read); a value the reading gave back still protected is not read.
TEST_F(UnreadRows, StoredTextIsNeverTakenAsClearText) {
  const int added = ds.appendRow();
  EXPECT_FALSE(ds.setValue(added, "ID_NO", "ZP2:abcd"));
  EXPECT_FALSE(ds.setValue(0, "ID_NO", "ZE1:id3"));
  EXPECT_TRUE(ds.setValue(added, "ID_NO", "9001011234567"));
  EXPECT_TRUE(ds.editRefused());

  Dataset other;
  other.addField("ID_NO");
  other.setValue(other.appendRow(), "ID_NO", "ZP2:kept");
  other.mergeChanges();
  other.setProtection({{"ID_NO"}, {}, [](const QStringList& stored) { return stored; }});
  QSignalSpy failed(&other, &Dataset::readFailed);
  EXPECT_FALSE(other.isReadInClear(0));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0][1].toString(), "다른 키로 보호된 값이어서 이 키로는 읽을 수 없습니다.");
  EXPECT_FALSE(other.setValue(0, "ID_NO", "1"));
}

// An edit of a field not protected does not read a row not shown yet; the failed lookup of a
// row does not stop its edits but is reported.
TEST_F(UnreadRows, EditOfAnotherFieldReadsNothing) {
  EXPECT_TRUE(ds.setValue(3, "NAME", "고친이름"));
  EXPECT_EQ(ds.decodeCalls(), 0);
  ds.addField("CLUB");
  ds.setLookup({{"NAME"}, {"CLUB"}, [](const QStringList&) -> QStringList { throw std::runtime_error("lookup failed"); }});
  QSignalSpy failed(&ds, &Dataset::readFailed);
  EXPECT_EQ(ds.text(2, "CLUB"), "");
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0][0].toBool(), false);
  EXPECT_EQ(failed[0][1].toString(), "데이터베이스에서 값을 읽지 못했습니다.");
  EXPECT_TRUE(ds.setValue(2, "NAME", "이름"));
}
