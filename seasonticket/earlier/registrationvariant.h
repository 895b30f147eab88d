#pragma once
#include <QSize>
#include <QString>
#include <QList>
#include <QStringList>

#include "seasonticket/reception/changecode.h"

// What tells the earlier registration screens apart: one value per screen, read by the one
// family form. Where behaviour differs, an enum chooses it.
namespace earlier {

// The table pair a screen works on: the receptions, or the staff tickets' own pair.
enum class TablePair { Receptions, StaffTickets };
// The season the screen shows when it opens.
enum class SeasonSource { Current, Previous };
// What the search text means.
enum class SearchKind { ApplicantName, TicketNumber, ApplicantOrTicket };
// What the member lookup writes into the entry panel.
enum class MemberFill { NumberNameKind, NumberNameKindAndName, Everything };
// Where the consecutive purchases of an applicant are counted: the purchase view, the
// receptions of the season shown, or the staff tickets of the previous season.
enum class ConsecutiveSource { PurchaseView, ReceptionMaster, StaffTicketsPrevious };
// The buttons shown on the bar: the grid's edit buttons, or the modification button.
enum class ButtonBar { GridEdit, Modification };

struct Variant {
  QString programId;   // "KGI170"
  QString formName;    // "frmKGI170"
  TablePair tables = TablePair::Receptions;
  QString fixedYear;               // a screen fixed to one season year; empty: from the clock
  QString fixedYearKey;            // [CONFIG] key of the program's ini that overrides fixedYear
  QString yearCaption = QStringLiteral("시즌년도");
  bool yearButtons = true;         // "-" and "+" step the season year

  SeasonSource season = SeasonSource::Current;
  bool changeCodeShown = false;    // the change code can be picked; else it stays "10"
  SearchKind search = SearchKind::ApplicantName;
  QString searchCaption;           // the search text's caption; empty: none
  int showRecordMinBytes = 3;      // a shorter search text starts a new registration
  bool listsClosedByCancel = true; // receptions in state "D" are listed
  bool idNoFirstSeven = false;     // the grid shows the birth date and sex digit only
  QList<int> deriveLengths;        // identification lengths that derive; empty: by idNoFirstSeven
  bool memberIdFirstSeven = false; // a member number gives the identification's first seven digits
  bool idNoLockedOnShown = false;  // a shown reception's identification cannot be edited
  QString idNoMask = QStringLiteral("999999-9999999;0; ");
  QString zipCodeMask = QStringLiteral("999-999;0; ");
  int applicantNameBytes = 20;     // the entry field's length and the grid column's width
  MemberFill memberFill = MemberFill::NumberNameKindAndName;
  ConsecutiveSource consecutive = ConsecutiveSource::PurchaseView;
  ButtonBar buttons = ButtonBar::GridEdit;
  bool rateButtonShown = true;     // "요금확인"
  bool yearCountEditable = false;  // the season's reception count and use flag beside the count
  QString yearCountCaption = QStringLiteral("연속구매");
  QString internetCaption = QStringLiteral("인터넷접수");
  QString orgAcceptCaption = QStringLiteral("원접수번호");
  bool equipment = false;          // ski or board, from the row's EQUIPMENT
  bool ticketNoField = false;      // the read-only edtSeason_no beside the photo
  bool rfNumberReadOnly = false;
  bool cashReceipt = false;        // the lines' cash-receipt columns, shown and never written
  bool printShown = false;         // "출력(F11)" prints the reception sheet
  bool addButtonShown = false;     // "New(F4)" beside "등록수정"
  bool ticketCancellation = true;  // code 70 shows "시즌권취소"
  QSize photoBox{121, 137};
  // What "등록수정" does with each change code; none where the button stays hidden.
  const changecode::ChangeRules* changeRules = nullptr;
};

// The change codes of KGI180: the reception pair, codes 10, 30, 50, 70, 80, 85 and 90;
// code 70 books 20000 a line under pay code "115" and takes the card out of use.
const changecode::ChangeRules& Kgi180ChangeRules();

// The change codes of KGI360: the staff tickets' pair, KGI180's codes with 15 (reception date)
// and 75 (card out of use); code 70 books 20000 a line under the line's own pay code.
const changecode::ChangeRules& Kgi360ChangeRules();

const Variant& Kgi170Variant();
const Variant& Kgi180Variant();
const Variant& Kgi190Variant();
const Variant& Kgi200Variant();
const Variant& Kgi360Variant();

}  // namespace earlier
