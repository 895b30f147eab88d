#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The day's BC card deposit file that the KICC conversion program leaves on the workstation:
// text lines in code page 949, named "BC" + "yymmdd" + ".xls" (text despite the extension).
// A line starting with "60" is a deposit line; every other line (header, trailer) is skipped.
// Fields stand at fixed byte positions (counted from 1; the unread middle may hold Korean
// text, two bytes a letter):
//   7-12 date "yymmdd"   19-34 card number   35-36 instalment months
//   37-46 amount         136-143 approval number
// A short line gives each field the bytes it has. Lines end in LF, CR LF or a lone CR.
// A deposit line that cannot be read right carries the reason in `problem` and is never saved:
// a control byte, text that is not code page 949 (a file saved as UTF-8 misplaces every field
// after a Korean letter), a line cut before the end of the amount or of the approval number, or
// a field that does not fit its column (BcDepositProblem).
struct BcDepositLine {
  int lineNo = 0;      // line of the file, from 1
  QString problem;     // empty when the line reads whole
  QString saleDate;    // "20" + the six-digit date; also the approval day
  QString cardNo;
  QString agreeNo;
  QString saleAmt;     // digits as the file has them, blanks trimmed
  QString halbuMonth;
  QString agreeDate;
};

QList<BcDepositLine> ParseBcDepositFile(const QByteArray& bytes);

// Why a deposit line's fields cannot be stored, empty when they can: the date not a calendar
// day, the card number not 16 digits, the amount missing, not digits or zero, the instalment
// months not digits, the approval number not 8 digits. The card number is never repeated.
QString BcDepositProblem(const BcDepositLine& line);

// "BC" + characters 3 to 8 of today ("YYYYMMDD") + ".xls".
QString BcDepositFileName(const QString& todayText);
