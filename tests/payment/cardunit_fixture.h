/*
 * Calls the card unit's approval and cash receipt functions from structs of ready arguments,
 * inside a scratch folder that stands in for the program's own. A test changes the fields it cares
 * about, calls run() with the fixture's folder and reads the outputs from the same struct. The
 * simulator's ports are passed on through the ini file in that folder, so start the simulator,
 * check it, and call pointAt() before the first run(). AppPath, the current directory, the clock
 * and the payment hooks are process-wide, which is why SetUp and TearDown set and restore them
 * around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "payment/signatureprovider.h"
#include "payment/vmcard.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "shell/zzc000.h"
#include "tests/payment/cardsim.h"

namespace zelu::test {

// One ApprovalCard call; the outputs start as markers so a test sees what was set.
struct CardCall {
  bool approve = true;
  QString saleDate = QStringLiteral("20240303");
  QString upjang = QStringLiteral("5057");
  QString posNo = QStringLiteral("01");
  int billNo = 42;
  int paySeq = 1;
  QString cardData;
  bool keyed = false;
  qint64 amount = 30000;
  // 30000 / 11 rounded down. It does not follow amount: a test that changes only amount still
  // sends 2727.
  qint64 vat = 2727;
  qint64 serviceCharge = 0;
  int installments = 0;
  // Left empty for an approval; a cancel (approve = false) fills in the date and number of the
  // approval it takes back.
  QString origDate, origNo;
  QString terminalId = QStringLiteral("DPT0QM4720");
  QString bizRegNo;
  bool plain = true;
  int padPort = 0, padBaud = 0;
  QString relayHost;
  int relayPort = 0;
  int vanKind = 3;

  QString approvalDate = QStringLiteral("?"), approvalNo = QStringLiteral("?"), acquirerCode = QStringLiteral("?"),
          acquirerName = QStringLiteral("?"), issuerCode = QStringLiteral("?"), issuerName = QStringLiteral("?");
  // -1 is the marker here, since 0 could be taken for a real result.
  qint64 approvedAmount = -1;
  QString merchantNo = QStringLiteral("?"), resultCode = QStringLiteral("?"), message = QStringLiteral("?"),
          signFileName = QStringLiteral("?"), cardNo = QStringLiteral("?");

  bool run(const QString& folder) {
    // The arguments go by position, and many neighbours share a type, so a swapped pair would
    // still compile.
    return ApprovalCard(approve, saleDate, upjang, posNo, billNo, paySeq, cardData, keyed, amount, vat, serviceCharge,
                        installments, origDate, origNo, terminalId, bizRegNo, plain, padPort, padBaud, relayHost,
                        relayPort, folder, vanKind, approvalDate, approvalNo, acquirerCode, acquirerName, issuerCode,
                        issuerName, approvedAmount, merchantNo, resultCode, message, signFileName, cardNo);
  }
};

// The cash receipt counterpart of CardCall. Shop 5057, till 01, bill 42 and sequence 1 are fixed
// inside run(), so two calls differ only in the fields below.
struct CashCall {
  bool approve = true;
  QString saleDate = QStringLiteral("20240303");
  QString idNo = QStringLiteral("01012345678");
  qint64 amount = 11000;
  qint64 vat = 1000;
  bool personal = true;
  QString origDate, origNo;
  QString terminalId = QStringLiteral("DPT0QM4720");
  int vanKind = 3;
  QString approvalDate = QStringLiteral("?"), approvalNo = QStringLiteral("?"), resultCode = QStringLiteral("?"),
          message = QStringLiteral("?"), cardNo = QStringLiteral("?");

  bool run(const QString& folder) {
    return ApprovalCash(approve, saleDate, QStringLiteral("5057"), QStringLiteral("01"), 42, 1, idNo, amount, vat,
                        personal, origDate, origNo, terminalId, QString(), 0, folder, vanKind, approvalDate,
                        approvalNo, resultCode, message, cardNo);
  }
};

// A program folder (also AppPath and the current folder) with the card settings pointing at
// a simulator; the program clock stands at 2024-03-03 14:05:09.123.
class CardUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The trailing slash matters: the helpers below build paths as folder + relative.
    folder = dir_.path() + QLatin1Char('/');
    previousAppPath_ = AppPath;
    AppPath = folder;
    QDir().mkpath(folder + QStringLiteral("log"));
    // Must be read before setCurrent(), or TearDown would return to the scratch folder.
    previousCwd_ = QDir::currentPath();
    QDir::setCurrent(folder);
    AppClock::set(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9, 123)));
    // These globals outlive a test, so a value left by an earlier one in the same process would
    // carry over.
    LastCardUtid.clear();
    KsnetUseInternet = false;
  }
  void TearDown() override {
    // Leaves the scratch folder before dir_ deletes it; some platforms refuse to remove the
    // current directory.
    QDir::setCurrent(previousCwd_);
    AppPath = previousAppPath_;
    AppClock::reset();
    // Cleared even if the test installed nothing, so no hook of this test is called by the next
    // one.
    zelu::payment::SetCardModuleLoader(nullptr);
    zelu::payment::SetSignatureProvider(nullptr);
    KsnetUseInternet = false;
  }

  // Gives the simulator the same time as the clock set in SetUp, to the second; extra arguments
  // follow it.
  static QStringList simArgs(QStringList args) { return QStringList{QStringLiteral("--now"), QStringLiteral("20240303140509")} + args; }

  void setting(const char* key, const QString& value) {
    IniFile ini(folder + QStringLiteral("ZELU_K.ini"));
    ini.writeString(QStringLiteral("CARD"), QString::fromLatin1(key), value);
  }
  // Points every network at the simulator.
  void pointAt(const CardSim& sim) {
    // The ports are 0 until the simulator is ready, so use ZELU_START_SIM first. Calling this
    // again with another simulator redirects later calls.
    setting("NICE_PORT", QString::number(sim.nicePort));
    setting("KSNET_PORT", QString::number(sim.ksnetPort));
    setting("READER_PORT", QString::number(sim.kscatPort));
    setting("RELAY_PORT", QString::number(sim.relayPort));
  }

  QByteArray fileBytes(const QString& relative) const {
    QFile f(folder + relative);
    // A missing file and an empty one both give an empty array; exists() tells them apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString fileText(const QString& relative) const { return cp949::decode(fileBytes(relative)); }
  bool exists(const QString& relative) const { return QFile::exists(folder + relative); }
  void writeFile(const QString& relative, const QByteArray& bytes, bool executable = false) {
    QFile f(folder + relative);
    // A failure here returns from writeFile only: the test is marked failed, but its body goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }

  QString folder;

 private:
  QTemporaryDir dir_;
  QString previousCwd_;
  QString previousAppPath_;
};

// ASSERT_TRUE returns from the enclosing function, so use this directly in a test body or another
// void function.
#define ZELU_START_SIM(sim) ASSERT_TRUE((sim).ready()) << (sim).error().toStdString()

}  // namespace zelu::test
