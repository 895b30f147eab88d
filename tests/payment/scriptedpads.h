/*
 * Lets the signature dialogs run without a device. A test fills a Script with return values and
 * hands it over with a shared string list; the dialog then owns the pad, and the commands it gives
 * are appended to the list, which outlives both. ScriptedNicePad is polled: the dialog asks
 * ArrvData until the state is final and then reads the data. ScriptedKsnetPad reports by signals
 * instead, so a test has to call signs or entersNumber while the dialog is up.
 */
#pragma once
// Signature pads that answer from a script and log every call, for the signature dialogs.
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <memory>

#include "payment/ksnetsignpad.h"
#include "payment/nicesignpad.h"

namespace zelu::test {

class ScriptedNicePad : public payment::NiceSignPad {
 public:
  // The defaults describe a pad that opens, accepts the start and reports a signature at the first
  // poll.
  struct Script {
    int openResult = 1;
    int startResult = 1;
    // Must hold at least one state, because ArrvData reads the front without a check.
    std::deque<int> states{1};  // ArrvData answers in turn; the last one repeats
    QString data = QStringLiteral("0012ABCDEFGHIJKL");
    bool writesBitmap = true;  // SignDataBmp1/2.bmp appear in the folder with the data
  };
  // The folder must end with a slash, since file names are appended to it directly.
  ScriptedNicePad(Script script, QString folder, std::shared_ptr<QStringList> log)
      : script_(std::move(script)), folder_(std::move(folder)), log_(std::move(log)) {}

  QWidget* createView(QWidget* parent) override { return new QWidget(parent); }
  int Open(int port, int baud) override {
    log_->append(QStringLiteral("Open %1 %2").arg(port).arg(baud));
    return script_.openResult;
  }
  void Close() override { log_->append(QStringLiteral("Close")); }
  int StartInput(QChar command, const QString& text) override {
    log_->append(QStringLiteral("StartInput %1 [%2]").arg(command).arg(text));
    return script_.startResult;
  }
  void Confirm() override { log_->append(QStringLiteral("Confirm")); }
  void StopInput() override { log_->append(QStringLiteral("StopInput")); }
  void ClearSignature() override { log_->append(QStringLiteral("ClearSignature")); }
  QString ReadData(int index) override {
    log_->append(QStringLiteral("ReadData %1").arg(index));
    return script_.data;
  }
  // With {2, 2, 1} the polls give 2, 2, 1 and then 1 for good; a lone {2} keeps the dialog waiting
  // forever. Polls leave no line in the log.
  int ArrvData() override {
    const int state = script_.states.front();
    if (script_.states.size() > 1) script_.states.pop_front();
    if (state == 1 && script_.writesBitmap) {
      for (const char* name : {"SignDataBmp1.bmp", "SignDataBmp2.bmp"}) {
        QFile f(folder_ + QLatin1String(name));
        // Each file contains its own name, so a test can tell which of the two bitmaps was kept.
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray("BM ") + name);
      }
    }
    return state;
  }

 private:
  Script script_;
  QString folder_;
  std::shared_ptr<QStringList> log_;
};

class ScriptedKsnetPad : public payment::KsnetSignPad {
 public:
  struct Script {
    int isOpen = 1;
    // As with the states above, this must not be empty: {0, -9} accepts the first start and
    // refuses each later one.
    std::deque<short> startResults{0};  // StartSignature answers in turn; the last one repeats
  };
  ScriptedKsnetPad(Script script, std::shared_ptr<QStringList> log) : script_(std::move(script)), log_(std::move(log)) {}

  QWidget* createView(QWidget* parent) override { return new QWidget(parent); }
  void Open(int port, int baud) override { log_->append(QStringLiteral("Open %1 %2").arg(port).arg(baud)); }
  int IsOpen() override { return script_.isOpen; }
  void EndInput() override { log_->append(QStringLiteral("EndInput")); }
  short StartSignature(const QString& l1, const QString& l2, const QString& l3, const QString& l4) override {
    log_->append(QStringLiteral("StartSignature [%1|%2|%3|%4]").arg(l1, l2, l3, l4));
    const short r = script_.startResults.front();
    if (script_.startResults.size() > 1) script_.startResults.pop_front();
    return r;
  }
  void SetMode(int mode) override { log_->append(QStringLiteral("SetMode %1").arg(mode)); }
  void SetOption(int option) override { log_->append(QStringLiteral("SetOption %1").arg(option)); }
  void Confirm() override { log_->append(QStringLiteral("Confirm")); }
  void StopInput() override { log_->append(QStringLiteral("StopInput")); }
  // The data is logged without the path, and the file holds BM followed by the data, so a test can
  // match the saved file to the signature.
  void SaveSignature(const QString& data, const QString& path) override {
    log_->append(QStringLiteral("SaveSignature ") + data);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("BM" + data.toLatin1());
  }
  void Close() override { log_->append(QStringLiteral("Close")); }

  // What the customer does on the pad.
  void signs(const QString& data) { emit RecvSignData(data); }
  void entersNumber(const QString& data) { emit RecvPinData(data); }

 private:
  Script script_;
  std::shared_ptr<QStringList> log_;
};

}  // namespace zelu::test
