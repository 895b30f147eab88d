#pragma once
// The payment dialog as the paying screens open it: a program folder with the demo database
// and the data module, the card settings pointing at the card-network simulator, and a
// recorder between the dialog and the card unit that passes every call on.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "payment/cardexchange.h"
#include "payment/zzh051.h"
#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "platform/grid/grid.h"
#include "platform/grid/gridmodel.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "tests/payment/cardsim.h"
#include "tests/payment/modaldriver.h"
#include "tests/support/messages.h"
#include "tests/support/testdb.h"
#include "platform/db/sqlquery.h"

namespace zelu::test {

// One call of the card unit as the dialog made it.
struct UnitCall {
  bool card = false;  // false: cash receipt
  bool approve = true;
  QString saleDate;
  int paySeq = 0;
  QString data;  // card data or identification number
  bool keyed = false;
  qint64 amount = 0, vat = 0;
  int installments = 0;
  bool personal = false;
  QString origDate, origNo;
  bool plainSignDialog = false;
  int signPadPort = -1;
  QString folder;
  int vanKind = 0;
  QString busyText;  // the busy panel while the call ran; empty when hidden
};
inline std::vector<UnitCall> unitCalls;

// The busy panel's message without its elapsed-time line; read on the user-interface thread
// (the card unit runs on a worker while the dialog waits).
inline QString busyPanelText() {
  QString text;
  payment::RunOnUiThread([&] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* panel = dialog ? dialog->findChild<QLabel*>("panApproval") : nullptr;
    if (panel && panel->isVisible()) text = panel->text().section(QLatin1Char('\n'), 0, 1);
  });
  return text;
}

inline bool recordCard(bool Approve, const QString& SaleDate, const QString& Upjang, const QString& PosNo, int BillNo,
                       int PaySeq, const QString& CardData, bool Keyed, qint64 Amount, qint64 Vat,
                       qint64 ServiceCharge, int Installments, const QString& OrigApprovalDate,
                       const QString& OrigApprovalNo, const QString& TerminalId, const QString& BizRegNo,
                       bool PlainSignDialog, int SignPadPort, int SignPadBaud, const QString& RelayHost,
                       int RelayPort, const QString& ProgramFolder, int VanKind, QString& ApprovalDate,
                       QString& ApprovalNo, QString& AcquirerCode, QString& AcquirerName, QString& IssuerCode,
                       QString& IssuerName, qint64& ApprovedAmount, QString& MerchantNo, QString& ResultCode,
                       QString& Message, QString& SignFileName, QString& CardNo) {
  UnitCall c;
  c.card = true;
  c.approve = Approve;
  c.saleDate = SaleDate;
  c.paySeq = PaySeq;
  c.data = CardData;
  c.keyed = Keyed;
  c.amount = Amount;
  c.vat = Vat;
  c.installments = Installments;
  c.origDate = OrigApprovalDate;
  c.origNo = OrigApprovalNo;
  c.plainSignDialog = PlainSignDialog;
  c.signPadPort = SignPadPort;
  c.folder = ProgramFolder;
  c.vanKind = VanKind;
  c.busyText = busyPanelText();
  unitCalls.push_back(c);
  return ApprovalCard(Approve, SaleDate, Upjang, PosNo, BillNo, PaySeq, CardData, Keyed, Amount, Vat, ServiceCharge,
                      Installments, OrigApprovalDate, OrigApprovalNo, TerminalId, BizRegNo, PlainSignDialog,
                      SignPadPort, SignPadBaud, RelayHost, RelayPort, ProgramFolder, VanKind, ApprovalDate, ApprovalNo,
                      AcquirerCode, AcquirerName, IssuerCode, IssuerName, ApprovedAmount, MerchantNo, ResultCode,
                      Message, SignFileName, CardNo);
}

inline bool recordCash(bool Approve, const QString& SaleDate, const QString& Upjang, const QString& PosNo, int BillNo,
                       int PaySeq, const QString& IdNo, qint64 Amount, qint64 Vat, bool Personal,
                       const QString& OrigApprovalDate, const QString& OrigApprovalNo, const QString& TerminalId,
                       const QString& RelayHost, int RelayPort, const QString& ProgramFolder, int VanKind,
                       QString& ApprovalDate, QString& ApprovalNo, QString& ResultCode, QString& Message,
                       QString& CardNo) {
  UnitCall c;
  c.approve = Approve;
  c.saleDate = SaleDate;
  c.paySeq = PaySeq;
  c.data = IdNo;
  c.amount = Amount;
  c.vat = Vat;
  c.personal = Personal;
  c.origDate = OrigApprovalDate;
  c.origNo = OrigApprovalNo;
  c.folder = ProgramFolder;
  c.vanKind = VanKind;
  c.busyText = busyPanelText();
  unitCalls.push_back(c);
  return ApprovalCash(Approve, SaleDate, Upjang, PosNo, BillNo, PaySeq, IdNo, Amount, Vat, Personal, OrigApprovalDate,
                      OrigApprovalNo, TerminalId, RelayHost, RelayPort, ProgramFolder, VanKind, ApprovalDate,
                      ApprovalNo, ResultCode, Message, CardNo);
}

// What ShowPaymentDialog handed back.
struct Paid {
  bool result = false;
  qint64 cashTotal = -1;
  QStringList receipts{"junk"}, cards{"junk"}, terminals{"junk"};
};

// Runs on both backends: the card companies come from the database.
class PaymentDialogTest : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    tdb_ = std::make_unique<TestDatabase>(GetParam(), true);
    ZELU_REQUIRE_DB(*tdb_);
    folder = tdb_->folder() + QLatin1Char('/');
    previousAppPath_ = AppPath;
    AppPath = folder;
    previousCwd_ = QDir::currentPath();
    QDir::setCurrent(folder);
    QString source = tdb_->dataSource();
    QString user = QStringLiteral("ZELU");
    if (GetParam() == TestBackend::Postgres) {
      // The data module's own connection must see the test's schema.
      db::SqlQuery q(tdb_->db());
      q.run(QStringLiteral("SELECT current_schema()"));
      q.next();
      source += QStringLiteral(" options=-csearch_path=%1,public").arg(q.str(0));
      user = qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres"));
    }
    dm_ = std::make_unique<TfrmZZD000>(QStringList{source, user, QStringLiteral("DEMO01"), QStringLiteral("홍길동")});
    if (GetParam() == TestBackend::Postgres && !dm_->dbsDB.isConnected()) {
      messages.clear();
      dm_->dbsDB.open();  // as the data-module fixture does until ConnectDB opens it itself
    }
    ASSERT_TRUE(dm_->dbsDB.isConnected());
    AppClock::set(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9, 123)));
    unitCalls.clear();
    payment::PaymentApprovalCard = &recordCard;
    payment::PaymentApprovalCash = &recordCash;
  }
  void TearDown() override {
    if (!dm_) return;
    payment::PaymentApprovalCard = &::ApprovalCard;
    payment::PaymentApprovalCash = &::ApprovalCash;
    dm_.reset();
    QDir::setCurrent(previousCwd_);
    AppPath = previousAppPath_;
    AppClock::reset();
  }

  // Starts a simulator (replacing the one before) and points the card settings at it.
  void startSimulator(const QStringList& args = {}) {
    sim_.reset();
    sim_ = std::make_unique<CardSim>(QStringList{QStringLiteral("--now"), QStringLiteral("20240303140509")} + args);
    ASSERT_TRUE(sim_->ready()) << sim_->error().toStdString();
    IniFile ini(folder + QStringLiteral("ZELU_K.ini"));
    ini.writeString("CARD", "READER_PORT", QString::number(sim_->kscatPort));
    ini.writeString("CARD", "READER_PROGRAM", QString());
  }
  CardSim& sim() { return *sim_; }

  // Opens the dialog for the amount; act works in it; a dialog act left open is closed
  // without its questions.
  Paid pay(qint64 amount, const std::function<void(TfrmZZH051&)>& act, const QString& upjang = QStringLiteral("5057"),
           const QString& posNo = QStringLiteral("01"), const QString& terminalId = QStringLiteral("DPT0QM4720")) {
    Paid p;
    ModalDriver driver([&](QWidget* w) {
      auto* dialog = qobject_cast<TfrmZZH051*>(w);
      ASSERT_NE(dialog, nullptr);
      new QAbstractItemModelTester(find<grid::Grid>(*dialog, "rgrGrid")->gridModel(),
                                   QAbstractItemModelTester::FailureReportingMode::Fatal, dialog);
      act(*dialog);
      if (dialog->isVisible()) dialog->QDialog::reject();
    });
    p.result = ShowPaymentDialog(true, upjang, posNo, amount, 42, terminalId, 0, p.cashTotal, p.receipts, p.cards,
                                 p.terminals);
    shown = driver.ran();
    return p;
  }

  // What the cashier does.
  template <class T = QWidget>
  static T* find(TfrmZZH051& d, const char* name) {
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void type(TfrmZZH051& d, const char* field, const QString& text) {
    auto* edit = find<QLineEdit>(d, field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Text arriving in one piece, as the card reader delivers a track.
  static void deliver(TfrmZZH051& d, const char* field, const QString& text) {
    auto* edit = find<QLineEdit>(d, field);
    edit->setFocus();
    edit->setText(text);
  }
  static void press(TfrmZZH051& d, Qt::Key key) { QTest::keyClick(keyboardOf(&d), key); }
  static void page(TfrmZZH051& d, int index) {
    QTabBar* bar = find<QTabWidget>(d, "pgcPay")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  static QString status(TfrmZZH051& d) { return find<QLabel>(d, "lblStatus")->text(); }
  static QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

  // A card typed by number and expiry on the card page, approved with F2.
  static void payByCard(TfrmZZH051& d, qint64 amount, const QString& cardNo = QStringLiteral("9410121234561234")) {
    page(d, 1);
    type(d, "edtPayCardAmt", QString::number(amount));
    deliver(d, "edtPayCardNo", cardNo);
    type(d, "edtPayCardValidThru", QStringLiteral("2512"));
    press(d, Qt::Key_F2);
  }
  // Cash on the cash page, with an identification number when one is given.
  static void payCash(TfrmZZH051& d, qint64 amount, const QString& idNo = {}) {
    page(d, 0);
    type(d, "edtPayCashAmt", QString::number(amount));
    if (!idNo.isEmpty()) {
      type(d, "edtPayCashNo", idNo);
      press(d, Qt::Key_Return);
    }
    press(d, Qt::Key_F2);
  }

  QString folder;
  bool shown = false;
  MessageRecorder messages;

 private:
  std::unique_ptr<TestDatabase> tdb_;
  std::unique_ptr<TfrmZZD000> dm_;
  std::unique_ptr<CardSim> sim_;
  QString previousAppPath_, previousCwd_;
};

}  // namespace zelu::test
