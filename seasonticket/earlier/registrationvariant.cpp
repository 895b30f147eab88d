#include "seasonticket/earlier/registrationvariant.h"

namespace earlier {

const Variant& Kgi170Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI170");
    v.formName = QStringLiteral("frmKGI170");
    v.searchCaption = QStringLiteral("신청자명");
    v.equipment = true;
    return v;
  }();
  return v;
}

const changecode::ChangeRules& Kgi180ChangeRules() {
  using namespace changecode;
  static const ChangeRules rules = [] {
    ChangeRules r;
    r.tables = changecode::TablePair::Receptions;
    r.codes = {kReceptionData, kCancelOnSite, kCancelInternet, kCancelFlatFee, kSuspension, kResumption, kIssueAgain};
    r.dataColumns = {"USE_YN",  "MEMBER_NO",   "APPLICANT_NAME", "ID_NO",        "TEL_NO",     "EMAIL",
                     "ZIP_CODE", "ADDRESS1",   "ADDRESS2",       "RATE_GUBUN",   "ISSUE_GUBUN", "ACCEPT_GUBUN",
                     "YEAR_CHASU", "PICTURE",  "REMARKS",        "NOTICE2"};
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
    v.ticketNoField = true;
    v.rfNumberReadOnly = true;
    v.photoBox = QSize(120, 137);
    return v;
  }();
  return v;
}

}  // namespace earlier
