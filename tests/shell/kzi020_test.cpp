#include <QHBoxLayout>
#include <QToolButton>

#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twnumedit.h"
#include "shell/kzi020.h"
#include "shell/panelinput.h"
#include "tests/shell/editing_fixture.h"

using namespace editing;
using zelu::grid::DataType;
using zelu::grid::TEditStatus;
using zelu::test::TestBackend;

namespace {

// A code editor on the keyboard input base: key-filtered search conditions, the head (F1:
// sbtSearchHead), and a data panel bound to the grid by the column titles. The code is read-
// only on loaded rows (FollowReadOnly) and typed on new ones.
class TestPanelScreen : public TfrmKZI020 {
 public:
  TestPanelScreen() {
    setObjectName(QStringLiteral("frmTST020"));
    const auto searchField = [this](const char* name, int tag) {
      auto* e = new TwEdit;
      e->setObjectName(QString::fromLatin1(name));
      e->setTag(tag);
      AddSearchControl(e);
      return e;
    };
    edtDigits = searchField("edtDigits", 11);
    edtPhone = searchField("edtPhone", 12);
    edtLetters = searchField("edtLetters", 13);
    edtYn = searchField("edtYn", 14);
    edtHead = searchField("edtHead", 0);
    sbtSearchHead = new QToolButton;
    sbtSearchHead->setObjectName(QStringLiteral("sbtSearchHead"));
    sbtSearchHead->setFocusPolicy(Qt::NoFocus);
    AddSearchControl(sbtSearchHead);
    connect(sbtSearchHead, &QToolButton::clicked, this, [this] { ++headLookups; });

    rgrGrid->addColumn("DETAIL", "코드", 60).setReadOnly(true).setRequired(true);
    rgrGrid->addColumn("DETAIL_NAME", "코드명", 120).setRequired(true);
    rgrGrid->addColumn("SORT_SEQ", "순서", 60).setType(DataType::Long);
    rgrGrid->addColumn("USE_YN", "사용여부", 60).setPickList({{QStringLiteral("사용"), "Y"}, {QStringLiteral("미사용"), "N"}});
    rgrGrid->addColumn("REMARKS", "비고", 100).setReadOnly(true);

    auto* row = new QHBoxLayout(panData);
    edtDetail = new TwEdit(panData);
    edtDetail->setObjectName(QStringLiteral("edtDetail"));
    edtDetail->setHint(QStringLiteral("코드"));
    sbtSearchDetail = new QToolButton(panData);
    sbtSearchDetail->setObjectName(QStringLiteral("sbtSearchDetail"));
    sbtSearchDetail->setFocusPolicy(Qt::NoFocus);
    edtDetailName = new TwEdit(panData);
    edtDetailName->setObjectName(QStringLiteral("edtDetailName"));
    edtDetailName->setHint(QStringLiteral("코드명"));
    numSortSeq = new TwNumEdit(panData);
    numSortSeq->setObjectName(QStringLiteral("numSortSeq"));
    numSortSeq->setHint(QStringLiteral("순서"));
    cmbUseYn = new TwCombo(panData);
    cmbUseYn->setObjectName(QStringLiteral("cmbUseYn"));
    cmbUseYn->addItems({QStringLiteral("사용"), QStringLiteral("미사용")});
    cmbUseYn->setHint(QStringLiteral("사용여부"));
    lblRemarks = new TwLabel(panData);
    lblRemarks->setObjectName(QStringLiteral("lblRemarks"));
    lblRemarks->setHint(QStringLiteral("비고"));
    for (QWidget* w : {static_cast<QWidget*>(edtDetail), static_cast<QWidget*>(sbtSearchDetail),
                       static_cast<QWidget*>(edtDetailName), static_cast<QWidget*>(numSortSeq),
                       static_cast<QWidget*>(cmbUseYn), static_cast<QWidget*>(lblRemarks)})
      row->addWidget(w);
    BindEdits(panSearch);
    BindEdits(panData);

    prcKProc.setProcName(QStringLiteral("PR_TST020_01"));
    prcKProc.declareParams({"AHEAD", "ADETAIL", "ADETAIL_NAME", "ASORT_SEQ", "AUSE_YN", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
    prcKProc.declareOutput(QStringLiteral("AERROR_MSG"));
    FollowReadOnly = true;
  }
  void bbtSearchClick() override {
    qryQuery.prepare(R"(SELECT DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN, REMARKS
                        FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL)");
    qryQuery.bind("HEAD", edtHead->text());
    prcKProc.setParam("AHEAD", edtHead->text());
    TfrmKZI020::bbtSearchClick();
  }

  TwEdit *edtDigits, *edtPhone, *edtLetters, *edtYn, *edtHead;
  QToolButton* sbtSearchHead;
  TwEdit* edtDetail;
  QToolButton* sbtSearchDetail;
  TwEdit* edtDetailName;
  TwNumEdit* numSortSeq;
  TwCombo* cmbUseYn;
  TwLabel* lblRemarks;
  int headLookups = 0;
};

class PanelEditing : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    zelu::db::ProcRegistry::add("PR_TST020_01", {}, RecordingProc);
  }
  // Types the head and presses Enter in it, the last search condition.
  std::unique_ptr<TestPanelScreen> Searched(const QString& head = kHead) {
    auto form = Open<TestPanelScreen>();
    form->edtHead->setFocus();
    QTest::keyClicks(form->edtHead, head);
    QTest::keyClick(form->edtHead, Qt::Key_Return);
    return form;
  }
  // Replaces the text of the focused field and presses Enter.
  static void Enter(QWidget* field, const QString& text) {
    ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    TypeText(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  static QStringList Pending(const TfrmKZI020& form) {
    QStringList out;
    for (int r = 0; r < form.ChangeGrid.rowCount(); ++r)
      out << QString::number(static_cast<int>(form.ChangeGrid.rowStatus(r))) + ":" + form.ChangeGrid.cell(r, 0) + ":" +
                 form.ChangeGrid.cell(r, 1) + ":" + form.ChangeGrid.cell(r, 2);
    return out;
  }
  QStringList Boxes(zelu::MessageService::Kind kind) const {
    QStringList out;
    for (const auto& b : fx->messages.boxes())
      if (b.kind == kind) out << b.text;
    return out;
  }
};
class PanelEditingSqlite : public PanelEditing {
 protected:
  TestBackend Backend() const override { return TestBackend::Sqlite; }
};

}  // namespace

TEST_P(PanelEditing, SaveSendsPanelAndGridEditsDeletesAndNewRowsInOneTransaction) {
  auto form = Searched();
  auto* grid = form->rgrGrid;
  QTableView* view = grid->view();
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_FALSE(form->bbtSearch->isEnabled());
  // The panel shows the first row; the code is read-only there and its button off.
  EXPECT_EQ(form->edtDetail->text(), "A01");
  EXPECT_TRUE(form->edtDetail->isReadOnly());
  EXPECT_FALSE(form->sbtSearchDetail->isEnabled());
  EXPECT_EQ(form->edtDetailName->text(), QStringLiteral("하나"));
  EXPECT_EQ(form->numSortSeq->Value(), 1);
  EXPECT_EQ(form->cmbUseYn->currentText(), QStringLiteral("사용"));
  EXPECT_EQ(form->lblRemarks->text(), "r1");
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_EQ(grid->currentColumn(), 1);  // the read-only code column is skipped

  // Two panel edits of one row: one update copy, with the final values (a row is written once,
  // against what was read of it).
  QTest::keyClick(view, Qt::Key_Escape);
  Enter(form->edtDetailName, QStringLiteral("하나1"));
  Enter(form->numSortSeq, "11");
  EXPECT_EQ(Pending(*form), QStringList{QStringLiteral("1:A01:하나1:11")});

  // An edit in the grid is recorded when its row is posted.
  QTest::keyClick(form->cmbUseYn, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), view);
  TypeCell(grid, 1, 1, QStringLiteral("둘둘"));
  EXPECT_EQ(form->edtDetailName->text(), QStringLiteral("둘"));  // the panel showed the row before the edit
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(form->ChangeGrid.rowCount(), 2);

  // Delete a loaded row, then add one through the panel.
  EXPECT_EQ(grid->currentRow(), 2);
  QTest::keyClick(view, Qt::Key_F9);
  EXPECT_EQ(fx->messages.lastText(), "데이타를 삭제하시겠습니까?");
  EXPECT_EQ(grid->rowCount(), 3);
  QTest::keyClick(view, Qt::Key_F4);
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_TRUE(form->NewRowPending);
  EXPECT_FALSE(form->edtDetail->isReadOnly());
  Enter(form->edtDetail, "A05");
  Enter(form->edtDetailName, QStringLiteral("다섯"));
  Enter(form->numSortSeq, "5");
  QTest::keyClick(form->cmbUseYn, Qt::Key_Down);
  EXPECT_EQ(form->cmbUseYn->currentText(), QStringLiteral("미사용"));
  QTest::keyClick(form->cmbUseYn, Qt::Key_Escape);
  EXPECT_EQ(grid->cell(3, 3), "N");
  EXPECT_EQ(form->ChangeGrid.rowCount(), 3);  // the new row is written by the save, not recorded

  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_EQ(Boxes(zelu::MessageService::Kind::Question).last(), "데이타를 저장하시겠습니까?");
  EXPECT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('|').toStdString();
  EXPECT_EQ(CallList(), (QStringList{"1:A01", "1:A02", "3:A03", "2:A05"}));
  for (const ProcCall& c : Calls()) {
    EXPECT_TRUE(c.inTransaction);
    EXPECT_EQ(c.head, kHead);
    EXPECT_EQ(c.empNo, "DEMO01");
    EXPECT_EQ(c.ip, LocalIP);
  }
  EXPECT_EQ(Calls()[0].seq, "11");
  EXPECT_EQ(Calls()[3].useYn, "N");  // the pick list's stored value
  EXPECT_EQ(Codes(), (QStringList{QStringLiteral("A01 하나1 11 Y r1"), QStringLiteral("A02 둘둘 2 N r2"),
                                  QStringLiteral("A04 넷 4 Y r4"), QStringLiteral("A05 다섯 5 N ")}));
  EXPECT_EQ(form->Message(), "자료를 저장했습니다.");
  EXPECT_FALSE(form->NewRowPending);

  // Nothing is pending after the save: the next save sends nothing.
  Calls().clear();
  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(form->Message(), "자료를 저장했습니다.");
}

TEST_P(PanelEditing, RefusalOrFailureRollsBackAndTheNextSaveWritesEachRowOnce) {
  struct Case {
    const char* what;
    QString newCode, newName, shown;
    bool fixCode;
  };
  const Case cases[] = {
      {"refusal", "A05", QStringLiteral("거부"), QStringLiteral("거부된 코드명입니다."), false},
      {"failure", "A02", QStringLiteral("다섯"), QString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx->messages.clear();
    Calls().clear();
    auto form = Searched();
    auto* grid = form->rgrGrid;
    QTest::keyClick(grid->view(), Qt::Key_Escape);
    Enter(form->edtDetailName, QStringLiteral("바뀜"));
    QTest::keyClick(form->numSortSeq, Qt::Key_F4);
    Enter(form->edtDetail, c.newCode);
    Enter(form->edtDetailName, c.newName);
    QTest::keyClick(form->numSortSeq, Qt::Key_F2);

    ASSERT_EQ(Calls().size(), 2u);
    const QStringList errors = ErrorBoxes();
    ASSERT_EQ(errors.size(), 1) << errors.join('|').toStdString();  // shown once, not passed on
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(errors.first(), c.shown);
    }
    EXPECT_FALSE(fx->db().inTransaction());
    EXPECT_EQ(Codes().first(), QStringLiteral("A01 하나 1 Y r1"));
    EXPECT_EQ(Codes().size(), 4);
    EXPECT_EQ(form->ChangeGrid.rowCount(), 1);  // the update; the new row is still a new row
    EXPECT_EQ(grid->rowStatus(4), TEditStatus::Inserted);

    // The cause fixed in the panel, the next save writes each row once.
    Calls().clear();
    QWidget* field = c.fixCode ? static_cast<QWidget*>(form->edtDetail) : form->edtDetailName;
    field->setFocus();
    Enter(field, c.fixCode ? QStringLiteral("A05") : QStringLiteral("다섯"));
    QTest::keyClick(grid->view(), Qt::Key_F2);
    EXPECT_EQ(CallList(), (QStringList{"1:A01", "2:A05"}));
    EXPECT_EQ(Codes().first(), QStringLiteral("A01 바뀜 1 Y r1"));
    EXPECT_EQ(Codes().last(), QStringLiteral("A05 다섯  Y "));  // a 0 never typed stays empty
    EXPECT_EQ(form->ChangeGrid.rowCount(), 0);
    fx->exec("DELETE FROM ZX010MS WHERE DETAIL = 'A05'");
    fx->exec(QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = '하나' WHERE DETAIL = 'A01'"));
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, PanelEditing, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

TEST_F(PanelEditingSqlite, KeysFilterByTagMoveByPanelAndF1ClicksTheSearchButton) {
  auto form = Open<TestPanelScreen>();
  struct Case {
    TwEdit* field;
    const char* typed;
    const char* kept;
  };
  for (const Case& c : {Case{form->edtDigits, "1a2-b", "12"}, Case{form->edtPhone, "1a2-b", "12-"},
                        Case{form->edtLetters, "a1B-", "aB"}, Case{form->edtYn, "yXnN1", "ynN"}}) {
    c.field->setFocus();
    QTest::keyClicks(c.field, c.typed);
    EXPECT_EQ(c.field->text(), c.kept) << c.field->objectName().toStdString();
  }
  // Focus colours; Enter to the next condition of the panel.
  form->edtDigits->setFocus();
  EXPECT_EQ(TwBackground(form->edtDigits), clYellow);
  QTest::keyClick(form->edtDigits, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->edtPhone);
  EXPECT_EQ(TwBackground(form->edtDigits), clWindow);
  // F1: the "Search" button of the field, or nothing.
  QTest::keyClick(form->edtPhone, Qt::Key_F1);
  EXPECT_EQ(form->headLookups, 0);
  form->edtHead->setFocus();
  QTest::keyClick(form->edtHead, Qt::Key_F1);
  EXPECT_EQ(form->headLookups, 1);

  // Enter in the last condition searches.
  QTest::keyClicks(form->edtHead, kHead);
  QTest::keyClick(form->edtHead, Qt::Key_Return);
  ASSERT_EQ(form->rgrGrid->rowCount(), 4);
  QWidget* view = form->rgrGrid->view();
  EXPECT_EQ(TwBackground(view), clWindow);

  // Esc from the grid to the panel's first field (the read-only code takes no Tab).
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), form->edtDetailName);
  EXPECT_EQ(TwBackground(view), clBtnFace);
  EXPECT_EQ(TwBackground(form->edtDetail), clBtnFace);
  EXPECT_EQ(TwBackground(form->edtDetailName), clYellow);
  QTest::keyClick(form->edtDetailName, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), form->numSortSeq);
  QTest::keyClick(form->numSortSeq, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->cmbUseYn);
  EXPECT_EQ(TwBackground(form->cmbUseYn), clYellow);
  // Enter in the last field of the panel goes back to its first; Up in the first to its last.
  QTest::keyClick(form->cmbUseYn, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->edtDetailName);
  QTest::keyClick(form->edtDetailName, Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), form->cmbUseYn);
  QTest::keyClick(form->cmbUseYn, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), form->numSortSeq);
  QTest::keyClick(form->numSortSeq, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_TRUE(form->ChangeGrid.rowCount() == 0);  // moving about changed nothing
}

TEST_F(PanelEditingSqlite, RequiredFieldsEmptyNewRowsDeleteWhileAddingAndCellSkipping) {
  auto form = Searched();
  auto* grid = form->rgrGrid;
  QTableView* view = grid->view();

  // A new row without its name: the message, the name column selected, the save stopped
  // with the grid focused.
  QTest::keyClick(view, Qt::Key_F4);
  Enter(form->edtDetail, "A07");
  QTest::keyClick(form->edtDetailName, Qt::Key_F2);
  EXPECT_EQ(Boxes(zelu::MessageService::Kind::Info).last(), QStringLiteral("코드명을(를) 입력하여 주십시요."));
  EXPECT_TRUE(Boxes(zelu::MessageService::Kind::Question).isEmpty());
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_TRUE(Calls().empty());

  // Delete while the row is new: gone without a question.
  fx->messages.clear();
  QTest::keyClick(view, Qt::Key_F9);
  EXPECT_TRUE(fx->messages.boxes().isEmpty());
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_FALSE(form->NewRowPending);

  // With a new row filled in and a loaded row current, delete asks and takes the loaded
  // row only.
  QTest::keyClick(view, Qt::Key_F4);
  Enter(form->edtDetail, "A07");
  Enter(form->edtDetailName, QStringLiteral("칠"));
  ASSERT_TRUE(grid->setCurrentCell(0, 1));
  EXPECT_TRUE(form->NewRowPending);
  fx->messages.answerNext(false);
  QTest::keyClick(view, Qt::Key_F9);
  EXPECT_EQ(grid->rowCount(), 5);
  QTest::keyClick(view, Qt::Key_F9);
  EXPECT_EQ(fx->messages.lastText(), "데이타를 삭제하시겠습니까?");
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->cell(3, 0), "A07");
  EXPECT_EQ(grid->rowStatus(3), TEditStatus::Inserted);
  EXPECT_EQ(Pending(*form), QStringList{QStringLiteral("3:A01:하나:1")});

  // Without the panel (a grid-only screen), an added row left empty goes at the next add
  // without a message.
  form->panData->hide();
  fx->messages.clear();
  QTest::keyClick(view, Qt::Key_F4);
  QTest::keyClick(view, Qt::Key_F4);
  EXPECT_TRUE(fx->messages.boxes().isEmpty());
  EXPECT_EQ(grid->rowCount(), 5);
  form->panData->show();

  // Cell skipping: read-only columns are passed over in the direction of the last key.
  ASSERT_TRUE(grid->setCurrentCell(1, 1));
  QTest::keyClick(view, Qt::Key_Left);  // code (read-only), round to remarks (read-only), use
  EXPECT_EQ(grid->currentColumn(), 3);
  QTest::keyClick(view, Qt::Key_Right);  // remarks, round to the code, then the name
  EXPECT_EQ(grid->currentColumn(), 1);
  // With no column left to enter, one pass round the row and the cell stays.
  for (int c = 0; c < grid->columnCount(); ++c) grid->column(c).setReadOnly(true);
  ASSERT_TRUE(grid->setCurrentCell(1, 2));
  EXPECT_EQ(grid->currentColumn(), 2);
}

TEST_F(PanelEditingSqlite, ASearchWithoutRowsStaysOrStartsAFirstRow) {
  auto form = Searched(QStringLiteral("NONE"));
  EXPECT_EQ(form->rgrGrid->rowCount(), 0);
  EXPECT_TRUE(form->bbtSearch->isEnabled());  // still in search mode
  EXPECT_EQ(QApplication::focusWidget(), form->edtDigits);

  form->EditWhenEmpty = true;
  form->edtHead->setFocus();
  QTest::keyClick(form->edtHead, Qt::Key_Return);
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->rgrGrid->rowStatus(0), TEditStatus::Inserted);
  EXPECT_TRUE(form->NewRowPending);
  EXPECT_FALSE(form->bbtSearch->isEnabled());

  // Cancel empties the grid, the panel and the pending rows, back to search mode.
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_F8);
  EXPECT_EQ(form->rgrGrid->rowCount(), 0);
  EXPECT_FALSE(form->NewRowPending);
  EXPECT_EQ(form->ChangeGrid.columnCount(), 0);
  EXPECT_TRUE(form->bbtSearch->isEnabled());
}
