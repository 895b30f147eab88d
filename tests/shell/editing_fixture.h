#pragma once
// Screens that edit the common-code rows of one test head (ZX010MS, HEAD 'T0900') and save
// them through a test procedure that writes the rows and records every call.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "platform/grid/gridmodel.h"
#include "shell/createform.h"
#include "tests/shell/datamodule_fixture.h"

namespace editing {

inline const QString kHead = QStringLiteral("T0900");

// One call of the test procedure as it arrived.
struct ProcCall {
  QString status, detail, name, seq, useYn, head, empNo, ip;
  bool inTransaction = false;
};
inline std::vector<ProcCall>& Calls() {
  static std::vector<ProcCall> calls;
  return calls;
}

// Writes one code row by AEDITSTATUS ("1" update, "2" insert, "3" delete) and records the
// call. A name of "거부" is written and then refused through AERROR_MSG; an insert of an
// existing code fails on the primary key.
inline void RecordingProc(zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
  Calls().push_back({p.value("AEDITSTATUS"), p.value("ADETAIL"), p.value("ADETAIL_NAME"), p.value("ASORT_SEQ"),
                     p.value("AUSE_YN"), p.value("AHEAD"), p.value("AU_EMP_NO"), p.value("AU_IP"),
                     db.inTransaction()});
  const QVariantMap values{{"HEAD", p.value("AHEAD")},   {"DETAIL", p.value("ADETAIL")},
                           {"NAME", p.value("ADETAIL_NAME")}, {"SEQ", p.value("ASORT_SEQ")},
                           {"USE_YN", p.value("AUSE_YN")}, {"EMP", p.value("AU_EMP_NO")},
                           {"IP", p.value("AU_IP")}};
  zelu::db::SqlQuery q(db);
  const QString status = p.value("AEDITSTATUS");
  if (status == "1")
    q.run(R"(UPDATE ZX010MS SET DETAIL_NAME = :NAME, SORT_SEQ = CAST(:SEQ AS INTEGER), USE_YN = :USE_YN,
               U_EMP_NO = :EMP, U_IP = :IP WHERE HEAD = :HEAD AND DETAIL = :DETAIL)",
          values);
  else if (status == "2")
    q.run(R"(INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN, I_EMP_NO, I_IP)
             VALUES (:HEAD, :DETAIL, :NAME, CAST(:SEQ AS INTEGER), :USE_YN, :EMP, :IP))",
          values);
  else if (status == "3")
    q.run("DELETE FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL", values);
  if (p.value("ADETAIL_NAME") == QStringLiteral("거부")) p.setValue("AERROR_MSG", QStringLiteral("거부된 코드명입니다."));
}

// "status:detail" of each recorded call, in order.
inline QStringList CallList() {
  QStringList out;
  for (const ProcCall& c : Calls()) out << c.status + ":" + c.detail;
  return out;
}

// The demo data module on the backend of the test, the test codes and the procedure.
class EditingFixture : public ::testing::TestWithParam<zelu::test::TestBackend> {
 protected:
  virtual zelu::test::TestBackend Backend() const { return GetParam(); }
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    fx = std::make_unique<zelu::test::DataModuleFixture>(Backend());
    ZELU_REQUIRE_DB(fx->testDb());
    ASSERT_TRUE(fx->available());
    AddCode("A01", "하나", "1", "Y", "r1");
    AddCode("A02", "둘", "2", "N", "r2");
    AddCode("A03", "셋", "3", "Y", "r3");
    AddCode("A04", "넷", "4", "Y", "r4");
    zelu::db::ProcRegistry::add("PR_TST090_01", {}, RecordingProc);
    Calls().clear();
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }

  void AddCode(const QString& detail, const QString& name, const QString& seq, const QString& useYn,
               const QString& remarks, const QString& item2 = {}) {
    fx->exec(R"(INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN, REMARKS, ITEM2)
                VALUES (:HEAD, :DETAIL, :NAME, CAST(:SEQ AS INTEGER), :USE_YN, :REMARKS, :ITEM2))",
             {{"HEAD", kHead}, {"DETAIL", detail}, {"NAME", name}, {"SEQ", seq}, {"USE_YN", useYn},
              {"REMARKS", remarks}, {"ITEM2", item2}});
  }
  // "DETAIL NAME SEQ USE_YN REMARKS" of every test code, by code.
  QStringList Codes() {
    zelu::db::SqlQuery q(fx->db());
    q.run(R"(SELECT DETAIL, DETAIL_NAME, SORT_SEQ, USE_YN, REMARKS FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL)",
          {{"HEAD", kHead}});
    QStringList rows;
    while (q.next()) rows << QStringList{q.str(0), q.str(1), q.str(2), q.str(3), q.str(4)}.join(' ');
    return rows;
  }
  QStringList ErrorBoxes() const {
    QStringList out;
    for (const auto& b : fx->messages.boxes())
      if (b.kind == zelu::MessageService::Kind::Error) out << b.text;
    return out;
  }

  // Shows a screen as the active window.
  template <class T>
  std::unique_ptr<T> Open() {
    std::unique_ptr<T> form(CreateForm<T>());
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    tester_ = std::make_unique<QAbstractItemModelTester>(form->rgrGrid->gridModel(),
                                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    return form;
  }

  // Types text into the focused field as a user does: ASCII by keys, Hangul as the input
  // method hands it over.
  static void TypeText(QWidget* field, const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClicks(field, QString(c));
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(field, &commit);
      }
    }
  }
  // Types text into a cell: a click and a double click open the editor, the text replaces
  // the cell's, Enter commits.
  static void TypeCell(zelu::grid::Grid* grid, int row, int col, const QString& text) {
    ASSERT_TRUE(grid->setCurrentCell(row, col));
    QTableView* view = grid->view();
    const QRect rect = view->visualRect(grid->gridModel()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != view) << "no cell editor";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor hands its text over from the event loop
  }

  std::unique_ptr<zelu::test::DataModuleFixture> fx;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

// The same on SQLite only, for behaviour that does not reach the database.
class EditingFixtureSqlite : public EditingFixture {
 protected:
  zelu::test::TestBackend Backend() const override { return zelu::test::TestBackend::Sqlite; }
};

}  // namespace editing
