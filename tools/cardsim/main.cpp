// zelu-cardsim: a card-network simulator for the card unit's tests and the demo.
//   zelu-cardsim [--nice-port N] [--ksnet-port N] [--kscat-port N] [--relay-port N]
//                [--answer approve|refuse|short|silent|reversal-only] [--silent-tries N]
//                [--refuse-from N] [--refuse-code CODE] [--refuse-message1 TEXT] [--refuse-message2 TEXT]
//                [--relay accept|refuse|hold] [--record DIR] [--now yyyyMMddhhmmss]
//                [--reply TEXT] [--delay SECONDS]
// A port of 0 takes any free loopback port; the relay takes ten ports from its base. When
// listening it prints "READY nice=... ksnet=... kscat=... relay=..." on standard output.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "tools/cardsim/simulator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption nicePort("nice-port", "NICE server port.", "port", "0");
  const QCommandLineOption ksnetPort("ksnet-port", "KSNET server port.", "port", "0");
  const QCommandLineOption readerPort("kscat-port", "Card-reader service port.", "port", "0");
  const QCommandLineOption relayPort("relay-port", "First of the relay's ten ports.", "port", "0");
  const QCommandLineOption answer("answer", "approve, refuse, short, silent or reversal-only.", "mode", "approve");
  const QCommandLineOption silentTries("silent-tries", "Module requests left unanswered first.", "n", "0");
  const QCommandLineOption refuseFrom("refuse-from", "Requests from the Nth on are refused.", "n", "0");
  const QCommandLineOption refuseCode("refuse-code", "Refusal code.", "code");
  const QCommandLineOption refuse1("refuse-message1", "Refusal message, first part.", "text");
  const QCommandLineOption refuse2("refuse-message2", "Refusal message, second part.", "text");
  const QCommandLineOption relay("relay", "accept, refuse or hold.", "mode", "accept");
  const QCommandLineOption record("record", "Folder that receives every request.", "dir");
  const QCommandLineOption now("now", "Approval time, yyyyMMddhhmmss.", "time");
  const QCommandLineOption reply("reply", "Answer every request with exactly this text (Latin-1).", "text");
  const QCommandLineOption delay("delay", "Seconds to wait before each answer.", "seconds", "0");
  parser.addOptions({nicePort, ksnetPort, readerPort, relayPort, answer, silentTries, refuseFrom, refuseCode, refuse1, refuse2,
                     relay, record, now, reply, delay});
  parser.process(app);

  cardsim::Options o;
  o.nicePort = parser.value(nicePort).toInt();
  o.ksnetPort = parser.value(ksnetPort).toInt();
  o.readerPort = parser.value(readerPort).toInt();
  o.relayPort = parser.value(relayPort).toInt();
  o.answer = parser.value(answer);
  o.silentTries = parser.value(silentTries).toInt();
  o.refuseFrom = parser.value(refuseFrom).toInt();
  if (parser.isSet(refuseCode)) o.refuseCode = parser.value(refuseCode);
  if (parser.isSet(refuse1)) o.refuseMessage1 = parser.value(refuse1);
  if (parser.isSet(refuse2)) o.refuseMessage2 = parser.value(refuse2);
  o.relay = parser.value(relay);
  o.recordDir = parser.value(record);
  if (parser.isSet(reply)) o.reply = parser.value(reply).toLatin1();
  o.delaySeconds = parser.value(delay).toInt();
  if (parser.isSet(now)) o.now = QDateTime::fromString(parser.value(now), QStringLiteral("yyyyMMddhhmmss"));

  cardsim::Simulator simulator(o);
  QString error;
  if (!simulator.listen(&error)) {
    std::fprintf(stderr, "zelu-cardsim: %s\n", qPrintable(error));
    return 1;
  }
  std::printf("%s\n", qPrintable(simulator.readyLine()));
  std::fflush(stdout);
  return app.exec();
}
