#pragma once
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace zelu::db {
class DbConnection;
}

// Numbering and inserting rows of the earlier ledger, shared by the procedures that write
// deposits (KG010MS) and receptions (KG020MS). Both need the save's open transaction and
// throw zelu::db::DbError when a statement fails.

// The season's largest deposit number plus one (1 for the first), under the numbering lock
// of KG010MS.
qint64 NextDepositNo(zelu::db::DbConnection& db, const QString& seasonYear);

// Numbers and inserts one reception under the numbering lock of KG020MS: the season's next
// reception number (five digits) and the next ticket number of series "60" (with MEMBER_NO)
// or "61" (without), the season's two-digit year and a six-digit serial. `values` holds the
// row's clear fields by column name (SEASON_YEAR, SEQ_NO, ACCEPT_DATE, MEMBER_NO,
// APPLICANT_NAME, SEX, ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN,
// ACCEPT_GUBUN, ISSUE_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, REMARKS; APPLICANT_NAME_ENG and
// AFRESERVENO when known) and EMP_NO, IP, NOW; identification, telephone and e-mail are
// stored through FN_ZA010MS_03, the addresses through FN_ZA010MS_10. Returns the reception
// number and the ticket number.
QPair<QString, QString> InsertEarlierReception(zelu::db::DbConnection& db, QVariantMap values);
