#include "accounting/receivables/kbs040_print.h"

#include "platform/db/readrules.h"
#include "platform/db/sqlquery.h"

using zelu::grid::DataType;
using namespace zelu::report;

namespace {
// One line per charge date and place of the period (also a place without its name row). The
// paid column holds every payment of the period, each once: on the first line of a date those
// since the date before (from the period's start for the first date), up to the date, on the
// last date up to the period's end. Payments before the period are carried in the balance with
// the charges before it; payments after the period's end are not the period's, so each line's
// unpaid balance is every charge up to the line less every payment counted so far, and the last
// one is what the member owed at the period's end, whenever the letter is printed.
const char* const kChargeLinesSql = R"(
WITH L AS (
  SELECT K.SALE_DATE, K.UPJANG_CODE, J.UPJANG_NAME, SUM(K.SALE_AMT) AS SALE_AMT
    FROM KB020MS K
    LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.UPJANG_CODE
   WHERE K.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
     AND K.MEMBER_NO = :MEMBER_NO
     AND K.UPJANG_CODE <> '9991'
   GROUP BY K.SALE_DATE, K.UPJANG_CODE, J.UPJANG_NAME),
D AS (
  SELECT L.*, (SELECT MAX(L2.SALE_DATE) FROM L L2 WHERE L2.SALE_DATE < L.SALE_DATE) AS DATE_BEFORE,
         CASE WHEN L.SALE_DATE = (SELECT MAX(L2.SALE_DATE) FROM L L2) THEN 1 ELSE 0 END AS LAST_DATE,
         CASE WHEN L.UPJANG_CODE = (SELECT MIN(L2.UPJANG_CODE) FROM L L2 WHERE L2.SALE_DATE = L.SALE_DATE)
              THEN 1 ELSE 0 END AS FIRST_OF_DATE
    FROM L),
C AS (
  SELECT SALE_DATE, UPJANG_CODE, SALE_AMT FROM KB020MS WHERE MEMBER_NO = :MEMBER_NO AND UPJANG_CODE <> '9991'),
P AS (
  SELECT IPGUM_DATE, IPGUM_AMT FROM KB030MS WHERE MEMBER_NO = :MEMBER_NO)
SELECT D.SALE_DATE, %1 AS UPJANG_NAME, D.SALE_AMT,
       CASE WHEN D.FIRST_OF_DATE = 1
            THEN (SELECT COALESCE(SUM(P.IPGUM_AMT), 0) FROM P
                   WHERE P.IPGUM_DATE >= :SALE_DATE_FROM AND (D.DATE_BEFORE IS NULL OR P.IPGUM_DATE > D.DATE_BEFORE)
                     AND P.IPGUM_DATE <= CASE WHEN D.LAST_DATE = 1 THEN :SALE_DATE_TO ELSE D.SALE_DATE END)
            ELSE 0 END AS IPGUM_AMT,
       (SELECT COALESCE(SUM(C.SALE_AMT), 0) FROM C
         WHERE C.SALE_DATE < D.SALE_DATE OR (C.SALE_DATE = D.SALE_DATE AND C.UPJANG_CODE <= D.UPJANG_CODE))
       - (SELECT COALESCE(SUM(P.IPGUM_AMT), 0) FROM P
           WHERE P.IPGUM_DATE <= CASE WHEN D.LAST_DATE = 1 THEN :SALE_DATE_TO ELSE D.SALE_DATE END) AS MI_IPGUM_AMT
  FROM D
 ORDER BY D.SALE_DATE, D.UPJANG_CODE)";

struct PrintColumn {
  const char* field;
  const char* title;
  double width;
  bool money;
};
const PrintColumn kChargePrintColumns[] = {
    {"SALE_DATE", "발생일자", 90, false}, {"UPJANG_NAME", "영업장", 150, false}, {"SALE_AMT", "발생금액", 100, true},
    {"IPGUM_AMT", "입금금액", 100, true}, {"MI_IPGUM_AMT", "미입금잔액", 100, true},
};
}  // namespace

QString LetterDateText(const QString& yyyymmdd) {
  const auto blankZero = [](QString part) {
    if (part.startsWith(QLatin1Char('0'))) part[0] = QLatin1Char(' ');
    return part;
  };
  return yyyymmdd.left(4) + QStringLiteral("년   ") + blankZero(yyyymmdd.mid(4, 2)) + QStringLiteral("월   ") +
         blankZero(yyyymmdd.mid(6, 2)) + QStringLiteral("일");
}

TfrmKBP040::TfrmKBP040() {
  setObjectName(QStringLiteral("frmKBP040"));
  qrlTitle->text = QStringLiteral("고객 미수금 청구");
  qrlCondition->enabled = false;

  const double w = qrpReport.pageWidth();
  // The addressee, the address and the period under the title.
  qrbHeader->height = 150;
  const auto line = [this](const char* name, double y, double x, double width, const QString& text) -> Element& {
    return qrbHeader->addLabel(QString::fromLatin1(name), {x, y, width, 18}, text).setFont(QStringLiteral("굴림"), 10);
  };
  line("QRLabel1", 62, 20, 80, QStringLiteral("수 신 인 :"));
  QRLabel6 = &line("QRLabel6", 62, 100, 160, QString());
  line("QRLabel7", 62, 260, 120, QStringLiteral("고객님 귀하"));
  line("QRLabel3", 84, 20, 80, QStringLiteral("주     소 : "));
  QRLabel4 = &line("QRLabel4", 84, 100, w - 120, QString());
  QRLabel5 = &line("QRLabel5", 104, 100, w - 120, QString());
  line("QRLabel21", 128, 20, 80, QStringLiteral("발생일자 :"));
  QRLabel22 = &line("QRLabel22", 128, 100, 300, QString());

  double total = 0;
  for (const PrintColumn& c : kChargePrintColumns) total += c.width;
  const double scale = w / total;
  Band& head = qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 20);
  head.addShape(QStringLiteral("qrsColumn"), {0, 0, w, 20}, QColor(230, 230, 230));
  Band& detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 16);
  double x = 0;
  for (const PrintColumn& c : kChargePrintColumns) {
    const QRectF cell(x + 2, 2, c.width * scale - 4, 16);
    const QString field = QString::fromLatin1(c.field);
    head.addLabel(QStringLiteral("qrlHead") + field, cell, QString::fromUtf8(c.title)).setAlignment(Qt::AlignCenter);
    Element& e = detail.addField(QStringLiteral("qrd") + field, cell.translated(0, -2), field);
    if (c.money) e.setFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (field == QLatin1String("SALE_DATE")) e.setFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter);
    x += c.width * scale;
  }

  // The account to pay into, the date line and the sign-off.
  Band& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 230);
  const auto item = [&summary](const char* name, double y, double x, double width, const QString& text) -> Element& {
    return summary.addLabel(QString::fromLatin1(name), {x, y, width, 18}, text).setFont(QStringLiteral("굴림"), 10);
  };
  summary.addShape(QStringLiteral("qrsBank"), {20, 20, w - 40, 76}, QColor(), Qt::black);
  item("QRLabel14", 26, 40, 80, QStringLiteral("은      행 :"));
  QRLabel8 = &item("QRLabel8", 26, 130, 250, QString());
  item("QRLabel9", 48, 40, 80, QStringLiteral("계좌번호 :"));
  QRLabel10 = &item("QRLabel10", 48, 130, 250, QString());
  item("QRLabel11", 70, 40, 80, QStringLiteral("예금주 :"));
  QRLabel12 = &item("QRLabel12", 70, 130, 250, QString());
  QRLabel13 = &item("QRLabel13", 120, 0, w, QString()).setAlignment(Qt::AlignCenter);
  item("QRLabel15", 160, 0, w, QStringLiteral("젤 루 리 조 트")).setFont(QStringLiteral("굴림"), 14, true).setAlignment(Qt::AlignCenter);
  item("QRLabel16", 190, 0, w, QStringLiteral("대표자 : XXX")).setAlignment(Qt::AlignCenter);
}

qint64 LetterOwed(zelu::db::DbConnection& db, const QString& saleDateFrom, const QString& saleDateTo,
                  const QString& memberNo) {
  zelu::db::SqlQuery q(db);
  q.prepare(QString::fromUtf8(kChargeLinesSql).arg(QStringLiteral("D.UPJANG_NAME")));
  q.bind(QStringLiteral("SALE_DATE_FROM"), saleDateFrom);
  q.bind(QStringLiteral("SALE_DATE_TO"), saleDateTo);
  q.bind(QStringLiteral("MEMBER_NO"), memberNo);
  q.execOrThrow();
  qint64 owed = 0;
  while (q.next()) owed = q.value(QStringLiteral("MI_IPGUM_AMT")).toLongLong();
  return owed;
}

void TfrmKBP040::Open(const QString& saleDateFrom, const QString& saleDateTo, const QString& memberNo) {
  qryQuery.prepare(QString::fromUtf8(kChargeLinesSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("D.UPJANG_NAME"))));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), saleDateFrom);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), saleDateTo);
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo);
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("SALE_DATE"), DataType::Date);
  for (const PrintColumn& c : kChargePrintColumns)
    if (c.money) cdsQuery.setFieldType(QString::fromLatin1(c.field), DataType::Long);
}
