#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

#include "seasonticket/common/changecode.h"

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
// Where the consecutive purchases of an applicant are counted.
enum class ConsecutiveSource { PurchaseView, ReceptionMaster };
// The buttons shown on the bar: the grid's edit buttons, or the modification button.
enum class ButtonBar { GridEdit, Modification };

struct Variant {
  QString programId;   // "KGI170"
  QString formName;    // "frmKGI170"
  TablePair tables = TablePair::Receptions;
  QString fixedYear;               // a screen fixed to one season year; empty: from the clock
  QStringList extraChangeCodes;    // change codes of the screen's own besides the family's

  SeasonSource season = SeasonSource::Current;
  bool changeCodeShown = false;    // the change code can be picked; else it stays "10"
  SearchKind search = SearchKind::ApplicantName;
  QString searchCaption;           // the search text's caption; empty: none
  int showRecordMinBytes = 3;      // a shorter search text starts a new registration
  bool listsClosedByCancel = true; // receptions in state "D" are listed
  bool idNoFirstSeven = false;     // the grid shows the birth date and sex digit only
  QString idNoMask = QStringLiteral("999999-9999999;0; ");
  QString zipCodeMask = QStringLiteral("999-999;0; ");
  int applicantNameBytes = 20;     // the entry field's length and the grid column's width
  MemberFill memberFill = MemberFill::NumberNameKindAndName;
  ConsecutiveSource consecutive = ConsecutiveSource::PurchaseView;
  ButtonBar buttons = ButtonBar::GridEdit;
  bool rateButtonShown = true;     // "요금확인"
  bool yearCountEditable = false;  // edt_YearCnt1 is an entry field
  QString internetCaption = QStringLiteral("인터넷접수");
  QString orgAcceptCaption = QStringLiteral("원접수번호");
  bool equipment = false;          // ski or board, from the row's EQUIPMENT
  bool ticketNoField = false;      // the read-only edtSeason_no beside the photo
  bool rfNumberReadOnly = false;
  QSize photoBox{121, 137};
  // What "등록수정" does with each change code; none where the button stays hidden.
  const changecode::ChangeRules* changeRules = nullptr;
};

// The change codes of KGI180: the reception pair, codes 10, 30, 50, 70, 80, 85 and 90;
// code 70 books 20000 a line under pay code "115" and takes the card out of use.
const changecode::ChangeRules& Kgi180ChangeRules();

const Variant& Kgi170Variant();
const Variant& Kgi180Variant();
const Variant& Kgi190Variant();
const Variant& Kgi200Variant();

}  // namespace earlier
