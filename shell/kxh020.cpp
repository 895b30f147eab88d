/*
 * Finds road-name addresses in ZX035MS by province, city and part of the road name, and hands the
 * chosen one back as a zip code and one address line. Picking a province refills the city box,
 * picking a city moves on to the road name, and Enter there searches. The province lookup and the
 * address search share qryQuery, so each closes it when its rows have been taken over. OK copies
 * the result out of the current row into ResultZipCode and ResultAddress.
 */
#include "shell/kxh020.h"

#include <QKeyEvent>

#include "shell/norowsfound.h"
#include "shell/zzc000.h"

namespace {
const QColor clKxh020MoneyGreen(0xC0, 0xDC, 0xC0);
}

TfrmKXH020::TfrmKXH020(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKXH020"));
  setWindowTitle(QStringLiteral("주소 Help"));
  SetClientSize(983, 348);
  rgrGrid->setDefaultRowHeight(22);

  auto* doCaption = new QLabel(QStringLiteral("* 시/도"), panSearch);
  Cbx_Do_Gubun = new QComboBox(panSearch);
  Cbx_Do_Gubun->setObjectName(QStringLiteral("Cbx_Do_Gubun"));
  Cbx_Do_Gubun->setEditable(true);
  Cbx_Do_Gubun->addItems({QStringLiteral("강원도"), QStringLiteral("경기도"), QStringLiteral("경상남도"),
                          QStringLiteral("경상북도"), QStringLiteral("광주광역시"), QStringLiteral("대구광역시"),
                          QStringLiteral("대전광역시"), QStringLiteral("부산광역시"), QStringLiteral("서울특별시"),
                          QStringLiteral("세종특별자치시"), QStringLiteral("울산광역시"), QStringLiteral("인천광역시"),
                          QStringLiteral("전라남도"), QStringLiteral("전라북도"), QStringLiteral("제주특별자치도"),
                          QStringLiteral("충청남도"), QStringLiteral("충청북도")});
  Cbx_Do_Gubun->setMaxVisibleItems(31);
  // On an editable combo this changes the text alone; the current index stays on the first item.
  // The queries therefore read currentText(), which also covers a province typed by hand.
  Cbx_Do_Gubun->setCurrentText(QStringLiteral("전라북도"));
  Cbx_Do_Gubun->setFixedWidth(130);
  auto* cityCaption = new QLabel(QStringLiteral("시/군/구"), panSearch);
  Cbx_City_Gubun = new QComboBox(panSearch);
  Cbx_City_Gubun->setObjectName(QStringLiteral("Cbx_City_Gubun"));
  Cbx_City_Gubun->setEditable(true);
  // The box has no items yet: they arrive when a province is picked. Until then this text alone is
  // the city condition.
  Cbx_City_Gubun->setCurrentText(QStringLiteral("젤루군"));  // the resort's county
  Cbx_City_Gubun->setFixedWidth(130);
  lbl_Address3 = new QLabel(QStringLiteral("신도로명"), panSearch);
  lbl_Address3->setObjectName(QStringLiteral("lbl_Address3"));
  edt_Address3 = new QLineEdit(panSearch);
  edt_Address3->setObjectName(QStringLiteral("edt_Address3"));
  edt_Address3->setMaxLength(45);
  edt_Address3->setFixedWidth(200);
  edt_Address3->installEventFilter(this);
  BindEnterExit(Cbx_Do_Gubun);
  BindEnterExit(Cbx_City_Gubun);
  BindEnterExit(edt_Address3);
  int at = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{doCaption, Cbx_Do_Gubun, cityCaption, Cbx_City_Gubun, lbl_Address3,
                                                    edt_Address3})
    searchRow()->insertWidget(at++, w);
  // activated is sent for a choice made by the user, not for changes made in code, so setting the
  // texts above or the index in Cbx_Do_GubunClick starts no handler.
  connect(Cbx_Do_Gubun, &QComboBox::activated, this, [this] { RunHandler([this] { Cbx_Do_GubunClick(); }); });
  connect(Cbx_City_Gubun, &QComboBox::activated, this, [this] { RunHandler([this] { Cbx_City_GubunClick(); }); });

  rgrGrid->addColumn(QStringLiteral("ZIP_CODE"), QStringLiteral("우편번호"), 72).setColor(clKxh020MoneyGreen);
  rgrGrid->addColumn(QStringLiteral("ADDRESS"), QStringLiteral("신주소(도로명)"), 355).setColor(clKxh020MoneyGreen);
  rgrGrid->addColumn(QStringLiteral("POST_BOX"), QStringLiteral("신주소(지번)"), 110).setColor(clKxh020MoneyGreen);
}

void TfrmKXH020::Cbx_Do_GubunClick() {
  // Grouping reduces the many addresses of a province to one row per city. Column 1 of the result
  // is ADDRESS2, the city.
  qryQuery.prepare(QStringLiteral("SELECT ADDRESS1, ADDRESS2 FROM ZX035MS WHERE ADDRESS1 = :ADDRESS1 "
                                  "GROUP BY ADDRESS1, ADDRESS2 ORDER BY ADDRESS1, ADDRESS2 ASC"));
  qryQuery.bind(QStringLiteral("ADDRESS1"), Cbx_Do_Gubun->currentText());
  qryQuery.execOrThrow();
  QStringList cities;
  while (qryQuery.next()) cities << qryQuery.str(1);
  qryQuery.close();
  Cbx_City_Gubun->clear();
  Cbx_City_Gubun->addItems(cities);
  // The first city becomes the condition at once, so the city always belongs to the province just
  // picked unless the clerk changes it.
  if (!cities.isEmpty()) Cbx_City_Gubun->setCurrentIndex(0);
}

void TfrmKXH020::Cbx_City_GubunClick() { edt_Address3->setFocus(); }

void TfrmKXH020::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  edt_Address3->setFocus();
  // A road name is required, and blanks alone do not count as one; otherwise the LIKE below would
  // match a whole city or province.
  if (edt_Address3->text().trimmed().isEmpty()) {
    ShowInfoMessage(lbl_Address3->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
    edt_Address3->setFocus();
    return;
  }
  rgrGrid->column(1).setTitle(QStringLiteral("신주소(도로명)"));
  rgrGrid->column(2).setTitle(QStringLiteral("신주소(지번)"));
  cdsQuery.close();
  // A missing part leaves a blank, not an empty address.
  const QString select = QStringLiteral(
      "SELECT ZIP_CODE, COALESCE(ADDRESS1, '') || ' ' || COALESCE(ADDRESS2, '') || ' ' || COALESCE(ADDRESS3, '') "
      "AS ADDRESS, POST_BOX FROM ZX035MS WHERE ADDRESS1 = :ADDRESS1 ");
  // A blank city widens the search to the whole province. The same flag controls the condition and
  // its binding, so :ADDRESS2 is bound just when the statement contains it.
  const bool withCity = !Cbx_City_Gubun->currentText().trimmed().isEmpty();
  qryQuery.prepare(select + (withCity ? QStringLiteral("AND ADDRESS2 = :ADDRESS2 ") : QString()) +
                   QStringLiteral("AND ADDRESS3 LIKE :ADDRESS3 ORDER BY ADDRESS1, ADDRESS2, ADDRESS3, ZIP_CODE"));
  qryQuery.bind(QStringLiteral("ADDRESS1"), Cbx_Do_Gubun->currentText());
  if (withCity) qryQuery.bind(QStringLiteral("ADDRESS2"), Cbx_City_Gubun->currentText());
  qryQuery.bind(QStringLiteral("ADDRESS3"), QStringLiteral("%") + edt_Address3->text() + QStringLiteral("%"));
  cdsQuery.open(qryQuery);
  qryQuery.close();
  if (!cdsQuery.isEmpty()) {
    rgrGrid->view()->setFocus();
  } else {
    ShowInfoMessage(NoRowsFoundText);
    edt_Address3->setFocus();
  }
}

void TfrmKXH020::bbtOKClick() {
  TfrmZZH020::bbtOKClick();
  // Indexes follow the SELECT list: 0 is ZIP_CODE, 1 the joined ADDRESS. POST_BOX is for display
  // and is not handed back.
  ResultZipCode = CurrentText(0);
  ResultAddress = CurrentText(1);
}

bool TfrmKXH020::edt_Address3KeyPress(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  bbtSearch->click();
  return true;
}

bool TfrmKXH020::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edt_Address3 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool taken = false;
    RunHandler([&] { taken = edt_Address3KeyPress(key); });
    if (taken) return true;
  }
  return TfrmZZH020::eventFilter(watched, event);
}
