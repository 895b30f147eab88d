#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"
#include "tests/shell/editing_fixture.h"

using namespace editing;
using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::SortMark;
using zelu::test::TestBackend;

namespace {

// A code editor on the grid-editing base: the head is the search condition and is kept in
// AHEAD for every saved row; remarks are shown read-only and not sent.
class TestCodeScreen : public TfrmZZI090 {
 public:
  TestCodeScreen() {
    setObjectName(QStringLiteral("frmTST090"));
    edtHead = new TwEdit;
    edtHead->setObjectName(QStringLiteral("edtHead"));
    AddSearchControl(edtHead);
    sbtHead = new QToolButton;
    sbtHead->setObjectName(QStringLiteral("sbtHead"));
    AddSearchControl(sbtHead);
    connect(sbtHead, &QToolButton::clicked, this, [this] { ++headLookups; });

    auto* entry = new QFrame;
    entry->setObjectName(QStringLiteral("panEntry"));
    panel1Layout()->insertWidget(0, entry);
    auto* row = new QHBoxLayout(entry);
    edtName = new QLineEdit(entry);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtMemberNo = new TwEdit(entry);
    edtMemberNo->setObjectName(QStringLiteral("edtMemberNo"));
    sbtMemberNo = new QToolButton(entry);
    sbtMemberNo->setObjectName(QStringLiteral("sbtMemberNo"));
    medZipCode = new TwMaskEdit(entry);
    medZipCode->setObjectName(QStringLiteral("medZipCode"));
    medZipCode->setEditMask(QString());
    bbtZipCode = new QPushButton(QStringLiteral("우편번호"), entry);
    bbtZipCode->setObjectName(QStringLiteral("bbtZipCode"));
    for (QWidget* w : {static_cast<QWidget*>(edtName), static_cast<QWidget*>(edtMemberNo),
                       static_cast<QWidget*>(sbtMemberNo), static_cast<QWidget*>(medZipCode),
                       static_cast<QWidget*>(bbtZipCode)})
      row->addWidget(w);
    connect(sbtMemberNo, &QToolButton::clicked, this, [this] { ++memberLookups; });
    connect(bbtZipCode, &QPushButton::clicked, this, [this] { ++zipLookups; });
    for (QWidget* w : {static_cast<QWidget*>(edtHead), static_cast<QWidget*>(edtName),
                       static_cast<QWidget*>(edtMemberNo), static_cast<QWidget*>(medZipCode)})
      BindEdit(w);

    rgrGrid->addColumn("DETAIL", "코드", 60);
    rgrGrid->addColumn("DETAIL_NAME", "코드명", 120);
    rgrGrid->addColumn("SORT_SEQ", "순서", 60).setType(DataType::Long).setFooter(FooterKind::Sum);
    rgrGrid->addColumn("USE_YN", "사용", 40);
    rgrGrid->addColumn("REMARKS", "비고", 100).setReadOnly(true);
    rgrGrid->addColumn("ITEM2", "금액", 80).setType(DataType::Float).setFooter(FooterKind::Sum);
    rgrGrid->setFooterVisible(true);

    prcProc.setProcName(QStringLiteral("PR_TST090_01"));
    prcProc.declareParams({"AHEAD", "ADETAIL", "ADETAIL_NAME", "ASORT_SEQ", "AUSE_YN", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
    prcProc.declareOutput(QStringLiteral("AERROR_MSG"));
  }
  void bbtSearchClick() override {
    qryQuery.prepare(R"(SELECT DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN, REMARKS, ITEM2
                        FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL)");
    qryQuery.bind("HEAD", edtHead->text());
    prcProc.setParam("AHEAD", edtHead->text());
    TfrmZZI090::bbtSearchClick();
    if (searchInEditMode) bbtSearch->setEnabled(true);
  }

  TwEdit* edtHead;
  QToolButton* sbtHead;
  QLineEdit* edtName;
  TwEdit* edtMemberNo;
  QToolButton* sbtMemberNo;
  TwMaskEdit* medZipCode;
  QPushButton* bbtZipCode;
  bool searchInEditMode = false;  // a screen that searches again without a cancel
  int headLookups = 0, memberLookups = 0, zipLookups = 0;
};

class GridEditing : public EditingFixture {
 protected:
  static void SendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent e(type, key, mods);
    QApplication::sendEvent(w, &e);
  }
  // Presses Ctrl, then each key (pressed and released), and leaves Ctrl held.
  static void HoldCtrl(QWidget* w, const QList<int>& keys) {
    SendKey(w, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    for (int key : keys) {
      SendKey(w, QEvent::KeyPress, key, Qt::ControlModifier);
      SendKey(w, QEvent::KeyRelease, key, Qt::ControlModifier);
    }
  }
  std::unique_ptr<TestCodeScreen> Searched() {
    auto form = Open<TestCodeScreen>();
    form->edtHead->setFocus();
    QTest::keyClicks(form->edtHead, kHead);
    QTest::keyClick(form->edtHead, Qt::Key_F3);
    EXPECT_EQ(form->rgrGrid->rowCount(), 4);
    return form;
  }
  static QStringList Pending(const TfrmZZI090& form) {
    QStringList out;
    for (int r = 0; r < form.ChangeGrid.rowCount(); ++r)
      out << QString::number(static_cast<int>(form.ChangeGrid.rowStatus(r))) + ":" + form.ChangeGrid.cell(r, 0);
    return out;
  }
};
class GridEditingSqlite : public GridEditing {
 protected:
  TestBackend Backend() const override { return TestBackend::Sqlite; }
};

}  // namespace

TEST_P(GridEditing, SaveSendsEditsBlockCopyDeleteAndNewRowInOrderInOneTransaction) {
  auto form = Searched();
  auto* grid = form->rgrGrid;
  QTableView* view = grid->view();
  ASSERT_EQ(form->RowIdColumn(), 6);
  EXPECT_EQ(grid->column(6).title(), "RowID");
  EXPECT_FALSE(grid->column(form->RowIdColumn()).isVisible());
  EXPECT_EQ(form->ChangeGrid.columns().mid(0, 4), (QStringList{"ADETAIL", "ADETAIL_NAME", "ASORT_SEQ", "AUSE_YN"}));

  // The same row edited twice: one pending update with the latest values.
  TypeCell(grid, 0, 1, QStringLiteral("하나1"));
  QTest::keyClick(view, Qt::Key_Down);
  TypeCell(grid, 0, 1, QStringLiteral("하나2"));
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(Pending(*form), QStringList{"1:A01"});

  // Block copy: Ctrl+Right twice marks columns 2 to 4 of row 1, Ctrl+Down copies them to row
  // 2, skipping the read-only remarks; the marked block is painted while Ctrl is held.
  ASSERT_TRUE(grid->setCurrentCell(1, 2));
  HoldCtrl(view, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down});
  EXPECT_EQ(grid->currentRow(), 2);
  const auto background = [&](int row, int col) {
    return grid->gridModel()->data(grid->gridModel()->index(row, col), Qt::BackgroundRole).value<QColor>();
  };
  EXPECT_EQ(background(1, 3), form->BlockBackColor);
  EXPECT_NE(background(0, 3), form->BlockBackColor);
  SendKey(view, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  EXPECT_EQ(form->BlockAnchorRow, -1);
  EXPECT_NE(background(1, 3), form->BlockBackColor);
  EXPECT_EQ(grid->cell(2, 2), "2");
  EXPECT_EQ(grid->cell(2, 3), "N");
  EXPECT_EQ(grid->cell(2, 4), "r3");
  EXPECT_EQ(Pending(*form), (QStringList{"1:A01", "1:A03"}));

  // Delete the last loaded row, then add a new one.
  ASSERT_TRUE(grid->setCurrentCell(3, 0));
  QTest::keyClick(view, Qt::Key_F9);
  EXPECT_EQ(fx->messages.lastText(), "현재 자료를 삭제하시겠습니까?");
  EXPECT_EQ(grid->rowCount(), 3);
  QTest::keyClick(view, Qt::Key_F4);
  ASSERT_EQ(grid->rowCount(), 4);
  TypeCell(grid, 3, 0, "A05");
  TypeCell(grid, 3, 1, QStringLiteral("다섯"));
  TypeCell(grid, 3, 2, "5");
  TypeCell(grid, 3, 3, "Y");

  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_EQ(fx->messages.boxes().at(fx->messages.boxes().size() - 1).text, "저장 하시겠습니까?");
  EXPECT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('|').toStdString();
  EXPECT_EQ(CallList(), (QStringList{"1:A01", "1:A03", "3:A04", "2:A05"}));
  for (const ProcCall& c : Calls()) {
    EXPECT_TRUE(c.inTransaction);
    EXPECT_EQ(c.head, kHead);  // set once by the screen, kept for every row
    EXPECT_EQ(c.empNo, "DEMO01");
    EXPECT_EQ(c.ip, LocalIP);
  }
  EXPECT_EQ(Calls()[0].name, QStringLiteral("하나2"));
  EXPECT_FALSE(fx->db().inTransaction());
  EXPECT_EQ(Codes(), (QStringList{QStringLiteral("A01 하나2 1 Y r1"), QStringLiteral("A02 둘 2 N r2"),
                                  QStringLiteral("A03 셋 2 N r3"), QStringLiteral("A05 다섯 5 Y ")}));
  EXPECT_EQ(form->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(form->ChangeGrid.rowCount(), 0);
  for (int r = 0; r < grid->rowCount(); ++r) EXPECT_EQ(grid->rowStatus(r), zelu::grid::TEditStatus::Unchanged);

  // Nothing is sent twice: a second save has nothing to write.
  Calls().clear();
  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_EQ(ErrorBoxes().last(), "변경된 데이타가 존재하지 않습니다.");
  EXPECT_TRUE(Calls().empty());
  // An edit after the save is an update of its own.
  TypeCell(grid, 3, 1, QStringLiteral("오"));
  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_EQ(CallList(), QStringList{"1:A05"});
}

TEST_P(GridEditing, RefusalOrFailureRollsBackAndKeepsEveryPendingRow) {
  struct Case {
    const char* what;
    QString newCode, newName;       // the new row that makes the first save fail
    QString shown;                  // the error text after the prefix
    int fixColumn;                  // the cell the user corrects
    QString fixedText;
  };
  const Case cases[] = {
      {"refusal", "A05", QStringLiteral("거부"), QStringLiteral("거부된 코드명입니다."), 1, QStringLiteral("다섯")},
      {"failure", "A02", QStringLiteral("다섯"), QString(), 0, "A05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx->messages.clear();
    Calls().clear();
    auto form = Searched();
    auto* grid = form->rgrGrid;
    TypeCell(grid, 0, 1, QStringLiteral("바뀜"));
    QTest::keyClick(grid->view(), Qt::Key_F4);
    TypeCell(grid, 4, 0, c.newCode);
    TypeCell(grid, 4, 1, c.newName);
    QTest::keyClick(grid->view(), Qt::Key_F2);

    ASSERT_EQ(Calls().size(), 2u);
    const QStringList errors = ErrorBoxes();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r"))) << errors.first().toStdString();
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(errors.first(), QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + c.shown);
    }
    EXPECT_FALSE(fx->db().inTransaction());
    EXPECT_EQ(Codes().first(), QStringLiteral("A01 하나 1 Y r1"));  // the first row was rolled back
    EXPECT_EQ(Codes().size(), 4);
    EXPECT_EQ(Pending(*form), (QStringList{"1:A01", "2:" + c.newCode}));
    EXPECT_NE(form->Message(), "자료를 저장했습니다.");

    // The cause fixed, the next save writes each row once.
    Calls().clear();
    TypeCell(grid, 4, c.fixColumn, c.fixedText);
    QTest::keyClick(grid->view(), Qt::Key_F2);
    EXPECT_EQ(CallList(), (QStringList{"1:A01", "2:A05"}));
    EXPECT_EQ(Codes().first(), QStringLiteral("A01 바뀜 1 Y r1"));
    EXPECT_EQ(Codes().last(), QStringLiteral("A05 다섯   "));
    EXPECT_EQ(form->ChangeGrid.rowCount(), 0);
    fx->exec("DELETE FROM ZX010MS WHERE DETAIL = 'A05'");
    fx->exec(QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = '하나' WHERE DETAIL = 'A01'"));
  }
}

TEST_P(GridEditing, EditThenDeleteNewRowsAndASearchKeepPendingRows) {
  auto form = Searched();
  form->searchInEditMode = true;
  form->bbtSearch->setEnabled(true);
  auto* grid = form->rgrGrid;
  QTableView* view = grid->view();

  // Edit then delete: the delete alone, checked against the row as read (an update written
  // first would no longer match it).
  TypeCell(grid, 1, 1, QStringLiteral("둘둘"));
  QTest::keyClick(view, Qt::Key_Up);
  ASSERT_TRUE(grid->setCurrentCell(1, 0));
  QTest::keyClick(view, Qt::Key_F9);
  // A new row posted and deleted again, and a new row left empty, leave nothing behind.
  QTest::keyClick(view, Qt::Key_F4);
  TypeCell(grid, 3, 0, "A09");
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(Pending(*form), (QStringList{"3:A02", "2:A09"}));
  ASSERT_TRUE(grid->setCurrentCell(3, 0));
  QTest::keyClick(view, Qt::Key_F9);
  QTest::keyClick(view, Qt::Key_F4);
  EXPECT_EQ(grid->rowCount(), 4);
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(Pending(*form), QStringList{"3:A02"});
  // Answering No to the delete question keeps the row.
  fx->messages.answerNext(false);
  QTest::keyClick(view, Qt::Key_F9);
  EXPECT_EQ(grid->rowCount(), 3);

  // A search clears the changed flag but keeps what is pending; the next edit sends it all.
  // This screen keeps its search row open while edits are pending (a greyed search takes no F3).
  for (QWidget* w = form->bbtSearch; w && w != form.get(); w = w->parentWidget()) w->setEnabled(true);
  QTest::keyClick(view, Qt::Key_F3);
  EXPECT_EQ(grid->rowCount(), 4);  // the database still has A02
  EXPECT_FALSE(form->DataChanged);
  EXPECT_EQ(Pending(*form), QStringList{"3:A02"});
  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_EQ(ErrorBoxes().last(), "변경된 데이타가 존재하지 않습니다.");
  EXPECT_TRUE(Calls().empty());
  TypeCell(grid, 0, 3, "N");
  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_EQ(CallList(), (QStringList{"3:A02", "1:A01"}));
  EXPECT_EQ(Codes(), (QStringList{QStringLiteral("A01 하나 1 N r1"), QStringLiteral("A03 셋 3 Y r3"),
                                  QStringLiteral("A04 넷 4 Y r4")}));
}

INSTANTIATE_TEST_SUITE_P(Backends, GridEditing, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

TEST_F(GridEditingSqlite, SortFootersAndCancel) {
  fx->exec("UPDATE ZX010MS SET SORT_SEQ = 1000000, ITEM2 = '1000.25' WHERE DETAIL = 'A01'");
  fx->exec("UPDATE ZX010MS SET SORT_SEQ = 234560, ITEM2 = '234.25' WHERE DETAIL = 'A02'");
  auto form = Searched();
  auto* grid = form->rgrGrid;
  EXPECT_EQ(form->bbtSearch->text(), "Search(F3)");
  EXPECT_EQ(form->bbtSave->text(), "Save(F2)");
  EXPECT_EQ(form->bbtCancel->text(), "Cancel(F8)");
  EXPECT_EQ(form->bbtClose->text(), "Close(F12)");
  EXPECT_EQ(form->bbtAdd->text(), "New(F4)");
  EXPECT_EQ(form->bbtDelete->text(), "Delete(F9)");
  EXPECT_EQ(grid->column(4).color(), QColor(0xEC, 0xEC, 0xEC));  // read-only column

  // Footers "#,##0"; a sum that is not a whole number shows 0.
  EXPECT_EQ(grid->footerText(2), "1,234,567");
  EXPECT_EQ(grid->footerText(5), "0");
  TypeCell(grid, 1, 5, "234.75");
  grid->recalcFooters();
  EXPECT_EQ(grid->footerText(5), "1,235");

  // Title clicks: ascending, descending, ascending; another column's mark is cleared.
  const auto clickTitle = [&](int col) {
    QHeaderView* h = grid->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, 5));
  };
  const auto details = [&] {
    QStringList d;
    for (int r = 0; r < grid->rowCount(); ++r) d << grid->cell(r, 0);
    return d.join(',');
  };
  clickTitle(2);
  EXPECT_EQ(details(), "A03,A04,A02,A01");
  EXPECT_EQ(grid->sortMark(2), SortMark::Ascending);
  clickTitle(2);
  EXPECT_EQ(details(), "A01,A02,A04,A03");
  EXPECT_EQ(grid->sortMark(2), SortMark::Descending);
  clickTitle(2);
  EXPECT_EQ(details(), "A03,A04,A02,A01");
  clickTitle(1);
  EXPECT_EQ(grid->sortMark(2), SortMark::None);
  EXPECT_EQ(grid->sortMark(1), SortMark::Ascending);
  // The edited row travelled with its row id: the pending copy follows it.
  EXPECT_EQ(form->ChangeGrid.rowCount(), 1);

  // Cancel with changes asks; No keeps everything, Yes empties and returns to search mode.
  fx->messages.answerNext(false);
  QTest::keyClick(grid->view(), Qt::Key_F8);
  EXPECT_EQ(fx->messages.lastText(), "변경된 자료가 있습니다. 정말 취소하시겠습니까?");
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_FALSE(form->bbtSearch->isEnabled());
  QTest::keyClick(grid->view(), Qt::Key_F8);
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(form->ChangeGrid.rowCount(), 0);
  EXPECT_EQ(form->RowSerial, 0);
  EXPECT_FALSE(form->DataChanged);
  EXPECT_EQ(grid->sortMark(1), SortMark::None);
  EXPECT_TRUE(form->bbtSearch->isEnabled());

  // A search that finds nothing says so.
  form->edtHead->setText("NONE");
  QTest::keyClick(form->edtHead, Qt::Key_F3);
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(form->Message(), "조회할 내용이 없습니다.");
}

TEST_F(GridEditingSqlite, InputFieldsColourEnterMovesOnAndF1OpensTheLookupOfTheField) {
  auto form = Open<TestCodeScreen>();
  // Search mode: Enter in the head field passes its lookup button by (F1 opens it) and goes on
  // to the search.
  form->edtHead->setFocus();
  EXPECT_EQ(TwBackground(form->edtHead), QColor(0xFF, 0xFF, 0xCC));
  QTest::keyClick(form->edtHead, Qt::Key_F1);
  EXPECT_EQ(form->headLookups, 1);
  QTest::keyClicks(form->edtHead, kHead);
  QTest::keyClick(form->edtHead, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->bbtSearch);
  EXPECT_EQ(form->headLookups, 1);
  EXPECT_EQ(TwBackground(form->edtHead), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(form->edtHead->text(), kHead);  // Enter typed nothing

  QTest::keyClick(form->edtHead, Qt::Key_F3);
  form->edtName->setFocus();
  EXPECT_EQ(TwBackground(form->edtName), QColor(0xFF, 0xFF, 0xCC));
  QTest::keyClick(form->edtName, Qt::Key_F1);  // no sbtName or bbtName: nothing
  EXPECT_EQ(form->memberLookups + form->zipLookups, 0);
  QTest::keyClick(form->edtName, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->edtMemberNo);
  QTest::keyClick(form->edtMemberNo, Qt::Key_F1);
  EXPECT_EQ(form->memberLookups, 1);
  QTest::keyClick(form->medZipCode, Qt::Key_F1);  // no sbtZipCode: the bbt one
  EXPECT_EQ(form->zipLookups, 1);
  // A masked field takes digits, "-" and "." only.
  form->medZipCode->setFocus();
  QTest::keyClicks(form->medZipCode, "2a4-x.9");
  EXPECT_EQ(form->medZipCode->text(), "24-.9");
}
