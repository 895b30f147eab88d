#pragma once

// The office's payments to the deposit-refund outlet are IA020MS lines of business place
// "9005", POS "82", pay code "110" (cash) or "112" (an advance). They move the office's cash
// into the outlet's refund float: neither a sale nor takings, so the daily closing leaves them
// out of the day's takings (입금계 and the closed collections) and the day stays balanced.
// A condition on the unqualified columns of IA020MS.
inline constexpr char kOutletPaymentLine[] = "(UPJANG_CODE = '9005' AND POS_NO = '82' AND PAY_CODE IN ('110', '112'))";
