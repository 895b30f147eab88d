#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/db/sqlquery.h"
#include "shell/k0main.h"
#include "shell/screenfactory.h"
#include "shell/tabsheet.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzi000.h"
#include "shell/zzi010.h"
#include "tests/support/messages.h"
#include "tests/support/testdb.h"

// A TfrmZZI000 screen that counts its life and can refuse to close.
class TestRootScreen : public TfrmZZI000 {
  Q_OBJECT
 public:
  explicit TestRootScreen(const QString& formName = QStringLiteral("frmKGI150")) {
    setObjectName(formName);
    edtName = new QLineEdit(panMain);
    edtName->setObjectName(QStringLiteral("edtName"));
    ++alive;
  }
  ~TestRootScreen() override { --alive; }
  void FormShow() override { ++shows; }
  void FormCloseQuery(bool& canClose) override {
    ++closeQueries;
    if (refuseClose) {
      canClose = false;
      return;
    }
    TfrmZZI000::FormCloseQuery(canClose);
  }

  QLineEdit* edtName;
  bool refuseClose = false;
  int closeQueries = 0;
  int shows = 0;
  inline static int alive = 0;
};

class TestKGS197 : public TestRootScreen {
  Q_OBJECT
 public:
  TestKGS197() : TestRootScreen(QStringLiteral("frmKGS197")) {}
};

// A TfrmZZI010 screen: a search condition, an edit field, and counts of what its own
// handlers did after the base ones let them run.
class TestEditScreen : public TfrmZZI010 {
  Q_OBJECT
 public:
  TestEditScreen() {
    setObjectName(QStringLiteral("frmKGI160"));
    AddSearchControl(new QLabel(QStringLiteral("접수일자")));
    edtFrom = new QLineEdit;
    edtFrom->setObjectName(QStringLiteral("edtFrom"));
    AddSearchControl(edtFrom);
    auto* label = new QLabel(QStringLiteral("신청자명"), panMain);
    label->setGeometry(12, 14, 70, 22);
    edtName = new QLineEdit(panMain);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setGeometry(86, 14, 160, 22);
  }
  void bbtSearchClick() override {
    TfrmZZI010::bbtSearchClick();
    ++searches;
  }
  void bbtSaveClick() override {
    TfrmZZI010::bbtSaveClick();
    ++saves;
  }
  void bbtCancelClick() override {
    TfrmZZI010::bbtCancelClick();
    ++cancels;
  }

  QLineEdit* edtFrom;
  QLineEdit* edtName;
  int searches = 0, saves = 0, cancels = 0;
};

// A screen opened with parameters: it reads the main window's fields when it is shown.
class TestParamScreen : public TfrmZZI000 {
  Q_OBJECT
 public:
  TestParamScreen() { setObjectName(QStringLiteral("frmKBI010")); }
  void FormShow() override {
    seen = {frmK0Main->SaleDateFrom, frmK0Main->SaleDateTo, frmK0Main->MemberNo};
    ++opened;
  }
  QStringList seen;
  inline static int opened = 0;
};

// Program ids registered for one test only.
class ScopedPrograms {
 public:
  template <class T>
  void add(const QStringList& ids) {
    ScreenFactory::registerScreen<T>(ids);
    ids_ += ids;
  }
  ~ScopedPrograms() {
    for (const QString& id : ids_) ScreenFactory::unregisterProgram(id);
  }

 private:
  QStringList ids_;
};

// The demo database, the program folder in a temporary directory, the data module logged
// in as the demo employee, and the main window.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    savedAppPath_ = AppPath;
    AppPath = appDir_.path() + QStringLiteral("/");
    ConnectionTitle.clear();
    RFCardNo.clear();
    db_ = std::make_unique<zelu::test::TestDatabase>(zelu::test::TestBackend::Sqlite, true);
    ASSERT_TRUE(db_->available()) << db_->error().toStdString();
  }
  void TearDown() override {
    main_.reset();
    FlushDeletes();
    dataModule_.reset();
    AppPath = savedAppPath_;
  }

  void WriteIni(const QString& name, const QString& text) {
    QFile f(AppPath + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  void Exec(const QString& sql) {
    zelu::db::SqlQuery q(db_->db());
    q.run(sql);
  }
  // Adds a program to a menu of the demo data and grants it to level 10.
  void Grant(const QString& menuId, const QString& programId, const QString& name, int seq) {
    Exec(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) "
                        "VALUES ('ZELU_K', '%1', '%2', '%3', %4)").arg(menuId, programId, name).arg(seq));
    // The demo may grant the program already.
    Exec(QStringLiteral("INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) SELECT 'ZELU_K', '10', '%1' "
                        "WHERE NOT EXISTS (SELECT 1 FROM ZA140MS WHERE PROJECT_ID = 'ZELU_K' AND PROJECT_LEVEL = '10' "
                        "AND PROGRAM_ID = '%1')")
             .arg(programId));
  }
  TfrmK0Main* StartMain(const QString& empNo = QStringLiteral("DEMO01")) {
    dataModule_ = std::make_unique<TfrmZZD000>(
        QStringList{db_->dataSource(), QStringLiteral("zelu"), empNo, QStringLiteral("홍길동")});
    main_ = std::make_unique<TfrmK0Main>();
    return main_.get();
  }
  // Shows the main window and makes it the active one, so hot keys reach it.
  void ShowActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  QStringList WindowMenuItems() const {
    QStringList texts;
    for (QAction* a : main_->mmuMenuWindow->actions()) texts << a->text();
    return texts;
  }

  QTemporaryDir appDir_;
  QString savedAppPath_;
  std::unique_ptr<zelu::test::TestDatabase> db_;
  zelu::test::MessageRecorder messages_;
  std::unique_ptr<TfrmZZD000> dataModule_;
  std::unique_ptr<TfrmK0Main> main_;
};
