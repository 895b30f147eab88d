#pragma once
#include <QString>

#include "shell/outletpayment.h"
#include "platform/db/storedproc.h"

// The field a refused payment day is named by (PostingDayRefusal): the procedure checks inside
// its transaction; the screen asks earlier to say it sooner.
inline const QString kOutletPaymentDayLabel = QStringLiteral("지급일자");

// PR_KEI130_01: a payment of the office to the deposit-refund outlet.
//
//   Inputs (text): ACASH_CODE ("110" cash, "112" an advance), ASALE_DATE (YYYYMMDD),
//   ASALE_AMT (whole won, positive as typed), AREMARKS, AU_EMP_NO, AU_IP. No output.
//
//   Writes one IA020MS line on business place "9005", POS "82": BILL_NO the largest of that
//   date, place and POS plus one (four digits), PAY_SEQ 1, SALE_YN "Y", PAY_CODE ACASH_CODE,
//   REMARKS, the audit columns, and SALE_AMT = -ASALE_AMT: money paid out is negative, so the
//   outlet's unpaid deposits (sold deposits plus payments) fall as it is paid.
//   The number is taken under the numbering lock inside the caller's transaction, so two
//   workstations saving at once get different bills. A date refused by
//   PostingDayRefusal, a pay code other than the two, or an amount of 0 or below, is refused (ProcRefusal), an
//   amount that is no whole number fails with a DbError, before anything is written.
void PR_KEI130_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
