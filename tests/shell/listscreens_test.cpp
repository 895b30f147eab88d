#include <QAbstractItemModelTester>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTemporaryDir>

#include "platform/grid/gridmodel.h"
#include "platform/office/desktop.h"
#include "platform/report/printerservice.h"
#include "shell/exportgrid.h"
#include "shell/zzi020.h"
#include "shell/zzp010.h"
#include "shell/zzs020.h"
#include "tests/shell/biffreader.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/testpaths.h"

using namespace zelu::grid;

namespace {
using zelu::test::readFile;

// A list screen over the common codes: a code-list condition, five columns (the rate is a
// float computed by the query), a sum footer on the order.
class TestListScreen : public TfrmZZS020 {
  Q_OBJECT
 public:
  TestListScreen() {
    setObjectName(QStringLiteral("frmKXS010"));
    setWindowTitle(QStringLiteral("공통코드 목록"));
    edtHead = new QLineEdit;
    edtHead->setObjectName(QStringLiteral("edtHead"));
    AddSearchControl(edtHead);
    rgrGrid->addColumn("DETAIL", "코드", 60);
    rgrGrid->addColumn("DETAIL_NAME", "코드명", 150);
    rgrGrid->addColumn("ITEM1", "항목", 60);
    rgrGrid->addColumn("RATE", "율", 70).setDisplayFormat("#,##0.0");
    rgrGrid->addColumn("SORT_SEQ", "순서", 70).setDisplayFormat("#,##0").setFooter(FooterKind::Sum);
    rgrGrid->setFooterVisible(true);
  }
  void bbtSearchClick() override {
    TfrmZZS020::bbtSearchClick();
    qryQuery.prepare(
        "SELECT DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ * 1.5 AS RATE, SORT_SEQ FROM ZX010MS "
        "WHERE HEAD = :HEAD ORDER BY DETAIL");
    qryQuery.bind("HEAD", edtHead->text());
    cdsQuery.open(qryQuery);
    ++searches;
  }
  QLineEdit* edtHead;
  int searches = 0;
};

// A print button on the list: the base print form with the list's rows.
class TestPrintingList : public TestListScreen {
  Q_OBJECT
 public:
  void bbtPrintClick() override {
    TfrmZZS020::bbtPrintClick();
    print(false);
  }
  void bbtPreviewClick() override {
    TfrmZZS020::bbtPreviewClick();
    print(true);
  }
  void print(bool preview) {
    std::unique_ptr<TfrmZZP010> form(CreateForm<TfrmZZP010>());
    form->qryQuery.prepare("SELECT DETAIL FROM ZX010MS WHERE HEAD = :HEAD");
    form->qryQuery.bind("HEAD", edtHead->text());
    form->cdsQuery.open(form->qryQuery);
    form->qrlTitle->text = windowTitle();
    RunPrintForm(*form, preview);
    lastPageTotal = form->qrlPageTotal->text;
  }
  QString lastPageTotal;
};

// A hex file with "#" comments, as the golden files are written.
QByteArray readHexFile(const QString& path) {
  QByteArray hex;
  for (QByteArray line : readFile(path).split('\n')) {
    const qsizetype hash = line.indexOf('#');
    if (hash >= 0) line.truncate(hash);
    hex += line.simplified().replace(' ', "");
  }
  return QByteArray::fromHex(hex);
}

// Stands in for the save dialog and the shell's "open" while alive.
struct DesktopStandIn {
  std::optional<QString> answer;
  QString preset;
  QStringList opened;
  zelu::office::SaveDialogHandler prevSave;
  zelu::office::OpenDocumentHandler prevOpen;
  DesktopStandIn() {
    prevSave = zelu::office::setSaveDialogHandler([this](const QString& p, const QString&) {
      preset = p;
      return answer;
    });
    prevOpen = zelu::office::setOpenDocumentHandler([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  ~DesktopStandIn() {
    zelu::office::setSaveDialogHandler(prevSave);
    zelu::office::setOpenDocumentHandler(prevOpen);
  }
};

class ListScreens : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartMain();
    Exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ) VALUES ('T0009', '01', '일반', '0012', 10)");
    Exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ) VALUES ('T0009', '02', '학생', NULL, 823)");
    Exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ) VALUES ('T0009', '03', '경로 우대', 'A1', NULL)");
  }
  template <class T>
  std::unique_ptr<T> OpenScreen() {
    std::unique_ptr<T> form(CreateForm<T>());
    form->resize(800, 500);
    ShowActive(form.get());
    return form;
  }
  static void RightClickGrid(TfrmZZS020& form) {
    QWidget* viewport = form.rgrGrid->view()->viewport();
    const QPoint pos(20, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &event);
  }
  void Search(TestListScreen& form) {
    form.edtHead->setFocus();
    form.edtHead->setText("T0009");
    QTest::keyClick(form.edtHead, Qt::Key_F3);
  }
  QTemporaryDir dir_;
  DesktopStandIn desktop_;
};

}  // namespace

TEST_F(ListScreens, SearchPopupNavigationFootersAndTheExportFile) {
  auto form = OpenScreen<TestListScreen>();
  QAbstractItemModelTester tester(form->rgrGrid->gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(form->stbMessage->panelText(0), "KXS010");
  EXPECT_TRUE(form->popGrid->actions().isEmpty());  // no entries before the first search
  RightClickGrid(*form);
  EXPECT_FALSE(form->popGrid->isVisible());  // an empty popup shows nothing

  // Excel before any search: the status line says so, nothing is asked.
  QTest::keyClick(form->edtHead, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(form->Message(), "조회 결과가 없습니다. 조회를 먼저 하십시오.");
  EXPECT_TRUE(desktop_.preset.isEmpty());

  Search(*form);
  ASSERT_EQ(form->searches, 1);
  ASSERT_EQ(form->rgrGrid->rowCount(), 3);
  EXPECT_EQ(form->rgrGrid->displayText(1, 3), "1,234.5");
  EXPECT_EQ(form->rgrGrid->footerText(4), "833");
  QStringList entries;
  for (QAction* a : form->popGrid->actions()) {
    entries << a->text();
    EXPECT_TRUE(a->isChecked());
  }
  EXPECT_EQ(entries, QStringList({"코드", "코드명", "항목", "율", "순서"}));
  RightClickGrid(*form);
  EXPECT_TRUE(form->popGrid->isVisible());
  form->popGrid->hide();

  // The popup hides a column at once.
  form->popGrid->actions()[2]->trigger();
  EXPECT_FALSE(form->popGrid->actions()[2]->isChecked());
  EXPECT_TRUE(form->rgrGrid->view()->isColumnHidden(2));
  Search(*form);
  // A new search rebuilds the popup: the hidden column stays hidden and unchecked.
  EXPECT_FALSE(form->popGrid->actions()[2]->isChecked());

  // Navigation moves the dataset, and the grid follows.
  form->sbtLast->click();
  EXPECT_EQ(form->cdsQuery.recNo(), 2);
  EXPECT_EQ(form->rgrGrid->currentRow(), 2);
  form->sbtPrior->click();
  EXPECT_EQ(form->rgrGrid->currentRow(), 1);
  form->sbtFirst->click();
  form->sbtNext->click();
  EXPECT_EQ(form->cdsQuery.str("DETAIL"), "02");

  // Ctrl+F11: the save dialog offers the program id; the file equals the hand-made one; the
  // user is asked to open it, and Yes opens it with the desktop's program.
  desktop_.answer = dir_.filePath("list");
  messages_.answerNext(true);
  QTest::keyClick(form->edtHead, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(desktop_.preset, "KXS010");
  const QString written = dir_.filePath("list.xls");
  ASSERT_TRUE(QFile::exists(written));
  const QByteArray golden = readHexFile(zelu::test::SourcePath(QStringLiteral("tests/shell/data/zx010ms_list.xls.hex")));
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(readFile(written).toHex(' '), golden.toHex(' '));
  EXPECT_EQ(messages_.lastText(), "저장한 파일(list.xls)을 Excel로 불러올까요?");
  EXPECT_EQ(desktop_.opened, QStringList({written}));
  EXPECT_EQ(form->cdsQuery.recNo(), 1);  // the current record is back
  EXPECT_EQ(form->rgrGrid->currentRow(), 1);
  if (!qEnvironmentVariableIsEmpty("ZELU_KEEP_PDF")) QFile::copy(written, qEnvironmentVariable("ZELU_KEEP_PDF") + "/list.xls");
}

TEST_F(ListScreens, ExportAsksBeforeOverwritingAndFollowsTheDisplayOrder) {
  auto form = OpenScreen<TestListScreen>();
  Search(*form);
  const QString file = dir_.filePath("codes.xls");
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  // No to the overwrite question: nothing written, nothing more asked.
  desktop_.answer = dir_.filePath("codes.txt");  // the extension becomes .xls
  messages_.clear();
  messages_.answerNext(false);
  EXPECT_EQ(form->SaveToExcel(), "");
  ASSERT_EQ(messages_.boxes().size(), 1);
  EXPECT_EQ(messages_.lastText(), "이미 존재하는 파일입니다.\r새 내용으로 덮어쓸까요?");
  EXPECT_EQ(readFile(file), "old");

  // Yes: the file is replaced; the user moved the order column to the front.
  form->rgrGrid->header()->moveSection(4, 0);
  messages_.answerNext(true);
  EXPECT_EQ(form->SaveToExcel(), file);
  const auto sheet = zelu::test::readBiff(readFile(file));
  ASSERT_TRUE(sheet.wellFormed);
  EXPECT_EQ(sheet.at(2, 0)->text, "순서");
  EXPECT_EQ(sheet.at(2, 1)->text, "코드");
  EXPECT_EQ(sheet.at(3, 0)->number, 10);
  EXPECT_EQ(sheet.at(3, 3)->text, "0012");  // digits, but a left-aligned text field

  // A cancelled dialog writes nothing and says so on the status line.
  desktop_.answer.reset();
  EXPECT_EQ(form->SaveToExcel(), "");
  EXPECT_EQ(form->Message(), "저장할 파일 이름을 지정하지 않았습니다.");
}

// The list's spreadsheet reads a personal field of every row in clear in one call, not a
// screenful at a time.
TEST_F(ListScreens, ExportReadsPersonalFieldsOfEveryRowInOneCall) {
  for (int i = 10; i < 70; ++i)
    Exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('T0009', '%1', 'P%1')").arg(i));
  auto form = OpenScreen<TestListScreen>();
  Search(*form);
  ASSERT_EQ(form->cdsQuery.rowCount(), 63);
  int calls = 0;
  form->cdsQuery.setProtection({{QStringLiteral("DETAIL_NAME")}, {}, [&calls](const QStringList& stored) {
                                  ++calls;
                                  QStringList clear;
                                  for (const QString& s : stored) clear << s + QStringLiteral("-clear");
                                  return clear;
                                }});
  desktop_.answer = dir_.filePath("personal");
  ASSERT_EQ(form->SaveToExcel(), dir_.filePath("personal.xls"));
  EXPECT_EQ(calls, 1);
  const auto sheet = zelu::test::readBiff(readFile(dir_.filePath("personal.xls")));
  ASSERT_TRUE(sheet.wellFormed);
  EXPECT_EQ(sheet.at(3 + 62, 1)->text, "P69-clear");
}

TEST_F(ListScreens, GroupedGridKeepsThePopupShutAndHiddenButtonsStopHotKeys) {
  auto form = OpenScreen<TestListScreen>();
  Search(*form);
  EXPECT_TRUE(form->popGridPopup());
  form->rgrGrid->column(1).setGroup("코드");
  EXPECT_FALSE(form->popGridPopup());
  RightClickGrid(*form);
  EXPECT_FALSE(form->popGrid->isVisible());

  // A screen without Excel hides the button: Ctrl+F11 then does nothing.
  form->bbtExcel->hide();
  desktop_.answer = dir_.filePath("never");
  QTest::keyClick(form->edtHead, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_TRUE(desktop_.preset.isEmpty());
  EXPECT_FALSE(QFile::exists(dir_.filePath("never.xls")));
}

TEST_F(ListScreens, PrintAndPreviewThroughThePrintForm) {
  auto form = OpenScreen<TestPrintingList>();
  Search(*form);
  const QString pdf = dir_.filePath("list.pdf");
  zelu::report::PrinterService::instance().setOutputFile(pdf);
  QTest::keyClick(form->edtHead, Qt::Key_F11);
  zelu::report::PrinterService::instance().setOutputFile({});
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(form->lastPageTotal, "1");

  int previews = 0;
  zelu::report::PrinterService::instance().setPreviewHandler([&](const zelu::report::Report& r) {
    ++previews;
    EXPECT_EQ(r.dataset->rowCount(), 3);
  });
  QTest::keyClick(form->edtHead, Qt::Key_F11, Qt::ShiftModifier);
  zelu::report::PrinterService::instance().setPreviewHandler({});
  EXPECT_EQ(previews, 1);

  // Without the print button, F11 prints nothing.
  form->bbtPrint->setEnabled(false);
  QFile::remove(pdf);
  zelu::report::PrinterService::instance().setOutputFile(pdf);
  QTest::keyClick(form->edtHead, Qt::Key_F11);
  zelu::report::PrinterService::instance().setOutputFile({});
  EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

// An input screen with the data-bound grid: the search fills cdsGrid from qryGrid; new and
// delete count what runs after the base handlers let them.
class TestGridScreen : public TfrmZZI020 {
  Q_OBJECT
 public:
  TestGridScreen() {
    setObjectName(QStringLiteral("frmKXI020"));
    rgrGrid->addColumn("DETAIL", "코드", 60);
    rgrGrid->addColumn("DETAIL_NAME", "코드명", 150);
  }
  void bbtSearchClick() override {
    TfrmZZI020::bbtSearchClick();
    qryGrid.prepare("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'T0009' ORDER BY DETAIL");
    cdsGrid.open(qryGrid);
  }
  void bbtAddClick() override {
    TfrmZZI020::bbtAddClick();
    ++adds;
  }
  void bbtDeleteClick() override {
    TfrmZZI020::bbtDeleteClick();
    ++deletes;
  }
  int adds = 0, deletes = 0;
};

}  // namespace

TEST_F(ListScreens, GridInputScreenNavigatesAndKeysNewAndDelete) {
  auto form = OpenScreen<TestGridScreen>();
  EXPECT_EQ(form->bbtAdd->text(), "신규(F4)");
  EXPECT_EQ(form->bbtDelete->text(), "삭제(F9)");
  EXPECT_EQ(form->sbtFirst->toolTip(), "처음 자료");
  EXPECT_EQ(form->sbtLast->toolTip(), "마지막 자료");
  // Search mode: the grid and the buttons of the bar are not usable, F4 and F9 do nothing.
  EXPECT_FALSE(form->rgrGrid->isEnabled());
  QTest::keyClick(form->bbtSearch, Qt::Key_F4);
  QTest::keyClick(form->bbtSearch, Qt::Key_F9);
  EXPECT_EQ(form->adds + form->deletes, 0);
  form->sbtLast->click();  // disabled: no move and no error before any search

  QTest::keyClick(form->bbtSearch, Qt::Key_F3);
  ASSERT_EQ(form->rgrGrid->rowCount(), 3);
  EXPECT_TRUE(form->rgrGrid->isEnabled());
  form->sbtLast->click();
  EXPECT_EQ(form->rgrGrid->currentRow(), 2);
  form->sbtPrior->click();
  EXPECT_EQ(form->cdsGrid.str("DETAIL_NAME"), "학생");
  form->sbtFirst->click();
  form->sbtNext->click();
  form->sbtNext->click();
  EXPECT_EQ(form->cdsGrid.recNo(), 2);
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_F4);
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_F9);
  EXPECT_EQ(form->adds, 1);
  EXPECT_EQ(form->deletes, 1);
}

#include "listscreens_test.moc"
