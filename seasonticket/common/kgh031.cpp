/*
 * Puts together the member lookup from SQL text and a grid description. The helpers at the top
 * return pieces of SQL, not data, so their work is done by the database for each row when the
 * statement runs. The constructor adds the search field and one grid column per field of the
 * result. A search fills the pieces into a union of the two member tables, binds the typed text
 * and today's date, loads cdsQuery and leaves showing the result to ShowSearchResult.
 */
#include "seasonticket/common/kgh031.h"

#include "platform/core/appclock.h"
#include "platform/grid/twedit.h"
#include "seasonticket/common/lookuppopup.h"

namespace {
// Member code and kind of a member grade (GUEST_TYPE).
const QString kMemberKindOf = QStringLiteral(
    "CASE WHEN GUEST_TYPE IN ('000', '007', '015') THEN '%1' WHEN GUEST_TYPE = '010' THEN '%2' "
    "WHEN GUEST_TYPE = '211' THEN '%3' WHEN SUBSTR(GUEST_TYPE, 1, 1) = '0' THEN '%4' ELSE '%5' END");

// The order of the WHEN branches decides: '007' also begins with '0', but gives 20 because the
// founding list is tested first. In the same way '010' gives 30, '020' falls through to the
// leading-zero test and gives 10, and '300' or a NULL type ends at 70.
QString memberCode() {
  return kMemberKindOf.arg(QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("10"),
                           QStringLiteral("70"));
}
// Fills the same five places in the same order as memberCode, so that code and name of one member
// agree; a branch added or moved has to be changed in both.
QString memberKindName() {
  return kMemberKindOf.arg(QStringLiteral("창립회원"), QStringLiteral("마스터"), QStringLiteral("사이버회원"),
                           QStringLiteral("정회원"), QStringLiteral("일반"));
}

// The resident number shown: birth date, "-", the sex digit and six stars.
QString masked(const QString& column) {
  // Both %1 take the one argument. A clear value beginning 9001011 comes out as 900101-1******;
  // the seventh character is taken as the sex digit, so the clear value must have no dash there.
  return QStringLiteral("SUBSTR(FN_ZA010MS_04(%1), 1, 6) || '-' || SUBSTR(FN_ZA010MS_04(%1), 7, 1) || '******'").arg(column);
}

// Contact data of a BB010MS member: the greatest value among the earlier ledger's receptions
// of the same resident number (found through their blind index: the stored forms of one number
// differ).
QString contact(const QString& expr) {
  // Refers to the outer row as A and therefore works only inside a SELECT that gives BB010MS that
  // alias. Without a matching reception MAX yields NULL, and the member is still listed.
  return QStringLiteral("(SELECT MAX(%1) FROM KG020MS K WHERE K.ID_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(A.ID_NO)))").arg(expr);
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
  // These columns are never seen, so the field name serves as the caption too.
  for (const char* hidden : {"E_MAIL", "M_TEL", "HOME_POST", "ADDRESS1", "ADDRESS2"})
    rgrGrid->addColumn(QString::fromLatin1(hidden), QString::fromLatin1(hidden), 80).setVisible(false);
}

void TfrmKGH031::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  // The multi-argument arg fills all places in one pass, and the masked number (%3) is used in
  // both halves. The inner join drops a BA020MS member without a contract row. UNION ALL keeps a
  // person found in both tables as two rows.
  const QString sql = QStringLiteral(R"(
    SELECT MEMBER_NO, MEMBER_NAME, ID_NO, %1 AS MEM_CODE, %2 AS MEM_GUBUN, CANCEL_DATE, E_MAIL, M_TEL, HOME_POST,
           ADDRESS1, ADDRESS2
      FROM (SELECT A.MEMBER_NO, A.MEMBER_NAME, %3 AS ID_NO, A.GUEST_TYPE, C.CANCEL_DATE,
                   FN_ZA010MS_04(A.E_MAIL) AS E_MAIL, FN_ZA010MS_04(A.MOBILE_TEL) AS M_TEL, A.HOME_POST,
                   FN_ZA010MS_04(A.HOME_ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(A.HOME_ADDRESS2) AS ADDRESS2
              FROM BA020MS A
              JOIN AA010MS C ON C.APPLICATION_NO = A.APPLICATION_NO
             WHERE (A.MEMBER_NO LIKE :MEMBER_NO OR A.MEMBER_NAME LIKE :MEMBER_NO) AND C.USE_DATE_TO >= :TODAY
            UNION ALL
            SELECT A.MEMBER_NO, A.MEMBER_NAME, %3 AS ID_NO, A.GUEST_TYPE, A.CANCEL_DATE, %4 AS E_MAIL, %5 AS M_TEL,
                   %6 AS HOME_POST, %7 AS ADDRESS1, %8 AS ADDRESS2
              FROM BB010MS A
             WHERE (A.MEMBER_NO LIKE :MEMBER_NO OR A.MEMBER_NAME LIKE :MEMBER_NO) AND A.USE_DATE_TO >= :TODAY
               AND SUBSTR(A.MEMBER_NO, 1, 2) <> '00') M
     ORDER BY ID_NO)")
                          .arg(memberCode(), memberKindName(), masked(QStringLiteral("A.ID_NO")),
                               contact(QStringLiteral("FN_ZA010MS_04(K.EMAIL)")),
                               contact(QStringLiteral("FN_ZA010MS_04(K.TEL_NO)")), contact(QStringLiteral("K.ZIP_CODE")),
                               contact(QStringLiteral("FN_ZA010MS_04(K.ADDRESS1)")),
                               contact(QStringLiteral("FN_ZA010MS_04(K.ADDRESS2)")));
  qryQuery.prepare(sql);
  // One value serves the four LIKE tests: 12% finds numbers beginning with 12 and names beginning
  // with it.
  qryQuery.bind(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
  // Compared as eight-digit text, which sorts like the calendar; a membership ending today still
  // counts.
  qryQuery.bind(QStringLiteral("TODAY"), zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd")));
  cdsQuery.open(qryQuery);
  qryQuery.close();
  seasonlookup::ShowSearchResult(this, edtMemberNo);
}
