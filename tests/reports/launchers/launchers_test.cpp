// The report launchers driven as a user drives them against the report-server stub: every
// program's default request, every choice item, KHS190's business place, the typed combo text,
// the season calendar without a row, today at first show, dates sent as typed. Each request is
// compared as the stub decoded it. Both backends (the season start is read from the database).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "reports/launchers/reportlauncher.h"
#include "shell/kxh010.h"
#include "shell/screenfactory.h"
#include "shell/startupscreens.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/shell/datamodule_fixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

const QString kToday = QStringLiteral("20260314");

class Launchers : public ::testing::TestWithParam<TestBackend> {
 protected:
  Launchers() : fx(GetParam()) {}
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    zelu::AppClock::set(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));  // season 2025
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
    fx.writeIni("[REPORT]\nHOST=rpt.zelu.local\nCONNECT=" + stub.address().toUtf8() + "\n");
    RegisterScreensUnderTest();
    // The season's sale start, beside a row of another acceptance kind and one not on sale.
    fx.exec("INSERT INTO KG280MS (SEASON_YEAR, ACCEPT_GUBUN, FROM_DATE, SALE_YN) VALUES "
            "('2025', '10', '20250901', 'Y'), ('2025', '20', '20250801', 'Y'), ('2024', '10', '20240901', 'Y')");
  }
  void TearDown() override {
    screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TReportLauncher* open(const QString& id) {
    screen.reset(static_cast<TReportLauncher*>(ScreenFactory::createProgram(id)));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  // Searches; true with the request the stub received when one was sent.
  bool search(zelu::test::ReportStub::Request* sent) {
    const qsizetype before = stub.requests().size();
    QSignalSpy done(screen->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    screen->bbtSearch->click();
    if (done.isEmpty() && !done.wait(1500)) return false;
    const auto all = stub.requests();
    if (all.size() != before + 1) return false;
    *sent = all.last();
    return true;
  }
  // "name|options" of the search's request, or "(none)".
  QString searched() {
    zelu::test::ReportStub::Request sent;
    if (!search(&sent)) return QStringLiteral("(none)");
    const QString prefix = QStringLiteral("/report/영업회계관리/");
    const QString name = sent.path.startsWith(prefix) && sent.path.endsWith(QStringLiteral(".mrd"))
                             ? sent.path.mid(prefix.size()).chopped(4)
                             : sent.path;
    return name + QLatin1Char('|') + sent.options;
  }

  zelu::test::DataModuleFixture fx;
  zelu::test::ReportStub stub;
  std::unique_ptr<TReportLauncher> screen;
};

TEST_P(Launchers, EveryProgramSendsItsDefaultReport) {
  const QString season = QStringLiteral("/rp  [20250901] [20260314]");
  const QString today = QStringLiteral("/rp  [20260314] [20260314]");
  const std::pair<const char*, QString> cases[] = {
      {"KES140", "리프트보증금입금내역일자별집계|" + today},
      {"KFS051", "영업일보구분별일자별인원집계|" + today},
      {"KHS090", "KHS090|" + today},  // no item selected after opening: the first report
      {"KHS091", "KHS091|" + today},
      {"KHS092", "KHS092|" + today},
      {"KHS093", "KHS093|" + today},
      {"KHS094", "KHS094|" + today},
      {"KHS096", "KGS096|" + today},
      {"KHS190", "QXN수수료업장매출정보집계|" + today},
      {"KHS200", "가상계좌입금내역|/rp  [20260314] [20260314] [cmbGubun]"},
      {"KHS210", "푸른마루체험여행|/rp  [20260314] [20260314] [cmbGubun]"},
      {"KHS220", "레져선불카드판매현황|" + today},
      {"KGS141", "무료시즌권 발급현황(판매외)|" + season},
      {"KGS142", "시즌권지역별집계|" + today},
      {"KGS143", "권종별집계|" + season},
      {"KGS144", "년차별집계|" + season},
      {"KGS145", "연령별집계|" + season},
      {"KGS146", "동호회 판매현황|" + season},
      {"KGS401", "직원및AB리프트이용현황|" + today},
      {"KGS403", "리프트및곤도라무료이용현황|" + today},
      {"KGS910", "KGS910|" + season},
  };
  ASSERT_EQ(std::size(cases), launcher::All().size());
  for (const auto& [id, expected] : cases) {
    TReportLauncher* s = open(QString::fromLatin1(id));
    EXPECT_EQ(s->objectName(), QStringLiteral("frm") + QLatin1String(id));
    EXPECT_FALSE(s->bbtPrint->isVisible()) << id;
    EXPECT_FALSE(s->bbtPreview->isVisible()) << id;
    EXPECT_EQ(s->panSearch->height(), 49) << id;
    EXPECT_EQ(s->med_BEGIN->EditMask(), QStringLiteral("9999/99/00;0;_")) << id;
    EXPECT_EQ(s->Rdviewer401->parentWidget(), s->panMain) << id;
    const bool keepsFocus = QString::fromLatin1(id) == "KES140" || QString::fromLatin1(id).startsWith("KGS40");
    EXPECT_EQ(s->med_BEGIN->hasFocus(), !keepsFocus) << id;
    EXPECT_EQ(searched(), expected) << id;
  }
  // The viewer shows the stub's answer in the screen's main panel.
  EXPECT_EQ(screen->Rdviewer401->state(), zelu::report::TRdviewer40::State::Shown);
  EXPECT_TRUE(screen->Rdviewer401->shownText().contains(QStringLiteral("KGS910.mrd")));
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kgs910.png");
}

TEST_P(Launchers, EachChoiceItemOpensItsReport) {
  const QString today = QStringLiteral("|/rp  [20260314] [20260314]");
  const QString season = QStringLiteral("|/rp  [20250901] [20260314]");
  const std::tuple<const char*, int, QString> cases[] = {
      {"KHS090", 0, "KHS090" + today},
      {"KHS090", 1, "KHS091" + today},
      {"KHS090", 2, "KHS092" + today},
      {"KHS090", 3, "KHS094" + today},
      {"KHS090", 4, "KGS096" + today},  // "VRKD (객실패키지)"
      {"KHS090", 5, "KHS093" + today},
      {"KGS142", 1, "권종별집계" + today},
      {"KGS142", 2, "년차별집계" + today},
      {"KGS142", 3, "연령별집계" + today},
      {"KGS142", 4, "동호회 판매현황" + today},
      {"KGS142", 5, "무료시즌권 발급현황(판매외)" + today},
      {"KGS910", 1, "KGS911" + season},
      {"KHS220", 1, "레져선불카드이용세부내역" + today},
      {"KHS220", 2, "레져선불카드영업장별이용현황" + today},
      {"KHS220", 3, "레져선불카드사업자별청구내역" + today},  // the item reads "사업자렬"
  };
  QString program;
  for (const auto& [id, item, expected] : cases) {
    if (program != QLatin1String(id)) open(program = QString::fromLatin1(id));
    screen->cbbNormalAgreeYN->setCurrentIndex(item);
    EXPECT_EQ(searched(), expected) << id << " item " << item;
  }
  EXPECT_EQ(screen->cbbNormalAgreeYN->itemText(3), QStringLiteral("레져선불카드사업자렬청구내역"));
}

TEST_P(Launchers, CommissionPlacesFollowTheChosenItem) {
  TReportLauncher* s = open(QStringLiteral("KHS190"));
  EXPECT_EQ(s->cbbNormalAgreeYN->currentText(), QStringLiteral("QXN 정보집계"));
  EXPECT_EQ(s->cbbNormalAgreeYN->currentIndex(), -1);
  EXPECT_FALSE(s->edt_upjang_code->isEnabled());
  EXPECT_FALSE(s->sbt_upjang_code->isEnabled());
  EXPECT_FALSE(s->wlb_upjang_name->isEnabled());

  s->cbbNormalAgreeYN->setCurrentIndex(1);
  EXPECT_TRUE(s->edt_upjang_code->isEnabled());
  EXPECT_TRUE(s->sbt_upjang_code->isEnabled());
  EXPECT_EQ(searched(), QStringLiteral("QXN수수료업장일자별매출정보집계(전체)|/rp [20260314]  [20260314]"));
  s->edt_upjang_code->setText(QStringLiteral("9999"));  // typed, no name check
  EXPECT_EQ(searched(), QStringLiteral("QXN수수료업장일자별매출정보집계|/rp [20260314]  [20260314] [9999]"));

  // Back to item 0: the code stays in the disabled edit and is not sent.
  s->cbbNormalAgreeYN->setCurrentIndex(0);
  EXPECT_FALSE(s->edt_upjang_code->isEnabled());
  EXPECT_EQ(s->edt_upjang_code->text(), QStringLiteral("9999"));
  EXPECT_EQ(searched(), QStringLiteral("QXN수수료업장매출정보집계|/rp  [20260314] [20260314]"));

  // A bracket would shift the report's values: refused, nothing sent.
  s->cbbNormalAgreeYN->setCurrentIndex(1);
  s->edt_upjang_code->setText(QStringLiteral("[1]"));
  fx.messages.clear();
  EXPECT_EQ(searched(), QStringLiteral("(none)"));
  EXPECT_EQ(fx.messages.boxes().size(), 1);
}

TEST_P(Launchers, CommissionPlaceLookupFillsCodeAndNameOrKeepsThem) {
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0051', '3110', '스키샵 A'), ('Z0051', '3120', '편의점')");
  TReportLauncher* s = open(QStringLiteral("KHS190"));
  s->cbbNormalAgreeYN->setCurrentIndex(1);
  zelu::test::onModal([](QDialog* d) {
    auto* picker = static_cast<TfrmKXH010*>(d);
    EXPECT_EQ(picker->wlbHead->text(), QStringLiteral("Z0051"));
    for (int r = 0; r < picker->rgrGrid->rowCount(); ++r)
      if (picker->rgrGrid->cell(r, 0) == QStringLiteral("3120")) picker->rgrGrid->setCurrentCell(r, 0);
    QTest::keyClick(picker->rgrGrid->view(), Qt::Key_Return);
  });
  s->sbt_upjang_code->click();
  EXPECT_EQ(s->edt_upjang_code->text(), QStringLiteral("3120"));
  EXPECT_EQ(s->wlb_upjang_name->text(), QStringLiteral("편의점"));
  zelu::test::onModal([](QDialog* d) { d->reject(); });
  s->sbt_upjang_code->click();
  EXPECT_EQ(s->edt_upjang_code->text(), QStringLiteral("3120"));
  EXPECT_EQ(s->wlb_upjang_name->text(), QStringLiteral("편의점"));
  EXPECT_EQ(zelu::test::dropModalDrives(), 0);
  QApplication::setActiveWindow(s);
  EXPECT_EQ(searched(), QStringLiteral("QXN수수료업장일자별매출정보집계|/rp [20260314]  [20260314] [3120]"));
}

TEST_P(Launchers, TypedTextOpensNothingOnlyWhereTheListSaysSo) {
  TReportLauncher* s = open(QStringLiteral("KHS220"));
  ASSERT_EQ(searched(), QStringLiteral("레져선불카드판매현황|/rp  [20260314] [20260314]"));
  s->cbbNormalAgreeYN->setEditText(QStringLiteral("없는 보고서"));
  EXPECT_EQ(searched(), QStringLiteral("(none)"));
  EXPECT_TRUE(s->Rdviewer401->shownText().contains(QStringLiteral("레져선불카드판매현황.mrd")));  // still on show

  open(QStringLiteral("KGS142"));
  screen->cbbNormalAgreeYN->setEditText(QStringLiteral("지역별"));
  EXPECT_EQ(searched(), QStringLiteral("(none)"));

  open(QStringLiteral("KHS090"));  // typed text: the first report, as with no item
  screen->cbbNormalAgreeYN->setCurrentIndex(2);
  screen->cbbNormalAgreeYN->setEditText(QStringLiteral("VRKD"));
  EXPECT_EQ(searched(), QStringLiteral("KHS090|/rp  [20260314] [20260314]"));
}

TEST_P(Launchers, DatesComeFromTheCalendarOrTodayAndGoAsTyped) {
  // Today at first show, whatever the calendar holds; nothing before.
  for (const char* id : {"KGS401", "KGS403", "KES140"}) {
    std::unique_ptr<TReportLauncher> hidden(static_cast<TReportLauncher*>(ScreenFactory::createProgram(id)));
    EXPECT_EQ(hidden->med_BEGIN->Text(), QString()) << id;
    hidden->show();
    EXPECT_EQ(hidden->med_BEGIN->Text(), kToday) << id;
    EXPECT_EQ(hidden->med_END->Text(), kToday) << id;
  }

  // A begin after the end and a date with missing digits go unchanged.
  TReportLauncher* s = open(QStringLiteral("KHS091"));
  s->med_BEGIN->setText(QStringLiteral("20260401"));
  s->med_END->setText(QStringLiteral("20260301"));
  EXPECT_EQ(searched(), QStringLiteral("KHS091|/rp  [20260401] [20260301]"));
  s->med_BEGIN->setText(QStringLiteral("202604"));
  EXPECT_EQ(searched(), QStringLiteral("KHS091|/rp  [202604] [20260301]"));

  // No sale start for the season: the begin date stays empty and goes empty.
  fx.exec("DELETE FROM KG280MS WHERE SEASON_YEAR = '2025' AND ACCEPT_GUBUN = '10'");
  for (const char* id : {"KGS141", "KGS910"}) {
    open(QString::fromLatin1(id));
    EXPECT_EQ(screen->med_BEGIN->Text(), QString()) << id;
    EXPECT_TRUE(searched().endsWith(QStringLiteral("|/rp  [] [20260314]"))) << id;
  }
}

TEST_P(Launchers, SixteenLauncherClassesAreMadeAtStartUp) {
  StartupScreens screens;
  screens.CreateAll();
  QStringList made;
  for (const auto& form : screens.instances())
    if (qobject_cast<TReportLauncher*>(form.get())) made << form->objectName();
  EXPECT_EQ(made.size(), 16) << made.join(' ').toStdString();
  for (const char* id : {"KGS141", "KHS190", "KES140", "KGS401"})
    EXPECT_NE(StartupInstance<TReportLauncher>(QStringLiteral("frm") + id), nullptr) << id;
  for (const char* id : {"KGS144", "KGS146", "KGS910", "KHS093", "KHS096"})
    EXPECT_FALSE(ScreenFactory::hasFormClass(QStringLiteral("Tfrm") + id)) << id;
  // Made hidden: the dates of the first show are not set yet.
  EXPECT_EQ(StartupInstance<TReportLauncher>(QStringLiteral("frmKGS401"))->med_BEGIN->Text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, Launchers, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
