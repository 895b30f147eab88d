/*
 * Supplies the settings that make one form behave as five different screens, and the change code
 * rules for two of them. Each function builds its value on the first call, in a static local
 * filled by a lambda, and then returns the same constant object, so references and pointers to it
 * stay valid while the program runs. A lambda starts from the header's defaults and sets only what
 * differs, so changing a default reaches each screen that does not set that field. KGI360's rules
 * start as a copy of KGI180's.
 */
#include "seasonticket/earlier/registrationvariant.h"

namespace earlier {

const Variant& Kgi170Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI170");
    v.formName = QStringLiteral("frmKGI170");
    v.searchCaption = QStringLiteral("신청자명");
    // KGI170 is otherwise close to the defaults. It has no change rules, so bbtipgumClick returns
    // at once.
    v.equipment = true;
    return v;
  }();
  return v;
}

namespace {
// Code 10's columns of KGI180; the staff tickets keep their stored YEAR_CHASU.
QStringList kgi180DataColumns() {
  // Returned by value, so KGI360 can take a column out of its own copy without touching KGI180's.
  return {"USE_YN",   "MEMBER_NO", "APPLICANT_NAME", "ID_NO",      "TEL_NO",      "EMAIL",
          "ZIP_CODE", "ADDRESS1",  "ADDRESS2",       "RATE_GUBUN", "ISSUE_GUBUN", "ACCEPT_GUBUN",
          "YEAR_CHASU", "PICTURE", "REMARKS",        "NOTICE2"};
}
}  // namespace

const changecode::ChangeRules& Kgi180ChangeRules() {
  using namespace changecode;
  static const ChangeRules rules = [] {
    ChangeRules r;
    // The qualifier is needed: inside this namespace a plain TablePair means earlier::TablePair,
    // which is a different type.
    r.tables = changecode::TablePair::Receptions;
    r.codes = {kReceptionData, kCancelOnSite, kCancelInternet, kCancelFlatFee, kSuspension, kResumption, kIssueAgain};
    r.dataColumns = kgi180DataColumns();
    r.dataLineColumns = {"SALE_YN", "MEMBER_NO", "APPLICANT_NAME"};
    r.flatFee = 20000;
    r.flatFeePayCode = QStringLiteral("115");  // TPayCode of a change fee, whatever the line was paid with
    r.internetMark = false;
    r.closedRowCancelDate = false;
    r.cardCodes = {kCancelFlatFee};
    r.buyerAccount = false;
    r.mainTicketLink = false;
    return r;
  }();
  return rules;
}

const changecode::ChangeRules& Kgi360ChangeRules() {
  using namespace changecode;
  static const ChangeRules rules = [] {
    // Fields not set below keep KGI180's values, among them the flat fee, the card codes and the
    // line columns. A change to those in Kgi180ChangeRules changes KGI360 too.
    ChangeRules r = Kgi180ChangeRules();
    r.tables = changecode::TablePair::StaffTickets;
    // This replaces the copied list, so a code added to KGI180 must be added here as well.
    // ApplyLocks looks in this list before it applies the locks of codes 15 and 75.
    r.codes = {kReceptionData, kReceptionDate, kCancelOnSite, kCancelInternet, kCancelFlatFee,
               kCardInvalidated, kSuspension, kResumption, kIssueAgain};
    r.dataColumns = kgi180DataColumns();
    // Leaves 15 of the 16 columns, so code 10 does not write YEAR_CHASU here.
    r.dataColumns.removeAll(QStringLiteral("YEAR_CHASU"));
    r.flatFeePayCode.clear();  // the reversal line keeps the pay code of the line it copies
    r.internetMark = true;     // code 50: "_1" on the reversing reception row only
    r.receptionDateNotice3 = false;
    return r;
  }();
  return rules;
}

const Variant& Kgi180Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI180");
    v.formName = QStringLiteral("frmKGI180");
    v.season = SeasonSource::Previous;
    v.changeCodeShown = true;
    v.searchCaption = QStringLiteral("신청자명");
    v.listsClosedByCancel = false;
    v.idNoFirstSeven = true;
    // Six digits and one more make seven places, which matches the length of 7 that
    // SetApplicantRules derives from idNoFirstSeven.
    v.idNoMask = QStringLiteral("999999-9;0; ");
    v.applicantNameBytes = 30;
    v.memberFill = MemberFill::NumberNameKind;
    v.consecutive = ConsecutiveSource::ReceptionMaster;
    v.buttons = ButtonBar::Modification;
    v.rateButtonShown = false;
    v.yearCountEditable = true;
    v.internetCaption = QStringLiteral("인터넷번호");
    v.orgAcceptCaption = QStringLiteral("통합접수번호");
    v.photoBox = QSize(140, 155);
    // Points at the static rules object, which outlives every form that reads it through the
    // variant.
    v.changeRules = &Kgi180ChangeRules();
    return v;
  }();
  return v;
}

const Variant& Kgi190Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI190");
    v.formName = QStringLiteral("frmKGI190");
    v.search = SearchKind::TicketNumber;
    v.searchCaption = QStringLiteral("시즌권 번호");
    // A search text of 9 bytes starts a new registration, and one of 10 bytes is searched for.
    v.showRecordMinBytes = 10;
    return v;
  }();
  return v;
}

const Variant& Kgi200Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI200");
    v.formName = QStringLiteral("frmKGI200");
    v.search = SearchKind::ApplicantOrTicket;
    v.showRecordMinBytes = 4;
    v.zipCodeMask = QStringLiteral("999-99;0; ");
    v.memberFill = MemberFill::Everything;
    v.rateButtonShown = false;
    // Makes AdaptEntryPanel create edtSeason_no, which is then filled from the grid on each row
    // change.
    v.ticketNoField = true;
    v.rfNumberReadOnly = true;
    v.photoBox = QSize(120, 137);
    return v;
  }();
  return v;
}

const Variant& Kgi360Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI360");
    v.formName = QStringLiteral("frmKGI360");
    v.tables = TablePair::StaffTickets;
    // Staff tickets are all of one issue year; an installation moves it by its setting.
    v.fixedYear = QStringLiteral("2016");
    // The year above is only the fallback: a value under this key in the program's ini takes its
    // place.
    v.fixedYearKey = QStringLiteral("STAFF_SEASON_YEAR");
    v.yearCaption = QStringLiteral("인사시즌권 발생년도");
    v.yearButtons = false;
    v.changeCodeShown = true;
    v.searchCaption = QStringLiteral("신청자명");
    v.listsClosedByCancel = false;
    v.idNoMask = QStringLiteral("999999-9;0; ");
    v.zipCodeMask = QStringLiteral("999-99;0; ");
    // Has to be given explicitly. idNoFirstSeven stays false on this screen, so an empty list
    // would mean 13 alone, while the mask above has only seven digit places.
    v.deriveLengths = {7, 13};
    v.memberIdFirstSeven = true;
    v.idNoLockedOnShown = true;
    v.memberFill = MemberFill::Everything;
    v.consecutive = ConsecutiveSource::StaffTicketsPrevious;
    v.buttons = ButtonBar::Modification;
    v.rateButtonShown = false;
    v.yearCountEditable = true;
    v.yearCountCaption = QStringLiteral("년차/사용");
    v.cashReceipt = true;
    v.printShown = true;
    v.addButtonShown = true;
    // Code 70 is still among this screen's change codes, but its separate cancellation button
    // stays hidden.
    v.ticketCancellation = false;
    v.changeRules = &Kgi360ChangeRules();
    return v;
  }();
  return v;
}

}  // namespace earlier
