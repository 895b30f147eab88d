/*
 * Fills the card settings from the ini file over their built-in defaults, and offers three
 * shortcuts that read them afresh from the program folder.
 */
#include "payment/cardsettings.h"

#include "platform/core/inifile.h"
#include "shell/zzc000.h"

namespace zelu::payment {

CardSettings CardSettings::read(const QString& programFolder) {
  CardSettings s;
  const IniFile ini(programFolder + QStringLiteral("ZELU_K.ini"));
  const QString sec = QStringLiteral("CARD");
  // The field's present value is passed as the fallback, so a missing key keeps the default from
  // the struct.
  auto text = [&](const char* key, QString& value) { value = ini.readString(sec, QString::fromLatin1(key), value); };
  auto number = [&](const char* key, int& value) { value = ini.readInteger(sec, QString::fromLatin1(key), value); };
  text("BIZ_REG_NO", s.bizRegNo);
  text("DESK_TERMINAL_ID", s.deskTerminalId);
  text("CANCEL_TERMINAL_ID", s.cancelTerminalId);
  text("NICE_HOST", s.niceHost);
  number("NICE_PORT", s.nicePort);
  text("KSNET_HOST", s.ksnetHost);
  number("KSNET_PORT", s.ksnetPort);
  text("RELAY_HOST", s.relayHost);
  number("RELAY_PORT", s.relayPort);
  number("RELAY_READ_TIMEOUT", s.relayReadTimeoutSeconds);
  text("READER_HOST", s.readerHost);
  number("READER_PORT", s.readerPort);
  text("READER_PROGRAM", s.readerProgram);
  text("COMPANION_SOCKET", s.companionSocket);
  // Zero or a negative number would leave no time for a relay reply, so the default of 35 seconds
  // returns.
  if (s.relayReadTimeoutSeconds <= 0) s.relayReadTimeoutSeconds = CardSettings().relayReadTimeoutSeconds;
  return s;
}

// Nothing is cached here, so each call reads all settings again.
QString DeskTerminalId() { return CardSettings::read(AppPath).deskTerminalId; }
QString CancelTerminalId() { return CardSettings::read(AppPath).cancelTerminalId; }
QString DefaultBizRegNo() { return CardSettings::read(AppPath).bizRegNo; }

}  // namespace zelu::payment
