/*
 * Checks that an address belongs to its zip code and returns an empty string when it is accepted,
 * else the message to show. An empty address or the one already stored passes without a query;
 * after that a match with a row of the zip code or with the member's home address is enough.
 */
#include "shell/zipaddress.h"

#include "platform/db/sqlquery.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

QString ZipAddressRefusal(DbConnection& db, const QString& zipCode, const QString& address1,
                          const AddressSources& also) {
  const QString address = address1.trimmed();
  if (address.isEmpty() || address == also.storedAddress1.trimmed()) return {};
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ADDRESS1, ADDRESS2, ADDRESS3 FROM ZX035MS WHERE ZIP_CODE = :ZIP_CODE"),
        {{QStringLiteral("ZIP_CODE"), QString(zipCode).remove(QLatin1Char('-')).trimmed()}});
  // One zip code can have several rows, so all are tried until one matches.
  while (q.next())
    if ((q.str(0) + QLatin1Char(' ') + q.str(1) + QLatin1Char(' ') + q.str(2)).trimmed() == address) return {};
  if (const QString member = also.memberNo.trimmed(); !member.isEmpty()) {
    SqlQuery m(db);
    m.run(QStringLiteral("SELECT FN_ZA010MS_04(HOME_ADDRESS1) AS HOME_ADDRESS1 FROM BA020MS WHERE MEMBER_NO = :MEMBER_NO"),
          {{QStringLiteral("MEMBER_NO"), member}});
    while (m.next())
      if (m.str(0).trimmed() == address) return {};
  }
  return QStringLiteral("주소1은(는) 우편번호의 주소가 아닙니다. 우편번호로 주소를 찾아 선택하십시오.");
}
