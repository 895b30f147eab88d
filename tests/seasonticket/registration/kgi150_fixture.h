/*
 * Opens the screen under test once per test and works it through simulated mouse and key events,
 * so that focus changes and field handlers run as they do at the desk. SetUp must finish before a
 * helper is used, because the helpers act on the shown form. addReception goes past the screen and
 * inserts a stored reception for a later search to find.
 */
#pragma once
// The new-registration screen on the demo database, driven as the clerk drives it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "tests/seasonticket/registration/screenfixture.h"

namespace kgi150test {

using zelu::test::jpegOf;
using zelu::test::onModal;
using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using zelu::test::typeText;

// The new-registration screen on the demo database (season 2026), shown and active, on
// 14 December 2026 unless a test moves the clock.
class NewRegistration : public zelu::test::ScreenTest<TfrmKGI150> {
 protected:
  explicit NewRegistration(TestBackend backend = TestBackend::Sqlite) : ScreenTest(backend) {}
  void SetUp() override {
    // Set before the form is created, so a date read during its construction is already the
    // test's.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // A failure or skip in here ends only this function; a derived SetUp must check for both
    // before it touches the screen.
    ZELU_REQUIRE_DATA_MODULE(fx);
    show(CreateForm<TfrmKGI150>(), 1260, 760);
  }

  void click(QAbstractButton* button) {
    QApplication::setActiveWindow(screen.get());
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    // Emptied first so that the new text replaces the old: "60" typed over "10" must not become
    // "1060".
    field->clear();
    typeText(field, text);
  }
  void typeName(const QString& name) {
    screen->edtAcceptName->setFocus();
    screen->edtAcceptName->clear();
    typeText(screen->edtAcceptName, name);
  }
  void typeIdNo(const QString& digits) {
    screen->medIDNo->setFocus();
    screen->medIDNo->clear();
    // Typed digits go in at the cursor, so it is put back at the first position.
    screen->medIDNo->setCursorPosition(0);
    QTest::keyClicks(screen->medIDNo, digits);
  }
  // The ticket number is built from the arguments: season "2026" and acceptNo "00007" give "61" +
  // "26" + "0" + "00007" = 6126000007, so acceptNo needs five digits. An empty photo is bound as a
  // typed NULL.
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
};

}  // namespace kgi150test
