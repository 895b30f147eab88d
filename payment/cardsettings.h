#pragma once
#include <QString>

namespace zelu::payment {

// Where the card unit finds the networks, read from section [CARD] of the program's ini file
// (ZELU_K.ini in the program folder). Every key is optional:
//   BIZ_REG_NO          merchant business registration number sent on card requests
//   DESK_TERMINAL_ID    card-reader terminal id of the season-ticket desk
//   CANCEL_TERMINAL_ID  terminal id the change screens' deposit cancel is sent with
//   NICE_HOST, NICE_PORT      NICE server (kind 1)
//   KSNET_HOST, KSNET_PORT    KSNET server (kind 2, internet module)
//   RELAY_HOST, RELAY_PORT    leased-line relay used when the caller gives none; KSNET uses
//                             the ten ports from RELAY_PORT up
//   RELAY_READ_TIMEOUT  seconds a relay reply may take before the request is reported as
//                       unknown ("eTMO")
//   READER_HOST, READER_PORT  card-reader service (kind 3)
//   READER_PROGRAM      program started when the reader service does not answer (a name in
//                       the program folder or a full path); empty = never start one
//   COMPANION_SOCKET    local socket name of the companion program that takes CardDemon.dat
struct CardSettings {
  QString bizRegNo = QStringLiteral("3129407725");
  QString deskTerminalId = QStringLiteral("DPT0QM4720");
  QString cancelTerminalId = QStringLiteral("7305912");
  QString niceHost = QStringLiteral("127.0.0.1");
  int nicePort = 7709;
  QString ksnetHost = QStringLiteral("127.0.0.1");
  int ksnetPort = 9563;
  QString relayHost = QStringLiteral("127.0.0.1");
  int relayPort = 3601;
  int relayReadTimeoutSeconds = 35;
  QString readerHost = QStringLiteral("127.0.0.1");
  int readerPort = 27016;
  QString readerProgram = QStringLiteral("KSCAT.exe");
  QString companionSocket = QStringLiteral("TfrmCardDemon");

  // programFolder ends in "/".
  static CardSettings read(const QString& programFolder);
};

// The desk's card-reader terminal id and the default business number, from the ini file
// in AppPath; the screens pass them to the payment dialog and the card unit.
QString DeskTerminalId();
QString CancelTerminalId();
QString DefaultBizRegNo();

}  // namespace zelu::payment
