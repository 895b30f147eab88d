#pragma once
#include <QDate>
#include <QString>

// The three text lines of a season-ticket card.
namespace cardissue {

// Line 1, the ticket's kind: the print kind's name with the family tickets named after it
// ("통합권" + "패밀리권II" gives "통합권II"), the combined-resort names shortened, and
// "프리미엄" for round "70".
QString SeasonCardLine1(const QString& issueName, const QString& rateName, const QString& chasu);
// Line 2, the holder: a member ticket (number beginning "60") gets "[회원]" after at most 10
// bytes of the name, spaced by the name's length.
QString SeasonCardLine2(const QString& name, const QString& ticketNo);
// Line 3: "YY/YY+1시즌  <short number>" CR LF <second line>, the season of today.
QString SeasonCardLine3(const QDate& today, const QString& shortNo, const QString& secondLine);

}  // namespace cardissue
