#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/db/connection.h"
#include "platform/db/proccontract.h"
#include "platform/db/storedproc.h"
#include "seasonticket/money/deposit.h"

// The booking of a paid transfer, without any window: the payment's POS rows and sale lines of
// the new reception, the reversal copies of the replaced sale lines, the new reception with the
// reversal and replaced rows, the new holder's guest account, the change history and the old
// card, in one transaction of the deposit service.
namespace transferbooking {

// What the transfer screen shows, read before the money is taken.
struct TransferInput {
  // The payment: acceptNo the reserved reception number; reception.seasonYear and
  // reception.acceptDate (the change date); salesMethod "10", item, cash, lines, slip header.
  seasondeposit::DepositInput paid;
  QString seasonYear, changeDate;
  qint64 amountDue = 0, fee = 0;  // edt_SaleAmt, edt_FeeAmt
  bool keepOldTicket = false;     // chk_OldTicketYN
  QString today;                  // the workstation's date "YYYYMMDD"

  // The replaced reception.
  QString acceptNo, groupNo, acceptDate, orgAcceptNo, ticketNo, rfNumber;
  QString memberNo, applicantName, idNo, telNo, email, zipCode, address1, address2, sex;
  QString chasu0, memGubun0, rateGubun0, daeso0, applyGubun0, applyGubun1, acceptGubun0, printGubun0;
  qint64 unitAmt1 = 0, saleAmt1 = 0;
  QString yearCnt1, clubName1, internetYn, internetRsv, remarks, remarks1, notice3;
  QString areaCode0, areaName0, age0, signCode0, bloodAcceptDate, bloodPrintYn, orgTicketNo;
  // Its row as the screen's search read it, in the columns the reversal copies (ReplacedColumns;
  // the personal ones in clear) and the stored photo as the row's display read it. Empty until
  // the row's display completed.
  QVariantMap replacedAsRead;

  // The new holder and ticket.
  QString changeMemNo, changeMemName, changeAppName, changeIdNo, changeTelNo, changeEmail, changeZipCode;
  QString changeAddress1, changeAddress2, changeSex, changeDaeso;
  QString chasu, memGubun, rateGubun, applyGubun, acceptGubun, printGubun, applyName;
  qint64 changeUnitAmt = 0, changeSaleAmt = 0, subAmt = 0;
  QString yearCnt2, clubName, changeRemarks, changeRemarks1, remarks3;
  QString areaCode, areaName, age, signCode;
  bool board = false;  // RG_Equip
  // Stored photos (HolderPhoto); empty stays NULL. The new row takes the new holder's on a
  // transfer ("40") and the replaced one's otherwise; the reversal row always the replaced one's.
  QByteArray newHolderPhoto, oldHolderPhoto;
  QString capMemberNo;
  QString newInternetYn = QStringLiteral("N");  // INTERNET_YN of the new row
};

// Whose rows the ticket writer writes: a paid transfer's, or a change saved without payment,
// whose rows differ in a few columns (see SaveNewHolderTicket).
enum class Booking { Transfer, Change };

// The share of the fee each payment line carries: trunc(a × fee ÷ due), 0 when nothing is due;
// the last of `lines` lines makes up a shortfall, never an excess.
class FeeApportioner {
 public:
  FeeApportioner(qint64 amountDue, qint64 fee, int lines) : due_(amountDue), fee_(fee), lines_(lines) {}
  qint64 next(qint64 amount);

 private:
  qint64 due_, fee_, allocated_ = 0;
  int lines_, line_ = 1;
};

// Lines the fee is spread over: the plain cash block, every paid line and every line that did
// not parse (which gets no rows, so a shortfall it leaves last stays unmade).
int PaymentLineCount(const seasondeposit::DepositInput& paid);

// The new ticket's series: "60" for member kind "50" or below as text, else "61".
QString TransferSeries(const QString& memberKind);

// TO_DATE of both reception rows and USE_DATE_TO of the guest row, from the workstation's date.
QString ReceptionEndDate(const QString& today, const QString& chasu);
QString GuestEndDate(const QString& today, const QString& chasu);
QString GuestType(const QString& printGubun, const QString& chasu);

// The numbers one booking takes under the numbering lock.
struct TransferNumbers {
  QString acceptNo, ticketNo;
  int changeSeq = 0;
};

// The steps after the payment rows, each inside the caller's transaction.
void CopyReplacedSaleLines(zelu::db::DbConnection& db, const TransferInput& in);
// A change differs from a transfer: no PRINT_DATE or NOTICE3 column; the reversal row without
// card number; the new row with the address lines apart, the replaced sale price, YEAR_CHASU as
// typed, the replaced area and named code (and, unless the kind gives the ticket to a new holder, the
// replaced holder's sex and age), BLOOD_PRINT_YN "Y", and no sale
// lines closed here (the change's own sale step does that); the guest type by issue kind only,
// and the replaced guest row ended only when it belongs to the replaced reception.
void SaveNewHolderTicket(zelu::db::DbConnection& db, const TransferInput& in, const TransferNumbers& n,
                         Booking booking = Booking::Transfer);
// The replaced reception's live sale lines to 'C' on the change date.
void CloseReplacedSaleLines(zelu::db::DbConnection& db, const TransferInput& in);
void SaveChangeHistory(zelu::db::DbConnection& db, const TransferInput& in, const TransferNumbers& n);
void DisableOldRFCard(zelu::db::DbConnection& db, const TransferInput& in);

struct TransferResult {
  seasondeposit::DepositResult deposit;
  TransferNumbers numbers;
};

// The replaced reception's columns its reversal row copies from the screen, and those of them
// the search reads in clear.
const QStringList& ReplacedColumns();
const QStringList& ReplacedClearColumns();

// Why the reception may not be replaced: it must be live, its payments with it (a suspended,
// cancelled or already replaced one is not transferred or changed), and the change date, the
// day every row of the change is booked on, must be a calendar day of an open sale day. Empty
// when it may. Needs an open transaction. Throws zelu::db::DbError.
QString ReplaceRefusal(zelu::db::DbConnection& db, const TransferInput& in);

// The ticket and card the booking ends or keeps (the card, the guest account, the ticket kept in
// use) are the replaced reception's own: a ticket or RF number handed apart from the live stored
// row is refused ("… 다른 곳에서 변경되었습니다. 다시 조회하십시오."). Empty when they agree or
// no row is live. Read under the caller's lock.
QString ReplacedTicketRefusal(zelu::db::DbConnection& db, const TransferInput& in);

// The save's check, inside its transaction: the refusal thrown as zelu::db::ProcRefusal; and the
// replaced reception shown whole, still holding what the screen read in the columns its
// reversal copies, and its ticket and card the ones handed (else ProcRefusal).
void RequireReplaceable(zelu::db::DbConnection& db, const TransferInput& in);
// What a transfer or change locks first, in the one order: the replaced reception's rows (its
// lines after them), then the table the new reception is numbered in.
zelu::db::SaveLocks ReplacementLocks(const QString& seasonYear, const QString& acceptNo);

// The same check before any number is reserved or any money taken, to say it sooner: in a
// transaction of its own that writes nothing (no transaction may be open). Throws
// zelu::db::DbError.
QString RefusalBeforePayment(zelu::db::DbConnection& db, const TransferInput& in);

// Rows of kind "40" under one original reception at which no further transfer to a new holder
// is made (each transfer writes its new row and a reversal row).
inline constexpr int kMostTransferRows = 7;
inline const QString kMsgTransferLimit = QStringLiteral("시즌권이 5번이상 명의변경되었습니다. 확인 바랍니다.");
// Why a transfer of `kind` may not be made: for a transfer to a new holder ("40"), the original
// reception (the one given, and the replaced reception's stored one) already has
// kMostTransferRows rows of that kind this season. "" when it may. A check of the booking's
// contract (so the booking, its call by name and the check before the payment meet it); the
// screen calls it too. Throws zelu::db::DbError.
QString TransferLimitRefusal(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                             const QString& orgAcceptNo, const QString& kind);

// The input with the replaced reception's original number as stored (read under the
// reception's lock; the contract refuses another sent): the chain's transfers count from it.
TransferInput WithStoredOrigin(zelu::db::DbConnection& db, const TransferInput& in);

// The price difference a change stores (SEASON_TICKET_AMT): the new sale price less the replaced
// reception's stored one; 0 for a member change of the change screen. Only a change of the ticket
// or member kind on the transfer screen may cost less (a reissue keeps the price, a transfer to a
// new holder refunds nothing, the change screen stops a cheaper kind). Why the input's difference
// may not be stored, "" when it is that one. Reads the stored sale price (under the caller's
// lock); no live row: "" (the state check says why). Throws zelu::db::DbError.
QString DifferenceRefusal(zelu::db::DbConnection& db, const TransferInput& in, Booking booking);
// A kind that takes a new holder: the refusal of a first address line no lookup filled and that
// is not the replaced reception's (ZipAddressRefusal), "" when it holds or the kind keeps the
// holder. No live row: "". Throws zelu::db::DbError.
QString NewHolderAddressRefusal(zelu::db::DbConnection& db, const TransferInput& in, Booking booking);

// A change to a new holder without the identification's birth date and sex digit.
inline const QString kMsgHolderIdShort =
    QStringLiteral("양수자 주민등록번호(생년월일과 성별 7자리)를 입력하십시오.");

// What the writer reads itself under the replaced reception's lock, whatever the caller sent:
// the replaced row's change kind (its history row's), equipment and photo (the reversal's, and the
// new row's where the holder stays), and its phase; for a transfer that keeps the holder (a
// reissue "20", a ticket-kind "30" or member-kind "60" change) that holder, its area, named code,
// club and consecutive-purchase count, and the codes its kind does not change; for a new holder
// the age, adult or child and sex its identification gives (a change refuses one without its 7
// characters), the count sent, or left empty, derived (a transfer: from the holder's last season; a change: the
// replaced reception's). The price difference is refused when it is not DifferenceRefusal's. No
// live row: the input unchanged (the state check refuses it). Throws zelu::db::ProcRefusal,
// zelu::db::DbError.
TransferInput WithStoredFacts(zelu::db::DbConnection& db, const TransferInput& in, Booking booking);

// The new ticket's list price (SEASON_UNIT_AMT) as "요금정보" shows it, read by the writer under
// the replaced reception's lock, whatever the caller sent: the fee menu row (KM010MS) of the new
// ticket's member kind, ticket kind, phase and adult or child class, with the consecutive-purchase
// and club parts derived as the screen derives them. A transfer's years part is "1" for a new
// holder or another member kind's name, else the replaced count; its club part the replaced
// reception's club ("0" for a new holder). A change's years part is the new count; its club part
// the replaced reception's club while the holder is the stored one, else the rows of the club
// members' list for the holder; its menu code carries the new member kind, and a member change
// ("50") looks the row up under the replaced member kind. Where the kind keeps the old price
// (changerules::PriceTransfer, PriceChange) the replaced reception's list price; 0 when no menu
// row matches a kind priced from the menu. Needs WithStoredFacts' input. No live row: the input
// unchanged. Throws zelu::db::DbError.
TransferInput WithMenuPrice(zelu::db::DbConnection& db, const TransferInput& in, Booking booking);

// Numbers, posts every payment with the transfer's sale lines, runs the ticket steps and the
// old-card rule and commits; on failure rolls back and gives the money back as the deposit
// service does. Messages (the card notice, then the success) come in deposit.messages.
TransferResult SaveTransfer(zelu::db::DbConnection& db, const TransferInput& in,
                            const seasondeposit::DepositHooks& hooks = {});

// What a transfer and a change both accept (zelu::db::ProcContract): the replaced reception's
// keys, the change date, and what is entered for the new holder and ticket, under the names of
// their columns; `kinds` the change kinds the screen saves. The screen's other fields come from
// the replaced reception's stored row (checked against it by RequireReplaceable).
// `screen` the program id the rules name as the field where a clerk decides ("KGI250", "KGI260").
QList<zelu::db::ParamRule> ReplacementRules(const QStringList& kinds, const QString& screen);
// The check of a value a lookup gives the new holder (`param` "MEMBER_NO" or "ZIP_CODE", under
// the check's `name`): one other than the replaced reception's stored value must name a row
// (changecode::LookupPickRefusal).
zelu::db::ContractCheck LookupPickCheck(const char* param, const char* name);
// The input's fields under those names, and `rules` of them over a valid input: the replaced
// reception as the screen's search reads it (ReadReplaced), for a call by parameters.
zelu::db::ProcParams ReplacementParams(const TransferInput& in, const QList<zelu::db::ParamRule>& rules);
TransferInput ReplacementFromParams(zelu::db::DbConnection& db, const zelu::db::ProcParams& params,
                                    const QList<zelu::db::ParamRule>& rules);
// The replaced reception's live row (else its first) as the screen's search and display read it,
// in the columns of ReplacedColumns (the personal ones in clear).
QVariantMap ReadReplacedAsRead(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);

// Registers SaveTransfer with its contract and a call by parameters (zelu::db::WriterRegistry).
void RegisterTransferWriter();

}  // namespace transferbooking
