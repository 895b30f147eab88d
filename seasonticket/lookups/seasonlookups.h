#pragma once
#include <QString>

// The season-ticket lookups: each makes its popup with no owner, seeds the search field, shows
// it modally, and on OK copies fields of the chosen row into its outputs and answers true;
// otherwise it answers false and leaves the outputs as they were. The popups never search by
// themselves: the user presses Enter or F3.

// TfrmKGH031. Seeded with memberNo; the chosen row's eleven fields in order.
struct MemberHelpRow {
  QString memberNo, memberName, idNo, memCode, memGubun, cancelDate, email, mobileTel, homePost, address1, address2;
};
bool ShowMemberHelpFull(MemberHelpRow& row);
// The same popup, the first four fields.
bool ShowMemberHelp(QString& memberNo, QString& memberName, QString& idNo, QString& memCode);

// TfrmKGH034, seeded with acceptNo (an applicant name to search).
bool ShowApplicantHelp(QString& acceptNo, QString& applicantName, QString& telNo, QString& idNo);
// TfrmKGH036, seeded with acceptNo (an applicant name to search).
bool ShowApplicantUseHelp(QString& acceptNo, QString& useYn, QString& applicantName, QString& idNo, QString& telNo);
// TfrmKGH037: the main ticket for excludedTicketNo (which is never offered).
bool ShowMainTicketHelp(const QString& excludedTicketNo, QString& mainTicketNo, QString& mainApplicantName);
// TfrmKGH030: key is the name filter in, the employee number out.
bool ShowReceptionStaffHelp(QString& key, QString& empName);
// TfrmKGH070: key is the name filter in, the group number out.
bool ShowGroupHelp(QString& key, QString& groupName);

// Registers the season-ticket forms made at start-up with the screen factory.
void RegisterSeasonLookupForms();
