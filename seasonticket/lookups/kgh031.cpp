#include "seasonticket/lookups/kgh031.h"

#include "platform/core/appclock.h"
#include "platform/db/sqlfunctions.h"
#include "platform/grid/twedit.h"
#include "seasonticket/lookups/lookuppopup.h"
#include "shell/zzi000.h"

namespace {
// Member code and kind of a member grade (GUEST_TYPE).
const QString kMemberKindOf = QStringLiteral(
    "CASE WHEN GUEST_TYPE IN ('000', '007', '015') THEN '%1' WHEN GUEST_TYPE = '010' THEN '%2' "
    "WHEN GUEST_TYPE = '211' THEN '%3' WHEN SUBSTR(GUEST_TYPE, 1, 1) = '0' THEN '%4' ELSE '%5' END");

QString memberCode() {
  return kMemberKindOf.arg(QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("10"),
                           QStringLiteral("70"));
}
QString memberKindName() {
  return kMemberKindOf.arg(QStringLiteral("창립회원"), QStringLiteral("마스터"), QStringLiteral("사이버회원"),
                           QStringLiteral("정회원"), QStringLiteral("일반"));
}

// The resident number shown: birth date, "-", the sex digit and six stars.
QString masked(const QStringList& clear) {
  const QString& id = clear[0];
  return id.isEmpty() ? QString() : id.left(6) + QLatin1Char('-') + id.mid(6, 1) + QStringLiteral("******");
}

// The contact fields in the order of the list.
const QStringList kContactFields{QStringLiteral("E_MAIL"), QStringLiteral("M_TEL"), QStringLiteral("HOME_POST"),
                                 QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")};

// Contact data of a BB010MS member, in the order of kContactFields: the greatest clear value
// of each among the earlier ledger's receptions of the same resident number, found through
// the numbers' blind index (the stored forms of one number differ).
QStringList receptionContact(zelu::db::DbConnection& db, const QString& memberNo) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT K.EMAIL, K.TEL_NO, K.ZIP_CODE, K.ADDRESS1, K.ADDRESS2 FROM BB010MS A "
                       "JOIN KG020MS K ON K.ID_NO_BIX = A.ID_NO_BIX WHERE A.MEMBER_NO = :MEMBER_NO"),
        {{QStringLiteral("MEMBER_NO"), memberNo}});
  const int columns = static_cast<int>(kContactFields.size());
  const int zip = 2;  // kept in clear
  QStringList stored;
  while (q.next())
    for (int c = 0; c < columns; ++c) stored << q.str(c);
  const QStringList clear = zelu::db::personal::clearTexts(db, stored);
  QStringList greatest(columns);
  for (qsizetype at = 0; at < clear.size(); ++at) {
    const int c = static_cast<int>(at % columns);
    const QString& value = c == zip ? stored[at] : clear[at];
    if (value > greatest[c]) greatest[c] = value;
  }
  return greatest;
}
}  // namespace

TfrmKGH031::TfrmKGH031(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKGH031"));
  setWindowTitle(QStringLiteral("시즌권 회원번호 Help"));
  edtMemberNo = seasonlookup::AddSearchField(this, searchRow(), QStringLiteral("edtMemberNo"), QStringLiteral("회원번호/명"), 20);
  const QColor green = seasonlookup::LookupColumnColor();
  const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
  rgrGrid->addColumn(QStringLiteral("MEMBER_NO"), QStringLiteral("회원번호"), 90).setColor(green);
  rgrGrid->addColumn(QStringLiteral("MEMBER_NAME"), QStringLiteral("회원명"), 100).setColor(green);
  rgrGrid->addColumn(QStringLiteral("ID_NO"), QStringLiteral("주민등록번호"), 120).setColor(green).setAlignment(centred);
  rgrGrid->addColumn(QStringLiteral("MEM_CODE"), QStringLiteral("회원코드"), 50).setVisible(false);
  rgrGrid->addColumn(QStringLiteral("MEM_GUBUN"), QStringLiteral("회원구분"), 80).setColor(green).setAlignment(centred);
  rgrGrid->addColumn(QStringLiteral("CANCEL_DATE"), QStringLiteral("해약일자"), 80).setColor(green).setAlignment(centred);
  for (const QString& hidden : kContactFields) rgrGrid->addColumn(hidden, hidden, 80).setVisible(false);
  SetUpList(cdsQuery, [](const QStringList& stored) {
    return zelu::db::personal::clearTexts(TfrmZZI000::FormConnection(), stored);
  });
}

void TfrmKGH031::SetUpList(zelu::grid::Dataset& ds, std::function<QStringList(const QStringList&)> decode) {
  // The eleven fields in their order; the statement's stored values follow them.
  for (const char* name : {"MEMBER_NO", "MEMBER_NAME", "ID_NO", "MEM_CODE", "MEM_GUBUN", "CANCEL_DATE"})
    ds.addField(QString::fromLatin1(name));
  for (const QString& name : kContactFields) ds.addField(name);
  // The order asks for every listed number in clear: read in one batch when the list is
  // loaded, the mask made from that read. The contact fields stay empty until a row is chosen.
  ds.setProtection({{QStringLiteral("STORED_ID_NO")}, {{QStringLiteral("ID_NO"), masked}}, std::move(decode)});
  ds.sort(ds.fieldIndex(QStringLiteral("ID_NO")));
}

QString TfrmKGH031::SearchSql() {
  // Personal values come as stored; another member's contact data is looked up when chosen.
  return QStringLiteral(R"(
    SELECT MEMBER_NO, MEMBER_NAME, STORED_ID_NO, %1 AS MEM_CODE, %2 AS MEM_GUBUN, CANCEL_DATE, HOME_POST,
           STORED_E_MAIL, STORED_M_TEL, STORED_ADDRESS1, STORED_ADDRESS2, OTHER_MEMBER
      FROM (SELECT A.MEMBER_NO, A.MEMBER_NAME, A.ID_NO AS STORED_ID_NO, A.GUEST_TYPE, C.CANCEL_DATE, A.HOME_POST,
                   A.E_MAIL AS STORED_E_MAIL, A.MOBILE_TEL AS STORED_M_TEL, A.HOME_ADDRESS1 AS STORED_ADDRESS1,
                   A.HOME_ADDRESS2 AS STORED_ADDRESS2, 'N' AS OTHER_MEMBER
              FROM BA020MS A
              JOIN AA010MS C ON C.APPLICATION_NO = A.APPLICATION_NO
             WHERE (A.MEMBER_NO LIKE :MEMBER_NO OR A.MEMBER_NAME LIKE :MEMBER_NO) AND C.USE_DATE_TO >= :TODAY
            UNION ALL
            SELECT A.MEMBER_NO, A.MEMBER_NAME, A.ID_NO, A.GUEST_TYPE, A.CANCEL_DATE, NULL, NULL, NULL, NULL, NULL, 'Y'
              FROM BB010MS A
             WHERE (A.MEMBER_NO LIKE :MEMBER_NO OR A.MEMBER_NAME LIKE :MEMBER_NO) AND A.USE_DATE_TO >= :TODAY
               AND SUBSTR(A.MEMBER_NO, 1, 2) <> '00') M)")
      .arg(memberCode(), memberKindName());
}

QStringList TfrmKGH031::ContactOf(zelu::db::DbConnection& db, const zelu::grid::Dataset& ds, int row) {
  if (ds.text(row, QStringLiteral("OTHER_MEMBER")) == QStringLiteral("Y"))
    return receptionContact(db, ds.text(row, QStringLiteral("MEMBER_NO")));
  QStringList stored;
  for (const char* field : {"STORED_E_MAIL", "STORED_M_TEL", "STORED_ADDRESS1", "STORED_ADDRESS2"})
    stored << ds.text(row, QString::fromLatin1(field));
  const QStringList clear = zelu::db::personal::clearTexts(db, stored);
  return {clear[0], clear[1], ds.text(row, QStringLiteral("HOME_POST")), clear[2], clear[3]};
}

void TfrmKGH031::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  qryQuery.prepare(SearchSql());
  qryQuery.bind(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
  qryQuery.bind(QStringLiteral("TODAY"), zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd")));
  cdsQuery.open(qryQuery);
  qryQuery.close();
  seasonlookup::ShowSearchResult(this, edtMemberNo);
}

void TfrmKGH031::bbtOKClick() {
  const int row = cdsQuery.recNo();
  if (cdsQuery.isOpen() && row >= 0) {
    // A number that could not be read in clear must not be handed on as the member's.
    if (!TfrmZZI000::PersonalReadInClear(cdsQuery, row)) return;
    const QStringList contact = ContactOf(TfrmZZI000::FormConnection(), cdsQuery, row);
    for (qsizetype i = 0; i < kContactFields.size(); ++i) cdsQuery.setValue(row, kContactFields[i], contact[i]);
  }
  TfrmZZH020::bbtOKClick();
}
