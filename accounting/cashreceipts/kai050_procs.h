#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <utility>

#include "platform/db/connection.h"

// One hand-entered cash receipt of KA046MS as the entry screen saves it.
struct CashReceiptEntry {
  QString saleDate, upjangCode, posNo, billNo;  // dates "YYYYMMDD"
  QString agreeYn, individualYn;                // "Y" / "N"
  QString cardNo, trackTwo, agreeNo, agreeDate, message;
  qint64 agreeAmt = 0;
};

// The stored row a loaded entry was read with; an empty date means a new entry. `read` holds
// the values the list read of the columns a save writes (the card number in its stored form);
// a save or delete with them writes only while the row still holds them.
struct CashReceiptKey {
  CashReceiptKey(QString date = {}, int seq = 0, QVariantMap readValues = {})
      : saleDate(std::move(date)), paySeq(seq), read(std::move(readValues)) {}
  QString saleDate;
  int paySeq = 0;
  QVariantMap read;
};

// The columns of KA046MS a save writes besides its key, as the list reads them.
QStringList CashReceiptWrittenColumns();

// Writes the entry in one transaction (begun unless one is open) and returns its PAY_SEQ. A new
// entry, or one moved to another sales date, takes that date's highest PAY_SEQ + 1, read under
// the numbering lock so two workstations never share it; an entry that keeps its date keeps
// its number. POS and bill are padded with "0" to two and four characters; the card number is
// stored protected (a single blank when empty). What its contract (beside it) refuses is
// refused (zelu::db::ProcRefusal) before anything is written: a date that is no calendar day,
// an empty required field, a text longer than its field, a negative amount; so are a place not
// in use and (kChangedSinceRead) a loaded entry gone or changed since it was read. The row
// carries the session's login (zelu::db::StampedLogin); `empNo` and `ip` only without one.
// Throws zelu::db::DbError.
int SaveCashReceipt(zelu::db::DbConnection& db, const CashReceiptEntry& entry, const CashReceiptKey& shown,
                    const QString& empNo, const QString& ip);
// Deletes the stored row of the key; refused (kChangedSinceRead) when it is gone or, with read
// values, changed since. Throws zelu::db::DbError.
void DeleteCashReceipt(zelu::db::DbConnection& db, const CashReceiptKey& key);

// Registers SaveCashReceipt with its contract (zelu::db::WriterRegistry).
void RegisterCashReceiptWriters();
