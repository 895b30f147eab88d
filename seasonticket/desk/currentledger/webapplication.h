#pragma once
#include <QString>

// Web season-ticket applications (KG015MS, written by the resort's web site) as the desk reads
// them: the codes computed from the web form's texts, the same in the list and in the
// procedure that turns applications into receptions.
namespace webreception {

// SQL expressions over an application row aliased A (each yields text, empty as NULL):
QString MemberClassCodeSql();  // FISMEMBER -> "10", "20", "60"
QString MemberKindCodeSql();   // FMEM_GU -> TMemberKind; "무료소인" "41" with a member number "00…", else "91"
QString TicketKindCodeSql();   // SEASON_KIND -> TTicketKind; anything unknown "99"
QString SexCodeSql();          // first digit of JUMIN2: 1, 3 -> "1"; 2, 4 -> "2"
QString AcceptMethodCodeSql(); // RECEIPT_KIND: "현장" "11", "택배" "01", else "00"
QString AgeGroupCodeSql(const QString& row = QStringLiteral("A"));  // DAESO_KIND: "대인" "1", "소인" "2", else "0"

// The earlier ledger's codes of an application, as KGS078's list shows them and PR_KGI010_90
// stores them, over the row aliased `row` (empty: the table's own columns):
QString EarlierAcceptMethodCodeSql(const QString& row);  // RECEIPT_KIND: "현장" "03", "택배" "33", else "00"
QString EarlierIssueKindCodeSql(const QString& row);     // FMEM_GU: "일반" "2", else "1"
QString EarlierTicketKindCodeSql(const QString& row);    // SEASON_KIND: "통합" "1" … "3대가족" "12", else "99"
QString EarlierIdentificationSql(const QString& row);    // FJUMINNO in clear, digits only
QString EarlierSexCodeSql(const QString& row);           // its seventh digit: 1, 3 -> "1"; 2, 4 -> "2"
// The same sex code of an identification in clear (hyphen or not): empty when it names none.
QString SexOfIdentification(const QString& clear);

// True when the application has been received: a reception row of any season and any state
// carries its number. The row a receipt writes keeps the number whatever happens to the
// reception later (a change or transfer turns it "C" beside a reversal "T" that copies it and
// a new row without it; a cancellation turns it "C" beside its reversing row), and no reception
// row is ever deleted, so a changed, transferred or cancelled reception still counts. Backed
// by the index KG220MS_AFRESERVENO. An application the earlier ledger took in (a KG010MS
// deposit carries its number, PR_KGI010_90) counts as received too: one payment, one ledger.
QString ReceivedSql();

// Why an application of payment method `method` (FCASH) cannot be taken in as an earlier-ledger
// deposit: only "Bank" and "Card" applications are; empty when it can.
QString WebDepositMethodRefusal(const QString& method);

// The ticket kind the web form could not name.
inline const QString kUnknownTicketKind = QStringLiteral("99");

// The payment filter "입금 방법" of the screen: the method and the payment state it selects
// (an empty method: any).
struct PaymentFilter {
  QString method;
  QString state;
};
PaymentFilter PaymentFilterFor(const QString& choice);

// KG210MS pay code of a web payment method: "Bank" "110", "NoBank" "115", "Card" "120";
// empty for any other method.
QString PayCodeOf(const QString& method);

}  // namespace webreception
