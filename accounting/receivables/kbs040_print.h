#pragma once
#include "shell/zzp010.h"

// The letter's date line: year + "년   " + month + "월   " + day + "일", a leading zero of the
// month or the day printed as a blank ("2027년    1월    3일").
QString LetterDateText(const QString& yyyymmdd);

// The billing letter 고객 미수금 청구 (portrait, no condition line): the addressee, address and
// period above the lines; one line per occurrence date and place of the period with its
// charge, the member's payments since the date before on the date's first line, and the unpaid
// balance after the line (every charge up to it less every payment up to its date; on the last
// date up to the period's end, what the member owed then); the bank account, the date and the
// sign-off below.
// What the member owed at the period's end, as the letter's last line says it (every charge
// up to the period's end less every payment up to it); 0 when the period has no charge line.
qint64 LetterOwed(zelu::db::DbConnection& db, const QString& saleDateFrom, const QString& saleDateTo,
                  const QString& memberNo);

class TfrmKBP040 : public TfrmZZP010 {
  Q_OBJECT
 public:
  TfrmKBP040();

  zelu::report::Element* QRLabel6;   // addressee
  zelu::report::Element* QRLabel4;   // postal code and first address line
  zelu::report::Element* QRLabel5;   // second address line
  zelu::report::Element* QRLabel22;  // period
  zelu::report::Element* QRLabel8;   // bank
  zelu::report::Element* QRLabel10;  // account number
  zelu::report::Element* QRLabel12;  // holder
  zelu::report::Element* QRLabel13;  // date line

  // Opens the lines of the conditions (named as the screen's query parameters).
  void Open(const QString& saleDateFrom, const QString& saleDateTo, const QString& memberNo);
};
