/*
 * Checks workbook writing by writing files into temporary folders and reading them back with the
 * reader, so both sides must agree on texts, numbers, fills and widths. The failure cases check
 * that an error sticks until the end and that nothing stays in the folder. Hand-offs and the
 * open-file question go through hooks that stand in for the desktop during a test. Those hooks and
 * the hand-off folder are shared by the whole process, so a test puts back what it changed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/office/desktop.h"
#include "platform/office/handoff.h"
#include "platform/office/workbookreader.h"
#include "platform/office/workbookwriter.h"

using namespace zelu::office;

namespace {

// Uses EXPECT because ASSERT cannot leave a function that returns a value; if opening or reading
// fails, the sheet comes back anyway and the caller's own checks run on it.
Sheet readBack(const QString& path, int index = 0) {
  QString error;
  auto reader = WorkbookReader::open(path, &error);
  Sheet sheet;
  EXPECT_TRUE(reader && reader->readSheet(index, &sheet, &error)) << error.toStdString();
  return sheet;
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// Answers the open-document hook while alive, remembering the paths it was given.
struct OpenDocumentAnswer {
  explicit OpenDocumentAnswer(bool answer) {
    // The handler holds this object's address, so the object must stay in place while installed.
    // Instances must end in reverse order, since each puts back the handler it found.
    previous = setOpenDocumentHandler([this, answer](const QString& path) {
      paths << path;
      return answer;
    });
  }
  ~OpenDocumentAnswer() { setOpenDocumentHandler(previous); }
  QStringList paths;
  OpenDocumentHandler previous;
};

}  // namespace

TEST(WorkbookWriter, SheetsTextsNumbersFillsAndWidths) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.xlsx");
  WorkbookWriter w(path);
  ASSERT_TRUE(w.addSheet("목록"));
  EXPECT_TRUE(w.text(0, 0, "카드사", Qt::yellow));
  EXPECT_TRUE(w.text(0, 1, "금액", Qt::yellow));
  EXPECT_TRUE(w.text(1, 0, "비씨카드 주식회사 강원 지점"));
  EXPECT_TRUE(w.number(1, 1, 1234567890123));
  EXPECT_TRUE(w.number(2, 1, 12.5));
  EXPECT_FALSE(QFile::exists(path));  // nothing at the name before the end
  ASSERT_TRUE(w.addSheet("둘째"));
  EXPECT_TRUE(w.number(0, 0, 5));
  ASSERT_TRUE(w.finish()) << w.errorString().toStdString();
  EXPECT_EQ(filesIn(dir.path()), QStringList({"out.xlsx"}));

  QString error;
  auto reader = WorkbookReader::open(path, &error);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->sheetNames(), QStringList({"목록", "둘째"}));
  const Sheet s = readBack(path);
  EXPECT_EQ(s.text(1, 0), "비씨카드 주식회사 강원 지점");
  // Numbers come back as plain text: no exponent for 13 digits, and no added decimals.
  EXPECT_EQ(s.text(1, 1), "1234567890123");
  EXPECT_EQ(s.text(2, 1), "12.5");
  EXPECT_EQ(s.fill(0, 0), QColor(Qt::yellow));
  EXPECT_FALSE(s.fill(1, 0).isValid());
  // 12 Hangul syllables and 3 spaces are 27 wide, 13 digits 13; both with a margin of two
  // (the file adds the program's cell padding).
  EXPECT_NEAR(s.columnWidth(0), 29, 1);
  EXPECT_NEAR(s.columnWidth(1), 15, 1);
  EXPECT_EQ(readBack(path, 1).text(0, 0), "5");
  EXPECT_EQ(WorkbookWriter::displayWidth("가A나"), 5);
}

TEST(WorkbookWriter, FailuresComeBackAsTextAndLeaveNoFile) {
  QTemporaryDir dir;
  {
    WorkbookWriter w(dir.filePath("rows.xlsx"));
    ASSERT_TRUE(w.addSheet("S"));
    EXPECT_TRUE(w.text(5, 0, "a"));
    EXPECT_TRUE(w.text(6, 0, "b"));
    EXPECT_FALSE(w.text(2, 0, "back"));  // rows go forward only
    EXPECT_FALSE(w.finish());
    // The refused row 2, column 0 is named counting from one, and the message outlives the later
    // finish().
    EXPECT_TRUE(w.errorString().startsWith("3행 1열을 쓸 수 없습니다.")) << w.errorString().toStdString();
  }
  {
    WorkbookWriter w(dir.filePath("name.xlsx"));
    EXPECT_FALSE(w.addSheet("a/b"));
    EXPECT_FALSE(w.finish());
    EXPECT_EQ(w.errorString(), "시트 이름을 쓸 수 없습니다. (a/b)");
  }
  {
    WorkbookWriter w(dir.filePath("abandoned.xlsx"));
    w.addSheet("S");
    w.text(0, 0, "never finished");
  }
  // By now all three writers are destroyed, the last one without a call to finish().
  EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(",").toStdString();
  WorkbookWriter nowhere(dir.filePath("no/such/folder/x.xlsx"));
  // An unusable folder does not stop construction; finish() returns false and the text tells why.
  EXPECT_FALSE(nowhere.finish());
  EXPECT_TRUE(nowhere.errorString().contains("폴더에 쓸 수 없습니다.")) << nowhere.errorString().toStdString();
}

TEST(HandOff, NewUserOnlyFileOpenedThroughTheHook) {
  QTemporaryDir dir;
  setHandOffFolder(dir.filePath("handoff"));
  // Stops at the first refused call. It does not call finish(): handOffWorkbook() completes the
  // file after it, as the read-back below shows.
  auto fill = [](WorkbookWriter& w) { return w.addSheet("S") && w.text(0, 0, "4512-34**-****-1234"); };
  {
    OpenDocumentAnswer opened(true);
    QString error, first, second;
    ASSERT_TRUE(handOffWorkbook("KAS010", fill, &error, &first)) << error.toStdString();
    ASSERT_TRUE(handOffWorkbook("KAS010", fill, &error, &second));
    EXPECT_EQ(opened.paths, QStringList({first, second}));
    EXPECT_NE(first, second);  // never the file of an earlier hand-off
    EXPECT_EQ(QFileInfo(first).absolutePath(), dir.filePath("handoff"));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("KAS010-"));
    EXPECT_TRUE(first.endsWith(".xlsx"));
    const auto ownerGroupOther = QFile::Permissions(0x7077);  // the user-effective bits left out
    // Owner bits are 0x7000, group 0x0070, others 0x0007: the file must show 0x6000 (mode 0600)
    // and the folder 0x7000 (mode 0700).
    EXPECT_EQ(QFile::permissions(first) & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFile::permissions(dir.filePath("handoff")) & ownerGroupOther,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readBack(first).text(0, 0), "4512-34**-****-1234");
  }
  {
    OpenDocumentAnswer refused(false);
    QString error;
    EXPECT_FALSE(handOffWorkbook("KAS010", fill, &error));
    EXPECT_EQ(refused.paths.size(), 1);
    EXPECT_TRUE(error.endsWith("파일을 열 수 없습니다.")) << error.toStdString();
  }
  {
    OpenDocumentAnswer opened(true);
    QString error;
    // Files of the earlier hand-offs may still be in the folder, so the count is compared, not
    // emptiness.
    const int before = filesIn(dir.filePath("handoff")).size();
    EXPECT_FALSE(handOffWorkbook("KAS010", [](WorkbookWriter& w) { return w.addSheet("a[b]"); }, &error));
    EXPECT_EQ(error, "시트 이름을 쓸 수 없습니다. (a[b])");
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_EQ(filesIn(dir.filePath("handoff")).size(), before);  // nothing left of the failed one
    // Not even root can create a folder under /proc, so this fails whoever runs the test.
    setHandOffFolder("/proc/no-such-folder");
    EXPECT_FALSE(handOffWorkbook("KAS010", fill, &error));
    EXPECT_TRUE(opened.paths.isEmpty());
  }
  // The temporary folder goes away with dir, so the override must not outlive this test.
  setHandOffFolder({});
  EXPECT_TRUE(handOffFolder().endsWith("/workbooks"));
}

TEST(OpenFileDialog, HookAnswersAndTheRealDialog) {
  QString folder, filter;
  auto previous = setOpenDialogHandler([&](const QString& f, const QString& x) {
    folder = f;
    filter = x;
    return std::optional<QString>("/data/approvals.xlsx");
  });
  EXPECT_EQ(askOpenFileName(nullptr, "/data", "Excel (*.xls *.xlsx)").value_or(""), "/data/approvals.xlsx");
  EXPECT_EQ(folder, "/data");
  EXPECT_EQ(filter, "Excel (*.xls *.xlsx)");
  // An empty optional stands for a cancelled dialog; the handler to restore is already in
  // previous.
  setOpenDialogHandler([](const QString&, const QString&) { return std::optional<QString>(); });
  EXPECT_FALSE(askOpenFileName(nullptr, "/data", {}).has_value());
  setOpenDialogHandler(previous);

  // Unhooked: the dialog itself, on the preset folder with the filter; cancelled here.
  QTemporaryDir dir;
  QString shownFolder;
  QStringList shownFilters;
  // Queued before the call because askOpenFileName() blocks until the dialog closes; the timer
  // fires in the dialog's own event loop, where it reads the settings and rejects.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
        shownFolder = dialog->directory().absolutePath();
        shownFilters = dialog->nameFilters();
        dialog->reject();
      }
    }
  });
  EXPECT_FALSE(askOpenFileName(nullptr, dir.path(), "Excel (*.xls *.xlsx)").has_value());
  EXPECT_EQ(shownFolder, QDir(dir.path()).absolutePath());
  EXPECT_EQ(shownFilters, QStringList({"Excel (*.xls *.xlsx)"}));
}
