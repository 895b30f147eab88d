#pragma once
// The new-registration screen on the demo database, driven as the clerk drives it.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QTest>

#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

namespace kgi150test {

using zelu::test::onModal;
using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using zelu::test::typeText;

inline QByteArray jpegOf(const QColor& color) {
  QImage picture(248, 276, QImage::Format_RGB32);
  picture.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG");
  return bytes;
}

// The new-registration screen on the demo database (season 2026), shown and active, on
// 14 December 2026 unless a test moves the clock.
class NewRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    CustomerLookupResult.clear();
    screen.reset(CreateForm<TfrmKGI150>());
    screen->resize(1260, 760);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  void TearDown() override {
    EXPECT_EQ(zelu::test::dropModalDrives(), 0) << "a popup the test expected never opened";
    tester.reset();
    screen.reset();
  }

  // A hot key on the screen, made the active window again (a closed popup leaves none).
  void press(Qt::Key key) {
    QApplication::setActiveWindow(screen.get());
    QTest::keyClick(screen.get(), key);
  }
  // The clerk types the applicant name into the search field and presses F3.
  void search(const QString& name) {
    QApplication::setActiveWindow(screen.get());
    screen->edt_AppName->setFocus();
    screen->edt_AppName->clear();
    typeText(screen->edt_AppName, name);
    QTest::keyClick(screen->edt_AppName, Qt::Key_F3);
  }
  void typeName(const QString& name) {
    screen->edtAcceptName->setFocus();
    screen->edtAcceptName->clear();
    typeText(screen->edtAcceptName, name);
  }
  void typeIdNo(const QString& digits) {
    screen->medIDNo->setFocus();
    screen->medIDNo->clear();
    screen->medIDNo->setCursorPosition(0);
    QTest::keyClicks(screen->medIDNo, digits);
  }
  void addReception(const QString& season, const QString& acceptNo, const QString& name, const QString& idNo,
                    const QString& yearChasu, const QString& tel = "010-1111-2222",
                    const QByteArray& photo = {}, const QString& memberNo = {}) {
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, "
            "ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, "
            "ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, "
            "YEAR_CHASU, SEX, AREA_CODE, AREA_NAME, SIGN_NOSIGN, EQUIPMENT, PICTURE, MEMBER_NO, D_NAME) "
            "VALUES (:S, :A, 'Y', :S || '1105', :N, FN_ZA010MS_03(:I), FN_ZA010MS_03(:T), "
            "FN_ZA010MS_03('a@example.com'), '04524', FN_ZA010MS_03('서울특별시 중구'), FN_ZA010MS_03('110'), '1', '20', "
            "'60', '10', '10', '11', '10', 600000, 1, 480000, 480000, :TK, :Y, '1', '11', '서울', '10', '1', :P, :M, "
            ":D)",
            {{"S", season},
             {"A", acceptNo},
             {"N", name},
             {"I", idNo},
             {"T", tel},
             {"TK", "61" + season.right(2) + "0" + acceptNo},
             {"Y", yearChasu},
             {"P", photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(photo)},
             {"M", memberNo},
             {"D", yearChasu == "3" ? QStringLiteral("젤루 보드 동호회") : QString()}});
  }
  int count(const QString& text) const {
    int n = 0;
    for (const auto& box : fx.messages.boxes()) n += box.text == text;
    return n;
  }

  SeasonDataModule fx{TestBackend::Sqlite, true};
  std::unique_ptr<TfrmKGI150> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

}  // namespace kgi150test
