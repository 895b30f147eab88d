#pragma once
#include <QByteArray>
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/proccontract.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/numbering.h"

// The reception save of a new registration: KG220MS with the holder's photo, and the buyer's
// guest account in BA040MS.
namespace seasonticket {

// The numbers of one registration, used for every row it writes.
struct ReceptionNumbers {
  QString acceptNo;  // five digits
  QString ticketNo;  // ten digits, of the member kind's series
};
// Both numbers taken under the numbering lock inside the caller's transaction; the reception
// number passes over the bills of the sale date (GetNextAcceptNo).
ReceptionNumbers TakeReceptionNumbers(zelu::db::DbConnection& db, const QString& seasonYear, const QString& memberKind,
                                      const QString& saleDate);

// Everything the reception and buyer rows take from the screen.
struct ReceptionRecord {
  QString seasonYear, acceptDate, useYn = QStringLiteral("Y"), rowAcceptNo;  // rowAcceptNo: a found row's number
  QString groupNo, memberNo, applicantName, idNo7, telNo, email, zipCode, address1, address2;
  QString daeso, chasu, memGubun, rateGubun, appGubun, acceptGubun, issueGubun, freeGubun, dnameGubun;
  qint64 unitAmt = 0, saleAmt = 0;
  QByteArray photoJpeg;  // HolderPhoto stream; empty: no photo
  QString yearChasu, clubName, sex, remarks, remarks1, remarks3, areaCode, areaName, age, signNosign;
  QString parentsName, parentsBirth, equipment, familyName;
  QString capMemberNo;   // the installation's fixed member number (setting)
  QString memberName;    // the resort member's name (wlbMemberName), for the payment rows
  QString menuCode;      // the fee menu the reception is priced by; empty: the code its six items make
  // A reception made from a web application: INTERNET_YN "Y", the application's number, and
  // the employer fields the web form asks for.
  QString internetYn = QStringLiteral("N"), afReserveNo;
  QString companyName, companyNo, companyPerson1, companyPerson2;
};

// The holder the fee check and the reception confirmation require: a name, the identification
// number and a telephone. Empty when they are given, else the notice of the first one missing.
QString MissingHolderRefusal(const ReceptionRecord& r);

// What a reception record accepts, by column name (SEASON_YEAR, ACCEPT_DATE of `acceptDay`
// kind, APPLICANT_NAME, SEASON_SALE_AMT, ...): the lengths its columns hold, personal fields in
// clear so that their cipher text fits. The writers that store a record state these rules.
QList<zelu::db::ParamRule> ReceptionRules(zelu::db::ParamKind acceptDay = zelu::db::ParamKind::Day);
// The record's fields under those names, and a record from them (the registered calls).
zelu::db::ProcParams ReceptionParams(const ReceptionRecord& r);
ReceptionRecord ReceptionFromParams(const zelu::db::ProcParams& p);
// A found reception (rowAcceptNo) is stored already: no writer stores it again.
inline const QString kMsgFoundReception =
    QStringLiteral("조회된 접수건은 다시 등록할 수 없습니다. 신규 접수하십시오.");

// Writes KG220MS and BA040MS of a new desk reception with the registration's numbers inside the
// caller's transaction, after the record's contract (ReceptionRules), a new reception (no
// rowAcceptNo), the holder and the codes the fee check requires; what no clerk decides is
// read by the writer (ReadDeskReceptionFacts: the season, the price, the derived columns).
// Throws zelu::db::DbError (ProcRefusal for a refusal); the caller rolls back.
void SaveReception(zelu::db::DbConnection& db, const ReceptionRecord& r, const ReceptionNumbers& numbers);
// The same, taking the ticket number itself; returns it.
QString SaveReception(zelu::db::DbConnection& db, const ReceptionRecord& r, const QString& acceptNo);

// SaveReception for many registrations in one transaction: its statements prepared once.
class ReceptionWriter {
 public:
  explicit ReceptionWriter(zelu::db::DbConnection& db);
  // A new desk reception, as SaveReception checks and completes it.
  void write(const ReceptionRecord& r, const ReceptionNumbers& numbers);
  // A reception received from a web application: its row as the application's writer read it
  // from the stored application (INTERNET_YN "Y", its number and workplace), after the contract.
  void writeApplication(const ReceptionRecord& r, const ReceptionNumbers& numbers);

 private:
  void store(const ReceptionRecord& r, const ReceptionNumbers& numbers);
  zelu::db::SqlQuery reception_, buyer_;
};

// Registers SaveReception and ReceptionWriter::write with their contract (zelu::db::WriterRegistry).
void RegisterReceptionWriters();

// The installation's fixed buyer member number ([CONFIG] CAP_MEMBER_NO of ZELU_K.ini).
QString CapMemberNo();

}  // namespace seasonticket
