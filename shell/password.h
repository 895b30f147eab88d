#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The launcher's updater keeps the database password scrambled in VMUpdate.ini
// ([PROGRAM] PASS, 64 hexadecimal digits). These constants must equal the updater's; a site
// can override them in ZELU_K.ini, section [PASSWORD] (KEY, MULTIPLIER, ADDEND as numbers,
// TABLE as 64 hexadecimal digits).
struct ScrambleConstants {
  uint16_t key = 0x5A17;
  uint16_t multiplier = 0x6C2D;
  uint16_t addend = 0x3B91;
  std::array<uint8_t, 32> table = {0x3D, 0x91, 0x07, 0xC4, 0x5E, 0xA2, 0x18, 0x6B, 0xF0, 0x29, 0x84,
                                   0x4F, 0xD3, 0x12, 0x77, 0xB8, 0x0C, 0x65, 0xE9, 0x33, 0x9A, 0x41,
                                   0xCE, 0x58, 0x26, 0xBD, 0x70, 0x0F, 0x8C, 0xE3, 0x54, 0xA9};

  // The built-in values with the overrides of the given ini file applied.
  static ScrambleConstants fromIni(const QString& iniPath);
};

// Turns a stored PASS text into the password. Key is the 16-bit stage-2 key.
QString UnscramblePassword(const QString& hex, uint16_t key, const ScrambleConstants& c = {});
// The inverse, for the tool that writes PASS: nothing when the password does not fit (more
// than 16 characters, or a character beyond Latin-1).
std::optional<QString> ScramblePassword(const QString& password, const ScrambleConstants& c = {});
// A stored PASS must be 64 hexadecimal digits.
bool IsValidStoredPassword(const QString& hex);
