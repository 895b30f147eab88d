#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/storedproc.h"

// The supervisors who may change a reception's identification number: [CONFIG]
// ID_CHANGE_EMP_NO of ZELU_K.ini, employee numbers separated by commas; without the key the
// desk's three supervisors.
QStringList IdChangeSupervisors();
bool IsIdChangeSupervisor(const QString& empNo);

// The employee logged in on this program, whose authority an identification change needs: the
// session's login (the shell's LoginEmpNo), never the employee number a caller sends.
QString IdChangeSessionEmpNo();

// Why `idNo` cannot be a reception's identification number (the birth date and the sex digit,
// seven digits), "" when it can: the procedure's contract and the screen's early refusal.
QString IdChangeNumberRefusal(const QString& idNo);

// PR_KGI160_01: replaces the identification number of a reception.
//   inputs  ASEASON_YEAR, AACCEPT_NO, AID_NO (the new identification: seven digits), AU_EMP_NO,
//           AU_IP
//   output  AERROR_MSG: the refusal, when the session's login (IdChangeSessionEmpNo) is no
//           supervisor, whatever AU_EMP_NO says, or AID_NO is empty
//   writes  every KG220MS row of that season and reception number (the current row and the
//           replaced or cancelled rows alike hold the same person): ID_NO through
//           FN_ZA010MS_03, U_EMP_NO (the session's login), U_DATE (the program's clock), U_IP;
//           and the BA040MS buyer row of each of their tickets: ID_NO as the registration
//           writes it (the birth date and what follows the sex digit), U_EMP_NO, U_SYS_DATE, U_IP
//   A season and reception number with no KG220MS row is refused (kChangedSinceRead).
// Runs inside the caller's transaction; the caller commits.
void PR_KGI160_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void RegisterKGI160Procedures();
