#pragma once
// What the money-taking screen tests of this folder share: the card-network simulator and a
// receipt printer on a pseudo-terminal, wired through the program folder's ZELU_K.ini.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "seasonticket/posting/unsettledpayments.h"
#include "shell/receipt.h"
#include "shell/zzc000.h"
#include "tests/payment/cardsim.h"
#include "tests/support/pty.h"

namespace zelu::test {

class CardRig {
 public:
  // In SetUp, after the data module: the printer on port 3, the simulator, no unsettled record.
  void start() {
    ASSERT_TRUE(pty.ok());
    previousCwd_ = QDir::currentPath();
    QDir::setCurrent(AppPath);  // the card unit writes its files in the current folder
    QFile::remove(seasonpos::UnsettledPaymentsPath());
    ini("CONFIG", "PRINTER_PORT", "3");
    ini("SERIAL", "COM3", pty.slavePath());
    ini("CARD", "READER_PROGRAM", "");
    startSim();
  }
  // A fresh simulator (answering as the arguments say) as the card reader.
  void startSim(const QStringList& extra = {}) {
    sim.reset();
    sim = std::make_unique<CardSim>(QStringList{"--now", "20261214100000"} + extra);
    ASSERT_TRUE(sim->ready()) << sim->error().toStdString();
    ini("CARD", "READER_PORT", QString::number(sim->kscatPort));
  }
  void stop() {
    CloseReceiptPrinter();
    if (!previousCwd_.isEmpty()) QDir::setCurrent(previousCwd_);
  }
  static void ini(const char* section, const char* key, const QString& value) {
    IniFile(AppPath + "ZELU_K.ini").writeString(section, key, value);
  }
  // What the printer received since the last look.
  QString printed() {
    const QByteArray all = pty.drain();
    const QByteArray fresh = all.mid(seen_);
    seen_ = all.size();
    return cp949::decode(fresh);
  }

  PseudoTerminal pty;
  std::unique_ptr<CardSim> sim;

 private:
  QString previousCwd_;
  qsizetype seen_ = 0;
};

}  // namespace zelu::test
