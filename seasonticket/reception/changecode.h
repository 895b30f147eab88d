#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/proccontract.h"

// Changes of a registered season-ticket reception by change code (TModifyCode, common-code
// list K0071). The writes run inside the caller's transaction; the caller commits, or rolls
// back on anything but Done.
namespace changecode {

// TModifyCode values.
inline const QString kReceptionData = QStringLiteral("10");      // holder and reception data
inline const QString kReceptionDate = QStringLiteral("15");      // reception date and notes
inline const QString kHandOut = QStringLiteral("20");            // hand-out date and flag
inline const QString kCancelOnSite = QStringLiteral("30");       // cancel an on-site reception
inline const QString kCancelInternet = QStringLiteral("50");     // cancel an internet reception
inline const QString kCancelTenPercent = QStringLiteral("60");   // cancel with a 10 % fee
inline const QString kCancelFlatFee = QStringLiteral("70");      // cancel with 40000 per payment row
inline const QString kCardInvalidated = QStringLiteral("75");    // RF card out of use
inline const QString kSuspension = QStringLiteral("80");
inline const QString kResumption = QStringLiteral("85");
inline const QString kIssueAgain = QStringLiteral("90");         // card may be issued again

// The hand-out flag a hand-out stores (code 20, the hand-out screen): fixed, its box hidden.
inline const QString kHandedOut = QStringLiteral("Y");

// Flat fee of code 70 on each reversing payment row.
inline constexpr qint64 kFlatCancelFee = 40000;
// Reception phase of the tickets linked to a main (premium) ticket.
inline const QString kMainTicketPhase = QStringLiteral("70");

// The reception as the screen read it for editing: the stored values of its row's columns and
// of the payment line shown with it, as the search returned them (personal columns protected),
// and the stored photo as the row's display read it. Empty until the row's display completed:
// a change of a reception not shown whole is refused, and every change writes only where the
// row still holds what was read in the columns it writes.
struct ShownReception {
  QVariantMap master;  // KG220MS (KG320MS) column -> value as read; PICTURE: the photo's bytes
  QVariantMap line;    // KG210MS (KG310MS): PAY_CODE, PAY_SEQ and the columns code 10 writes
  bool isEmpty() const { return master.isEmpty(); }
  // After a save: the values it stored are now the ones read.
  void remember(const ShownReception& written);
};

// What a shown reception keeps of a read row, from its stored values by column name (a grid
// row's or a test's read) and the photo its display read (null: none).
using StoredCells = std::function<std::optional<QVariant>(const QString& column)>;
ShownReception ShownFrom(const StoredCells& stored, const QVariant& photo);

// The values the modification screens hand over: keys, the grid row's states and the entry
// fields as they stand when the button is pressed.
struct ChangeInput {
  QString seasonYear;      // medYear
  QString acceptNo;        // edt_AcceptNo
  QString rowUseYn;        // grid "접수사용여부": state of the reception row
  QString rowSaleYn;       // grid "입금사용여부": state of the payment rows
  QString seasonTicketNo;  // edt_Season_No: MEMBER_NO of the card and buyer rows
  QString rfNumber;        // wlbRF_Number
  QString changeName;      // wlbSelectName: the code's name, stored as the card's reason
  QString chasu;           // edtChasu: reception phase

  QString groupNo, acceptDate, memberNo, applicantName, idNo, telNo, email, zipCode;
  QString address1;  // wlbAddress1: the zip lookup's address
  QString address2;  // edtAddress2: the detail (or, as loaded, the whole stored address)
  QString daeso, memGubun, rateGubun, appGubun, acceptGubun, issueGubun, freeGubun;
  qint64 unitAmt = 0, saleAmt = 0;  // edt_UnitAmt, edt_SaleAmt, whole won
  QByteArray photoJpeg;             // the held photo as JPEG; empty: none
  QString yearChasu, clubName, sex, remarks, remarks1, remarks3, orgAcceptNo;
  QString areaCode, areaName, age, orgSeasonTicketNo, signNosign;
  QString storedHandOutDate, storedHandOutFlag;  // medBlood_AcceptDate1, wlbBlood_Print_Yn
  QString equipment;                             // "1" ski, "2" board, else empty
  QString familyName, companyName, companyNo, companyPerson1, companyPerson2;
  QString internetYn, internetNo;                // wlbInternet_YN, wlbInternet_Number
  ShownReception shown = {};                     // the reception as read for editing
  QString taxGubun, taxPhone, taxComGubun;       // cash-receipt kind, number, use

  // The identification and zip fields still show what the row display put there: the stored
  // value is written back (a field narrower than the stored value cannot hold it whole).
  bool idNoUntouched = false, zipCodeUntouched = false;

  // Hand-out screen only.
  QString handOutRemarks;                        // meoBloodRemarks
  bool useCorrectedHandOutDate = false;          // Checkedt_date
  QString correctedHandOutDate;                  // medBlood_EdtDate
};

// The table pair a change works on: the receptions (KG220MS, KG210MS) or the long-term staff
// tickets (KG320MS, KG310MS). A table name never comes from input.
enum class TablePair { Receptions, StaffTickets };
QString MasterTable(TablePair pair);
QString LineTable(TablePair pair);

// What a screen's change codes do, passed by the caller.
struct ChangeRules {
  TablePair tables = TablePair::Receptions;
  QStringList codes;            // the codes offered; any other is an unknown code
  QStringList dataColumns;      // code 10: the reception row's columns written (besides the stamps)
  QStringList dataLineColumns;  // code 10: the payment rows' columns written
  // Reversing reception row: columns written besides the common ones (the keys, holder, kinds,
  // amounts, photo, ticket, dates, internet, remarks and stamps).
  QStringList reversingExtras;
  qint64 flatFee = 0;           // code 70: the cancellation's fee, on its first reversing payment row
  QString flatFeePayCode;       // code 70: the reversing rows' pay code; empty: copied
  bool internetMark = true;     // code 50 adds "_1" to the reversing row's AFRESERVENO
  bool closedRowCancelDate = true;  // the row turned "C" is dated today
  QStringList cardCodes;        // cancellation codes that take the card out of use
  bool buyerAccount = true;     // the buyer account (BA040MS) ends with a cancellation, 75, 80, 85
  bool mainTicketLink = true;   // the main-ticket link step follows the change
  bool receptionDateNotice3 = true;  // code 15 writes the lesson note (NOTICE3) too
};

// The registration and modification screens' rules (every code, fee 40000 on copied pay codes).
const ChangeRules& RegistrationRules();

enum class ChangeStatus {
  Done,     // written; commit and report success
  Refused,  // nothing written; the message is a notice
  Failed,   // nothing kept; the message is an error
};

enum class LinkStep { None, Removed, Saved };

struct ChangeOutcome {
  ChangeStatus status = ChangeStatus::Done;
  QString message;
  QString handOutDate;      // code 20: the date stored (the screen shows it)
  QString previousPrintYn;  // code 90: the print flag before the reset (the screen shows it)
  LinkStep linkStep = LinkStep::None;  // what the main-ticket link step did
  ShownReception written = {};  // the values the change stored, read back: the screen now holds them as read
  bool done() const { return status == ChangeStatus::Done; }
};

// Messages of the refusals.
inline const QString kMsgNotOnSite = QStringLiteral("현장접수된 자료가 아닙니다.");
inline const QString kMsgNotInternet = QStringLiteral("인터넷 등록된 자료가 아닙니다.");
inline const QString kMsgNoCode = QStringLiteral("필수입력항목인 등록수정 항목이 등록되지 않았습니다.");
inline const QString kMsgUnknownCode = QStringLiteral("처리할 수 없는 등록수정 항목입니다.");
inline const QString kMsgNoReception = QStringLiteral("선택된 접수 자료가 없습니다. 조회 후 처리하세요.");
inline const QString kMsgRowUnchanged =
    QStringLiteral("접수 자료가 변경되지 않았습니다. 다시 조회한 후 처리하세요.");
inline const QString kMsgAlreadyCancelled = QStringLiteral("이미 취소된 접수입니다.");
inline const QString kMsgCancelledReception = QStringLiteral("취소된 접수는 처리할 수 없습니다.");
// A handed fact of the reception (its label) that is not the stored one.
inline const QString kMsgFactChanged = QStringLiteral("접수의 %1이(가) 다른 곳에서 변경되었습니다. 다시 조회하십시오.");
inline const QString kMsgNotShown =
    QStringLiteral("화면에 모두 표시하지 못한 접수는 처리할 수 없습니다. 다시 조회한 후 처리하세요.");

// Applies the change code to the reception. Throws zelu::db::DbError on a database error.
ChangeOutcome ApplyChangeCode(zelu::db::DbConnection& db, const ChangeRules& rules, const QString& code,
                              const ChangeInput& in);
inline ChangeOutcome ApplyChangeCode(zelu::db::DbConnection& db, const QString& code, const ChangeInput& in) {
  return ApplyChangeCode(db, RegistrationRules(), code, in);
}

// The hand-out save of the hand-out screen (code 20 with its remark and corrected date).
// Throws zelu::db::DbError.
ChangeOutcome RecordHandOut(zelu::db::DbConnection& db, const ChangeInput& in);

// The hand-out's corrected date as its contract names it (a call by parameters: empty, today).
inline const QString kCorrectedHandOutParam = QStringLiteral("BLOOD_ACCEPT_DATE");
// Why the corrected hand-out date the save would store may not be stored, as the save's contract
// refuses it: a calendar day not after the business date and not before the reception's stored
// date; "" when it may or when none is ticked. The screen's early refusal. Throws zelu::db::DbError.
QString HandOutDateRefusal(zelu::db::DbConnection& db, const ChangeInput& in);

// A code of the common-code list (ZX010MS under `head`) the screens pick it from: the row a
// contract's rule holds a picked code to.
zelu::db::MasterRow ListedCode(const char* head);
// A value a lookup gives and the rows it must name: a member ("MEMBER_NO", in either member
// table) or a zip code ("ZIP_CODE", in the zip list). Why `value` may not be stored under
// `param`: no row names it; "" when one does, when it is empty or `param` is neither.
// Throws zelu::db::DbError.
QString LookupPickRefusal(zelu::db::DbConnection& db, const QString& param, const QString& value);
// The name of a code of list `head` (ZX010MS); nothing when the list has no such code. Throws
// zelu::db::DbError.
std::optional<QString> ListedCodeName(zelu::db::DbConnection& db, const char* head, const QString& code);
// The member's name as the member lookup shows it (BB010MS); "" for no member or no row. Throws
// zelu::db::DbError.
QString MemberName(zelu::db::DbConnection& db, const QString& memberNo);

// Cancellation codes 30, 50, 60 and 70. Throws zelu::db::DbError.
ChangeOutcome CancelReception(zelu::db::DbConnection& db, const ChangeRules& rules, const QString& code,
                              const ChangeInput& in);
inline ChangeOutcome CancelReception(zelu::db::DbConnection& db, const QString& code, const ChangeInput& in) {
  return CancelReception(db, RegistrationRules(), code, in);
}

// The paid rows of the reception: first each gets its reversing row (fee by code), then each
// is set to "C". Returns the number of paid rows reversed. Throws zelu::db::DbError.
int ReversePaymentRows(zelu::db::DbConnection& db, const ChangeRules& rules, const QString& code,
                       const ChangeInput& in);
inline int ReversePaymentRows(zelu::db::DbConnection& db, const QString& code, const ChangeInput& in) {
  return ReversePaymentRows(db, RegistrationRules(), code, in);
}

// Whether the shown reception can be cancelled against a fee taken at the desk: shown, still
// in its shown state, not closed, in a state a cancellation accepts. Reads only; Done when it
// can. Throws zelu::db::DbError.
ChangeOutcome CheckCancellable(zelu::db::DbConnection& db, const ChangeRules& rules, const ChangeInput& in);
// The reversal that ends such a cancellation, inside its transaction: the shown row turns "C"
// with PRINT_YN "N"; a reversing row "N" of code 70 with PRINT_YN "N", PRINT_DATE the business
// date (the day the fee is taken), CONFIRM_DATE the reception's shown date and the card's RF
// number; every paid line "C" dated with the business date; the card out of use with the
// code's name. Throws zelu::db::DbError, also when the reception's state refuses a
// cancellation or the shown row is no longer in its state.
void ReverseFeeCancellation(zelu::db::DbConnection& db, const ChangeRules& rules, const ChangeInput& in,
                            const QString& businessDate);

// Whether the reception has a cancelled or reversing row (or the grid row is one): such a
// reception is neither cancelled again nor suspended, resumed or released. Throws
// zelu::db::DbError.
bool IsReceptionCancelled(zelu::db::DbConnection& db, TablePair tables, const ChangeInput& in);

// Fee of code 60 for a paid amount: ten per cent, rounded to the nearest won.
qint64 TenPercentFee(qint64 paidAmount);

// The address stored in ADDRESS2: the lookup address and the detail joined, unless the
// detail already starts with the lookup address (a loaded row holds the whole address there).
QString JoinedAddress(const QString& address1, const QString& address2);

// The main-ticket link as loaded and as now shown.
struct MainTicketLink {
  QString storedMainNo;  // MainTicketNo
  QString shownMainNo;   // lb_Main_SeasonTicketNo
  QString shownMainName; // lb_Main_SeasonTicketName
};

// For a phase "70" ticket, inside the change's transaction on its connection: removes the link
// when the shown main number was cleared (Removed only when a row was removed), saves it when
// it was changed. Throws zelu::db::DbError, so a failed link rolls the whole change back, and
// ProcRefusal(kChangedSinceRead) when the stored link is no longer the one read.
LinkStep UpdateMainTicketLink(zelu::db::DbConnection& db, const QString& chasu, const QString& seasonTicketNo,
                              const MainTicketLink& link);

// The reception as a screen's search and display read it: the row of the number in the input's
// state (else its first row) and the first payment line in the input's line state, with their
// stored values; empty when the number has no row. For a call by parameters.
ShownReception ReadShown(zelu::db::DbConnection& db, TablePair tables, const ChangeInput& in);

// The whole action of the modification button: the change and the link step in one
// transaction. Refused and Failed outcomes leave nothing written. Throws zelu::db::DbError
// after rolling everything back. First in its transaction, what it accepts (its contract) is
// checked: a refusal is a Failed outcome.
ChangeOutcome RunChangeCode(zelu::db::DbConnection& db, const ChangeRules& rules, const QString& code,
                            const ChangeInput& in, const MainTicketLink& link = {});
inline ChangeOutcome RunChangeCode(zelu::db::DbConnection& db, const QString& code, const ChangeInput& in,
                                   const MainTicketLink& link) {
  return RunChangeCode(db, RegistrationRules(), code, in, link);
}

// Registers RunChangeCode (the registration rules) with its contract and a call by parameters
// (zelu::db::WriterRegistry).
void RegisterChangeCodeWriter();

}  // namespace changecode

// The reception folder's start-up registration (the change-code writer).
void RegisterSeasonReceptionWriters();
