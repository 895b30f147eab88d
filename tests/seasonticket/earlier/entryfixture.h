#pragma once
// An earlier registration screen on the demo database, today 14 December 2026 (season 2026,
// previous season 2025, sales phase "30" holds today), with small helpers for the rows the
// applicant entry and the fee check read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/earlier/earlier.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

namespace earliertest {

using zelu::test::TestBackend;

class EntryScreen {
 public:
  explicit EntryScreen(TestBackend backend = TestBackend::Sqlite) : fx(backend, true) {}
  ~EntryScreen() {
    EXPECT_EQ(zelu::test::dropModalDrives(), 0);
    screen.reset();
  }
  // Call first in SetUp (it may skip or fail the test).
  void start() {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    RegisterEarlierScreens();
  }

  void open(const QString& programId) {
    screen.reset(static_cast<RegistrationFamilyForm*>(ScreenFactory::createProgram(programId)));
    ASSERT_NE(screen, nullptr);
    p = screen->panEntry;
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  }
  // A search that finds nothing: edit mode with an empty grid, as a new entry.
  void openEmpty(const QString& programId) {
    open(programId);
    search(QStringLiteral("없는사람"));
    ASSERT_EQ(screen->rgrGrid->rowCount(), 0);
  }
  void search(const QString& text) {
    QApplication::setActiveWindow(screen.get());
    screen->edt_AppName->setFocus();
    screen->edt_AppName->clear();
    zelu::test::typeText(screen->edt_AppName, text);
    QTest::keyClick(screen->edt_AppName, Qt::Key_F3);
  }
  void press(Qt::Key key) {
    QApplication::setActiveWindow(screen.get());
    QTest::keyClick(screen.get(), key);
  }
  QStringList texts() const {
    QStringList out;
    for (const auto& box : fx.messages.boxes()) out << box.text;
    return out;
  }

  // Every field the fee check asks for, the menu code 60 10 <phase> <age group> 1 0; an empty
  // age group keeps the one the identification derived.
  void fillEntry(const QString& idNo, const QString& chasu = QStringLiteral("1"),
                 const QString& daeso = QStringLiteral("1")) {
    p->edtAcceptName->setText(QStringLiteral("이확인"));
    p->medIDNo->setText(idNo);
    p->edtTelNo->setText(QStringLiteral("010-1234-5678"));
    if (!daeso.isEmpty()) p->edt_daeso->setText(daeso);
    p->edtChasu->setText(chasu);
    p->edtGuestGubun->setText(QStringLiteral("60"));
    p->edtRateGubun->setText(QStringLiteral("10"));
    p->edtPrintGubun->setText(QStringLiteral("10"));
    p->edt_YearCnt1->setText(QStringLiteral("1"));
    p->edt_MjobDC1->setText(QStringLiteral("0"));
    fx.messages.clear();
  }

  // A reception row of KG220MS: the identification protected as the program stores it.
  void addReception(const QString& season, const QString& acceptNo, const QString& idNo, const QString& yearChasu,
                    const QString& useYn = QStringLiteral("Y")) {
    fx.exec(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, YEAR_CHASU) "
                           "VALUES (:S, :A, :U, '연속확인', FN_ZA010MS_03(:I), :Y)"),
            {{"S", season}, {"A", acceptNo}, {"U", useYn}, {"I", idNo}, {"Y", yearChasu}});
  }
  void addClub(const QString& idNo, const QString& club) {
    fx.exec(QStringLiteral("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB) VALUES ('동호인', :I, :J)"),
            {{"I", idNo}, {"J", club}});
  }
  // A price row of the six menu items (the menu code is them joined).
  void addPrice(const QString& season, const QStringList& items, qint64 unit, qint64 sale) {
    fx.exec(QStringLiteral("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, "
                           "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', :S, :C, "
                           ":C1, :C2, :C3, :C4, :C5, :C6, :U, :A)"),
            {{"S", season}, {"C", items.join(QString())}, {"C1", items.value(0)}, {"C2", items.value(1)},
             {"C3", items.value(2)}, {"C4", items.value(3)}, {"C5", items.value(4)}, {"C6", items.value(5)},
             {"U", unit}, {"A", sale}});
  }

  zelu::test::SeasonDataModule fx;
  std::unique_ptr<RegistrationFamilyForm> screen;
  RegistrationPanel* p = nullptr;
};

}  // namespace earliertest
