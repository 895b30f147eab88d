#pragma once
#include <QList>
#include <QString>

namespace zelu::db {
class DbConnection;
}

// The card companies of the common codes, as the payment dialog offers them for payments
// taken on a stand-alone terminal. Both throw zelu::db::DbError.
namespace zelu::payment {

struct CardCompany {
  QString code;
  QString name;
};

// The name of the company whose card numbers start with the six digits of bin: the
// card-prefix table (Z0023: ITEM1 the prefix, ITEM2 the company code) named by Z0021; empty
// when the prefix is unknown.
QString CardCompanyNameOfBin(db::DbConnection& db, const QString& bin);
// The same company with its code (ITEM2 of the prefix row); empty when the prefix is unknown.
CardCompany CardCompanyOfBin(db::DbConnection& db, const QString& bin);
// The companies offered for terminal payments (Z0022 rows with ITEM3 'Y'), by code.
QList<CardCompany> OfferedCardCompanies(db::DbConnection& db);

}  // namespace zelu::payment
