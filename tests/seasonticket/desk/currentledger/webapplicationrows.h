#pragma once
// Web applications (KG015MS) as the resort's web site writes them, and the KGS178 screen on
// a season-2026 data module, for the web reception tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <memory>

#include "platform/core/appclock.h"
#include "seasonticket/desk/currentledger/kgs178.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

namespace webtest {

struct App {
  const char* no;
  const char* receiveDate;
  const char* cash;
  const char* state;
  const char* memGu = "일반";
  const char* seasonKind = "통합권I";
  const char* memberNo = "0012345678901";
  const char* jumin2 = "1234567";
};

// One application of 480,000 won, paid on receiveDate, named "신청" + its number.
inline void AddApplication(zelu::test::SeasonDataModule& fx, const App& a) {
  fx.exec(QStringLiteral(
              "INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, RECEIVE_DATE, RECEIVE_NAME, APPROVAL_TIME, FCASH, "
              "FCOMPLETECODE, FAPPSTATE, FRESERVESTATE, FTOTALPRICE, FCHASU, FISMEMBER, FMEM_GU, FMEMBERNO, "
              "FMEMBERID, FMEMBERNAME, JUMIN1, JUMIN2, FZIPCODE, FADDRESS, FMOBILE, FEMAIL, RECEIPT_KIND, "
              "DAESO_KIND, SEASON_KIND, MEM_NAME, TAX_GUBUN, TAX_PHONE, TAX_COM_GUBUN, AREA_CODE, AREA_NAME, AGE, "
              "COMPANY_NAME, COMPANY_NO, COMPANY_PERSON1, COMPANY_PERSON2) VALUES (:NO, '20261101093000', "
              ":RD, '입금자', '20261102120000', :CASH, :STATE, '결제완료', '예약완료', 480000, '3', '일반', :MEMGU, "
              ":MEMBERNO, FN_ZA010MS_03('webid'), :NAME, '850505', :J2, '253-701', '강원도 평창군 대관령면', "
              "'010-1234-5678', 'a@example.com', '택배', '대인', :KIND, '스키클럽', '1', '010-9999-0000', '1', "
              "'01', '서울', 41, '젤루상사', '1234567890', '동료가', '동료나')"),
          {{"NO", a.no}, {"RD", a.receiveDate}, {"CASH", a.cash}, {"STATE", a.state}, {"MEMGU", a.memGu},
           {"MEMBERNO", a.memberNo}, {"NAME", QStringLiteral("신청%1").arg(a.no)}, {"J2", a.jumin2},
           {"KIND", a.seasonKind}});
}

// The data module on either backend with the clock in season 2026, and the screen as a clerk
// drives it.
class WebReceptionTest : public ::testing::TestWithParam<zelu::test::TestBackend> {
 protected:
  WebReceptionTest() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));  // season 2026
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
  }

  void add(const App& a) { AddApplication(fx, a); }
  TfrmKGS178* open() {
    screen.reset(static_cast<TfrmKGS178*>(ScreenFactory::createProgram("KGS178")));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  void search(const QString& choice, const QString& from = "20261101", const QString& to = "20261130") {
    fx.messages.clear();
    screen->CbxGubun->setCurrentText(choice);
    screen->medAcceptDateFrom->setText(from);
    screen->medAcceptDateTo->setText(to);
    screen->bbtSearch->click();
  }
  void pick(const QString& reserveNo) {
    for (int r = 0; r < screen->cdsQuery.rowCount(); ++r)
      if (screen->cdsQuery.text(r, "FRESERVENO") == reserveNo) return screen->cdsQuery.setRecNo(r);
    ADD_FAILURE() << "no row " << reserveNo.toStdString();
  }
  QStringList column(const QString& field) const {
    QStringList out;
    for (int r = 0; r < screen->cdsQuery.rowCount(); ++r) out << screen->cdsQuery.text(r, field);
    return out;
  }
  // Every row the procedure may write, counted.
  QString written() {
    return fx.scalar("SELECT COUNT(*) FROM KG220MS") + '/' + fx.scalar("SELECT COUNT(*) FROM KG210MS") + '/' +
           fx.scalar("SELECT COUNT(*) FROM BA040MS");
  }

  zelu::test::SeasonDataModule fx;
  std::unique_ptr<TfrmKGS178> screen;
};

}  // namespace webtest
