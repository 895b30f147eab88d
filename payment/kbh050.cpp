#include "payment/kbh050.h"

#include <QHBoxLayout>

#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzi000.h"

namespace {
const QColor clMoneyGreen(0xC0, 0xDC, 0xC0);

// The receptions of the applicant in one season; aggregated into one row of greatest values.
// The identification number is compared on its first seven digits, so those are the searched
// ones and are not read again; the list's telephone number comes as stored (read in clear for
// the rows shown), the aggregated row's is the greatest clear one.
QString applicantSql(bool aggregated) {
  if (aggregated)
    return QStringLiteral(
        "SELECT MAX(APPLICANT_NAME) AS APPLICANT_NAME, MAX(CAST(:ID_NO AS VARCHAR(7))) AS ID_NO, "
        "MAX(FN_ZA010MS_04(TEL_NO)) AS TEL_NO FROM KG220MS WHERE APPLICANT_NAME = :APPLICANT_NAME "
        "AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO AND SEASON_YEAR = :SEASON_YEAR");
  return QStringLiteral(
      "SELECT APPLICANT_NAME AS APPLICANT_NAME, CAST(:ID_NO AS VARCHAR(7)) AS ID_NO, TEL_NO "
      "FROM KG220MS WHERE APPLICANT_NAME = :APPLICANT_NAME "
      "AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO AND SEASON_YEAR = :SEASON_YEAR ORDER BY APPLICANT_NAME");
}
}  // namespace

TfrmKBH050::TfrmKBH050(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKBH050"));
  setWindowTitle(QStringLiteral("고객정보 Help"));
  ChkBox = new QCheckBox(QStringLiteral("신규 등록"), panSearch);
  ChkBox->setObjectName(QStringLiteral("ChkBox"));
  searchRow()->insertWidget(0, ChkBox);
  // Only a tick (Space or the mouse) declares a new customer; Tab, arrows and Enter decide
  // nothing. Taking the tick back shows last season's row again.
  connect(ChkBox, &QCheckBox::clicked, this, [this] { RunHandler([this] { ChkBoxClick(); }); });

  const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
  rgrGrid->addColumn(QStringLiteral("APPLICANT_NAME"), QStringLiteral("이름"), 124).setAlignment(centred).setColor(clMoneyGreen);
  rgrGrid->addColumn(QStringLiteral("ID_NO"), QStringLiteral("생년월일"), 204).setAlignment(centred).setColor(clMoneyGreen);
  rgrGrid->addColumn(QStringLiteral("TEL_NO"), QStringLiteral("핸드폰"), 138).setAlignment(centred).setColor(clMoneyGreen);
}

void TfrmKBH050::FormShow() {
  TfrmZZH020::FormShow();
  bbtSearch->click();
}

void TfrmKBH050::bbtSearchClick() {
  cdsQuery.close();
  if (!ChkBox->isChecked()) {
    TfrmZZI000::ShowPersonalInClear(cdsQuery, {});
    qryQuery.prepare(applicantSql(true));
    qryQuery.bind(QStringLiteral("APPLICANT_NAME"), CustomerLookupName);
    qryQuery.bind(QStringLiteral("ID_NO"), CustomerLookupIdNo);
    qryQuery.bind(QStringLiteral("SEASON_YEAR"), GetPrevSeasonYear());
    cdsQuery.open(qryQuery);
    qryQuery.close();
    CustomerLookupResult = QStringLiteral("1");
    rgrGrid->view()->setFocus();
    TfrmZZH020::bbtSearchClick();
    return;
  }
  NewRegistrationQuery(true);
}

void TfrmKBH050::NewRegistrationQuery(bool aggregated) {
  // A new customer is looked up in the current season.
  cdsQuery.close();
  TfrmZZI000::ShowPersonalInClear(cdsQuery, aggregated ? QStringList() : QStringList{QStringLiteral("TEL_NO")});
  qryQuery.prepare(applicantSql(aggregated));
  qryQuery.bind(QStringLiteral("APPLICANT_NAME"), CustomerLookupName);
  qryQuery.bind(QStringLiteral("ID_NO"), CustomerLookupIdNo);
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
  cdsQuery.open(qryQuery);
  qryQuery.close();
  CustomerLookupResult = QStringLiteral("0");
  ShowInfoMessage(QStringLiteral("시즌권 신규 등록하시겠습니까?"));
}

void TfrmKBH050::ChkBoxClick() {
  if (ChkBox->isChecked())
    NewRegistrationQuery(false);
  else
    bbtSearchClick();
}
