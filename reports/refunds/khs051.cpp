#include "reports/refunds/khs051.h"

#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QHBoxLayout>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "reports/codefield.h"
#include "reports/refunds/rangereport.h"
#include "shell/norowsfound.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {

// The coupons ("76…", a prefix the server can estimate from its statistics) issued in the
// period to a stay that checked in no earlier than 10 days before the from date, with the
// stay, the room amount of the coupon's night (R) and the name of the coupon's business place.
const char* const kCouponRows = R"(
SELECT K.TASK_DATE, K.UPJANG_CODE, K.RSV_NO, K.MANAGE_NO, K.SEQ_NO, K.GUEST_TYPE, K.COUPON_NO, J.UPJANG_NAME,
       S.ROOM_NO, S.ROOM_TYPE, S.MEMBER_NO, COALESCE(S.CHECKIN_DATE, '') || '~' || COALESCE(S.CHECKOUT_DATE, '') AS OUT_DATE,
       N.UNIT_AMT AS ROOM_AMT
  FROM DA091MS K
  JOIN DA010MS S ON S.RSV_NO = K.RSV_NO AND S.MANAGE_NO = K.MANAGE_NO
  LEFT JOIN DA030MS N ON N.TASK_DATE = K.TASK_DATE AND N.UPJANG_CODE = K.UPJANG_CODE AND N.RSV_NO = K.RSV_NO
                     AND N.MANAGE_NO = K.MANAGE_NO
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.UPJANG_CODE
 WHERE K.TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE AND K.COUPON_NO LIKE '76%'
   AND S.CHECKIN_DATE >= (SELECT YMD_ADD_DAYS(:FROM_DATE, -10)))";

// Every sale line carrying a coupon number of the period. Which lines count is decided per line
// by the sums below, not here: a condition here would make the account index be read past the
// coupon numbers to the end.
const char* const kCouponSales = R"(
SELECT I.ACCEPT_MEMBER_NO AS COUPON_NO, I.SALE_DATE, I.UPJANG_CODE, I.SALE_AMT, I.DC_RATE
  FROM IA010MS I
 WHERE I.ACCEPT_MEMBER_NO IN (SELECT COUPON_NO FROM DA091MS WHERE TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE))";

// What each coupon took at the listed outlets since 10 days before the from date (discount 0
// or 100 % only; the day 10 days back is a one-row subquery, worked out once); FOOD_ONLY is
// "3002" without "3016". Each column sums only its outlet's lines (FILTER), so a line costs one
// addition instead of ten; a coupon without lines gets NULL here and 0 where it is listed.
const QString kOutletUses = QStringLiteral(R"(
SELECT L.COUPON_NO,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '3002') AS BIGINT) AS FOOD_ONLY,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE IN ('3002', '3016')) AS BIGINT) AS AMT_3002,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '5002') AS BIGINT) AS AMT_5002,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '4053') AS BIGINT) AS AMT_4053,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '5073') AS BIGINT) AS AMT_5073,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '5001') AS BIGINT) AS AMT_5001,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '5003') AS BIGINT) AS AMT_5003,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '5008') AS BIGINT) AS AMT_5008,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '5012') AS BIGINT) AS AMT_5012,
       CAST(SUM(L.AMT) FILTER (WHERE L.UPJANG_CODE = '5004') AS BIGINT) AS AMT_5004
  FROM (SELECT S.COUPON_NO, S.UPJANG_CODE,
               CASE WHEN S.SALE_DATE >= (SELECT YMD_ADD_DAYS(:FROM_DATE, -10)) AND S.DC_RATE IN (0, 100) THEN S.SALE_AMT
                    ELSE 0 END AS AMT
          FROM (%1) S) L
 GROUP BY L.COUPON_NO)")
                                  .arg(QLatin1String(kCouponSales));

// The coupon rows C with their package P (the definition valid on the from date for the coupon's
// guest type, the season of its place on its day and the stay's room type; none, when none is)
// and its master M and detail D names. Where several definitions of one guest type, season and
// room type are valid on the from date, the one valid from the latest day (then the highest
// number) is the coupon's: a coupon is one row, priced once.
const QString kPackagedCoupons = QStringLiteral(R"(
  FROM (%1) C
  LEFT JOIN CX011MS X ON X.UPJANG_CODE = C.UPJANG_CODE AND X.USE_DATE = C.TASK_DATE
  LEFT JOIN (SELECT V.*, ROW_NUMBER() OVER (PARTITION BY V.GUEST_TYPE, V.SEASON_CODE, V.ROOM_TYPE
                                            ORDER BY V.USE_DATE_FROM DESC, V.PAKAGE_NO DESC) AS PICK
               FROM JI010MS V
              WHERE V.USE_DATE_FROM <= :FROM_DATE AND V.USE_DATE_TO >= :FROM_DATE) P
         ON P.GUEST_TYPE = C.GUEST_TYPE AND P.SEASON_CODE = X.SEASON_CODE AND P.ROOM_TYPE = C.ROOM_TYPE AND P.PICK = 1
  LEFT JOIN BA040MS M ON M.MEMBER_NO = P.PKG_MASTER_NO
  LEFT JOIN BA040MS D ON D.MEMBER_NO = P.PAKAGE_NO)")
                                         .arg(QLatin1String(kCouponRows));

// The coupon rows with their package and their outlet sums; R and every sum 0 when there is none.
const QString kCoupons = QStringLiteral(R"(
USES AS (%1),
COUPONS AS (
SELECT C.TASK_DATE, C.UPJANG_CODE, C.RSV_NO, C.GUEST_TYPE, C.COUPON_NO, C.UPJANG_NAME, C.ROOM_NO, C.ROOM_TYPE, C.MEMBER_NO,
       C.OUT_DATE, SUBSTR(C.GUEST_TYPE, 3, 1) AS COUPON_QTY, P.PKG_MASTER_NO AS PKG_NO, M.MEMBER_NAME AS PKG_NAME,
       D.MEMBER_NAME AS PKG_DETAIL_NAME, P.SALE_AMT AS PKG_PRICE, COALESCE(C.ROOM_AMT, 0) AS ROOM_AMT,
       COALESCE(U.FOOD_ONLY, 0) AS FOOD_ONLY, COALESCE(U.AMT_3002, 0) AS AMT_3002, COALESCE(U.AMT_5002, 0) AS AMT_5002,
       COALESCE(U.AMT_4053, 0) AS AMT_4053, COALESCE(U.AMT_5073, 0) AS AMT_5073, COALESCE(U.AMT_5001, 0) AS AMT_5001,
       COALESCE(U.AMT_5003, 0) AS AMT_5003, COALESCE(U.AMT_5008, 0) AS AMT_5008, COALESCE(U.AMT_5012, 0) AS AMT_5012,
       COALESCE(U.AMT_5004, 0) AS AMT_5004
%2
  LEFT JOIN USES U ON U.COUPON_NO = C.COUPON_NO))")
                              .arg(kOutletUses, kPackagedCoupons);

// One row per coupon; U is the sum of all ten outlet columns. The room number sits in the
// column named GUEST_TYPE.
const QString kCouponSql = QStringLiteral(R"(
WITH %1,
LISTED AS (
SELECT C.*, C.ROOM_AMT + C.AMT_3002 + C.AMT_5002 + C.AMT_4053 + C.AMT_5073 + C.AMT_5001 + C.AMT_5003 + C.AMT_5008
          + C.AMT_5012 + C.AMT_5004 AS USE_AMT_TOTAL
  FROM COUPONS C)
SELECT C.TASK_DATE AS SALE_DATE, C.PKG_NO, C.PKG_NAME, 1 AS PKG_QTY, C.UPJANG_CODE, C.ROOM_NO AS GUEST_TYPE, C.ROOM_TYPE,
       C.PKG_DETAIL_NAME, C.COUPON_NO, C.COUPON_QTY, C.OUT_DATE, C.PKG_PRICE AS PKG_AMT,
       C.PKG_PRICE - C.USE_AMT_TOTAL AS SUB_AMT, C.USE_AMT_TOTAL, C.ROOM_AMT, C.AMT_3002, C.AMT_5002, C.AMT_4053,
       C.AMT_5073, C.AMT_5001, C.AMT_5003, C.AMT_5012, C.AMT_5008, C.AMT_5004, C.MEMBER_NO, B.MEMBER_NAME
  FROM LISTED C
  LEFT JOIN BA040MS B ON B.MEMBER_NO = C.MEMBER_NO
 WHERE (C.PKG_NO = :PKG_NO OR CAST(:PKG_NO AS VARCHAR(10)) IS NULL)
 ORDER BY C.TASK_DATE, C.COUPON_NO)")
                                 .arg(kCoupons);

// KHS052 is read in two statements and put together here, so neither the server nor SQLite
// joins, numbers or sorts the list's wide rows: the period's coupons in the list's order with
// their package and room line, and the sale lines of the period's coupons, summed here per day
// and outlet. The ski school ("5004") only counts for the "66" guest types, whose coupons also count
// the package price and room amount twice.
const char* const kUseOutlets = "'3002', '5002', '5073', '5001', '5003', '5008', '5012'";
const char* const kSkiSchool = "5004";

// The coupons in the list's order; ROOM_DATE is the first night of the reservation.
const QString kUseCouponsSql = QStringLiteral(R"(
SELECT C.TASK_DATE, C.COUPON_NO, C.GUEST_TYPE, C.ROOM_NO, C.ROOM_TYPE, C.OUT_DATE, C.UPJANG_NAME,
       CAST(COALESCE(C.ROOM_AMT, 0) AS BIGINT) AS ROOM_AMT,
       (SELECT MIN(N.TASK_DATE) FROM DA030MS N WHERE N.RSV_NO = C.RSV_NO) AS ROOM_DATE,
       M.MEMBER_NAME AS PKG_NAME, D.MEMBER_NAME AS PKG_DETAIL_NAME, CAST(P.SALE_AMT AS BIGINT) AS PKG_PRICE
%1
 ORDER BY C.TASK_DATE, C.COUPON_NO)")
                                      .arg(kPackagedCoupons);

// The sale lines of the period's coupons that count by the rule of their 이용금액 합계: since 10
// days before the from date, discount 0 or 100 %, at the list's outlets; summed per coupon, day
// and outlet by the reader. Each coupon number is looked up in the account index (the lines
// are read from the index alone): SQLite by IN, the server by one index scan over the array of
// the numbers, a plan that rests on no statistics, so rows just written and not yet analysed
// are read the same way.
const char* const kPeriodCoupons =
    "SELECT K.COUPON_NO FROM DA091MS K WHERE K.TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE AND K.COUPON_NO LIKE '76%'";
const QString kUseLines = QStringLiteral(R"(
SELECT I.ACCEPT_MEMBER_NO AS COUPON_NO, I.SALE_DATE, I.UPJANG_CODE, I.SALE_AMT
  FROM IA010MS I
 WHERE I.ACCEPT_MEMBER_NO %1 AND I.SALE_DATE >= (SELECT YMD_ADD_DAYS(:FROM_DATE, -10)) AND I.DC_RATE IN (0, 100)
   AND I.UPJANG_CODE IN (%2, '%3'))");
// `match` takes the period's coupon numbers as its %1.
QString UseLinesSql(const char* match) {
  return kUseLines.arg(QString::fromLatin1(match).arg(QLatin1String(kPeriodCoupons)), QLatin1String(kUseOutlets),
                       QLatin1String(kSkiSchool));
}
const QString kUseLinesSql = UseLinesSql("IN (%1)");
const QString kUseLinesServerSql = UseLinesSql("= ANY (ARRAY(%1))");
const QStringList kCouponUseFields = {"TASK_DATE", "PKG_NAME", "ROOM_NO", "ROOM_TYPE", "PKG_DETAIL_NAME", "COUPON_QTY", "OUT_DATE",
                                      "PKG_AMT", "SUB_AMT", "USE_AMT_TOTAL", "COUPON_NO", "SALE_DATE", "UPJANG_CODE", "AMT"};

// One coupon's room line (the last night of the reservation under the coupon's sequence, the
// coupon's place, R) and its uses per day and outlet by the rule of the coupon's row (the ten
// outlets, since 10 days before the from date, discount 0 or 100 %), so the lines add up to
// the row's 사용금액.
const QString kCouponDetailSql = QStringLiteral(R"(
SELECT L.COUPON_NO, L.USE_DATE, L.UPJANG_NAME, L.AMT
  FROM (SELECT 0 AS LINE, C.COUPON_NO,
               (SELECT MAX(N.TASK_DATE) FROM DA030MS N WHERE N.RSV_NO = C.RSV_NO AND N.MANAGE_NO = C.SEQ_NO) AS USE_DATE,
               C.UPJANG_NAME, C.ROOM_AMT AS AMT
          FROM (%1) C
         WHERE C.COUPON_NO = :COUPON_NO
        UNION ALL
        SELECT 1, I.ACCEPT_MEMBER_NO, I.SALE_DATE, J.UPJANG_NAME, CAST(SUM(I.SALE_AMT) AS BIGINT)
          FROM IA010MS I
          LEFT JOIN JA010MS J ON J.UPJANG_CODE = I.UPJANG_CODE
         WHERE I.ACCEPT_MEMBER_NO = :COUPON_NO AND I.SALE_DATE >= (SELECT YMD_ADD_DAYS(:FROM_DATE, -10))
           AND I.DC_RATE IN (0, 100)
           AND I.UPJANG_CODE IN ('3002', '3016', '5002', '4053', '5073', '5001', '5003', '5008', '5012', '5004')
         GROUP BY I.ACCEPT_MEMBER_NO, I.SALE_DATE, I.UPJANG_CODE, J.UPJANG_NAME
        HAVING SUM(I.SALE_AMT) <> 0) L
 ORDER BY L.LINE, L.USE_DATE, L.UPJANG_NAME)")
                                       .arg(QLatin1String(kCouponRows));

const std::vector<RangeColumn> kCouponColumns = {
    {"SALE_DATE", "영업일자", 70},       {"PKG_NO", "PKG_NO", 85},           {"PKG_NAME", "패키지명", 120},
    {"PKG_QTY", "수량", 45, true},       {"UPJANG_CODE", "업장코드", 55},    {"GUEST_TYPE", "객실번호", 60},
    {"ROOM_TYPE", "객실형", 50},         {"PKG_DETAIL_NAME", "PKG 세부명", 120}, {"COUPON_NO", "쿠폰번호", 90},
    {"COUPON_QTY", "쿠폰수량", 55},      {"OUT_DATE", "객실사용기간", 150},  {"PKG_AMT", "예상매출", 80, true},
    {"SUB_AMT", "미사용매출", 80, true}, {"USE_AMT_TOTAL", "매출합계", 80, true}, {"ROOM_AMT", "객실", 75, true},
    {"AMT_3002", "식음", 70, true},      {"AMT_5002", "곤도라", 70, true},   {"AMT_4053", "사우나", 70, true},
    {"AMT_5073", "세인트휴", 70, true},  {"AMT_5001", "리프트", 70, true},   {"AMT_5003", "렌탈", 70, true},
    {"AMT_5012", "물썰매", 70, true},    {"AMT_5008", "눈썰매", 70, true},   {"AMT_5004", "스키학교", 70, true},
    {"MEMBER_NO", "고객구분번호", 90},   {"MEMBER_NAME", "고객구분명", 110}};
const std::vector<RangeFooter> kCouponFooters = {{"PKG_QTY", "PKG_QTY"}, {"PKG_AMT", "PKG_AMT"}};

const std::vector<RangeColumn> kCouponUseColumns = {
    {"TASK_DATE", "발행일자", 70},           {"PKG_NAME", "패키지명", 120},        {"ROOM_NO", "객실번호", 60},
    {"ROOM_TYPE", "객실타입", 55},           {"PKG_DETAIL_NAME", "패키지 세부내용", 130}, {"COUPON_QTY", "쿠폰수량", 55},
    {"OUT_DATE", "체크인/체크아웃 일자", 150}, {"PKG_AMT", "패키지금액", 80, true},   {"SUB_AMT", "미사용금액", 80, true},
    {"USE_AMT_TOTAL", "이용금액 합계", 90, true}, {"COUPON_NO", "쿠폰번호", 90},    {"SALE_DATE", "이용일자", 70},
    {"UPJANG_CODE", "업장명", 110},          {"AMT", "이용금액", 80, true}};

const std::vector<RangeColumn> kDetailColumns = {
    {"COUPON_NO", "쿠폰번호", 90}, {"USE_DATE", "이용일자", 70}, {"UPJANG_NAME", "이용업장명", 110}, {"AMT", "이용금액", 75, true}};

// Shows a screen made by the factory as a modal window of its own and returns when it has
// closed, with the values it left in its properties for its caller at that moment.
QVariantMap RunModal(QWidget* form, const QSize& size, const QStringList& properties) {
  struct HideWatch : QObject {
    QPointer<QWidget> form;
    QStringList names;
    QVariantMap values;
    QEventLoop loop;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == form && event->type() == QEvent::Hide) {
        for (const QString& name : names) values.insert(name, form->property(name.toLatin1().constData()));
        loop.quit();
      }
      return false;
    }
  } watch;
  watch.form = form;
  watch.names = properties;
  form->setWindowFlags(Qt::Dialog);
  form->setWindowModality(Qt::ApplicationModal);
  form->resize(size);
  form->installEventFilter(&watch);
  form->show();
  if (watch.form && watch.form->isVisible()) watch.loop.exec();
  if (watch.form) watch.form->removeEventFilter(&watch);
  return watch.values;
}

void PrepareList(TfrmZZS020* form, const QString& sql, TwMaskEdit* from, TwMaskEdit* to) {
  form->cdsQuery.close();
  form->qryQuery.prepare(sql);
  form->qryQuery.bind(QStringLiteral("FROM_DATE"), from->Text());
  form->qryQuery.bind(QStringLiteral("TO_DATE"), to->Text());
}

void OpenList(TfrmZZS020* form, const std::vector<RangeColumn>& columns) {
  PackageListRead read(TfrmZZS020::FormConnection());
  form->cdsQuery.open(form->qryQuery);
  form->qryQuery.close();
  read.commit();
  for (const RangeColumn& c : columns)
    if (c.amount) form->cdsQuery.setFieldType(QString::fromLatin1(c.field), zelu::grid::DataType::Long);
}

}  // namespace

PackageListRead::PackageListRead(zelu::db::DbConnection& db) : snapshot_(db, zelu::db::TransactionKind::ReadSnapshot) {
  // Inside a caller's transaction the settings would outlast the list: its plans stay as they are.
  if (!snapshot_.ownsTransaction()) return;
  zelu::db::SqlQuery q(db);
  for (const QString& statement : db.dialect().serialReadStatements()) q.run(statement);
}

QString PackageCouponSql() { return kCouponSql; }
QString PackageCouponUseLinesSql(zelu::db::Backend backend) {
  return backend == zelu::db::Backend::Postgres ? kUseLinesServerSql : kUseLinesSql;
}

QStringList PackageCouponUseFields() { return kCouponUseFields; }

void ReadPackageCouponUses(zelu::db::DbConnection& db, const QString& from, const QString& to,
                           const zelu::grid::Dataset::RowSink& add) {
  using zelu::db::SqlQuery;
  // A line sorts by its outlet's name, then its day, by their texts: an empty or absent name
  // first, on both backends.
  struct Line {
    QString outletKey;
    QString dayKey;
    QVariant outlet;  // the outlet's name
    QVariant day;
    qint64 amount;
    bool operator<(const Line& other) const {
      if (outletKey != other.outletKey) return outletKey < other.outletKey;
      if (dayKey != other.dayKey) return dayKey < other.dayKey;
      return amount < other.amount;
    }
  };
  struct Outlet {
    QVariant name;
    QString key;
  };
  // A coupon's uses per day and outlet, chained through `next` from its last one (-1 ends
  // the chain).
  struct Use {
    Line line;
    QString outlet;  // its code
    int next;
  };
  const auto runForPeriod = [&](SqlQuery& q, const QString& sql) {
    q.prepare(sql);
    q.raw().setForwardOnly(true);
    q.bind(QStringLiteral("FROM_DATE"), from);
    q.bind(QStringLiteral("TO_DATE"), to);
    q.execOrThrow();
  };
  PackageListRead read(db);
  SqlQuery q(db);
  QHash<QString, Outlet> outlets;
  q.run(QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE IN (%1, '%2')")
            .arg(QLatin1String(kUseOutlets), QLatin1String(kSkiSchool)));
  while (q.next()) outlets.insert(q.str(0), {q.value(1), q.str(1)});
  std::vector<Use> uses;
  QHash<QString, int> lastUse;
  runForPeriod(q, PackageCouponUseLinesSql(db.backend()));
  while (q.next()) {
    const QString coupon = q.str(0);
    const QString code = q.str(2);
    const QVariant day = q.value(1);
    const QString dayKey = day.toString();
    const qint64 amount = q.value(3).toLongLong();
    auto last = lastUse.find(coupon);
    if (last == lastUse.end()) last = lastUse.insert(coupon, -1);
    int u = *last;
    while (u >= 0 && (uses[static_cast<size_t>(u)].outlet != code || uses[static_cast<size_t>(u)].line.dayKey != dayKey))
      u = uses[static_cast<size_t>(u)].next;
    if (u >= 0) {
      uses[static_cast<size_t>(u)].line.amount += amount;
      continue;
    }
    const Outlet outlet = outlets.value(code);
    uses.push_back({{outlet.key, dayKey, outlet.name, day, amount}, code, *last});
    *last = static_cast<int>(uses.size()) - 1;
  }
  runForPeriod(q, kUseCouponsSql);
  std::vector<Line> lines;
  QVariant row[14];  // kCouponUseFields: the coupon's up to COUPON_NO, then the line's
  while (q.next()) {
    const QString guestType = q.str(2);
    const qint64 times = guestType.startsWith(QLatin1String("66")) ? 2 : 1;
    const QVariant outlet = q.value(6);
    const QVariant day = q.value(8);
    lines.clear();
    lines.push_back({outlet.toString(), day.toString(), outlet, day, times * q.value(7).toLongLong()});
    for (int u = lastUse.value(q.str(1), -1); u >= 0; u = uses[static_cast<size_t>(u)].next) {
      const Use& use = uses[static_cast<size_t>(u)];
      if (use.line.amount != 0 && (use.outlet != QLatin1String(kSkiSchool) || times == 2)) lines.push_back(use.line);
    }
    qint64 total = 0;
    for (const Line& line : lines) total += line.amount;
    std::sort(lines.begin(), lines.end());
    const QVariant price = q.value(11);
    row[0] = q.value(0);
    row[1] = q.value(9);
    row[2] = q.value(3);
    row[3] = q.value(4);
    row[4] = q.value(10);
    row[5] = guestType.isNull() ? QVariant() : QVariant(guestType.mid(2, 1));
    row[6] = q.value(5);
    row[7] = price.isNull() ? QVariant() : QVariant(times * price.toLongLong());
    row[8] = price.isNull() ? QVariant() : QVariant(times * price.toLongLong() - total);
    row[9] = total;
    row[10] = q.value(1);
    for (const Line& line : lines) {
      row[11] = line.day;
      row[12] = line.outlet;
      row[13] = line.amount;
      add(row);
    }
  }
  q.close();
  read.commit();
}

QString PackageCouponDetailSql() { return kCouponDetailSql; }

TfrmKHS051::TfrmKHS051(QWidget* parent) : TfrmZZS020(parent), qryDetail(CreateQuery()) {
  setObjectName(QStringLiteral("frmKHS051"));
  AddPeriodEdits(this, lblTaskDate, medTaskDateFrom, medTaskDateTo);
  AddSearchControl(new QLabel(QStringLiteral("패키지마스타번호")));
  const CodeField master = AddCodeField(this, "edt_pkg_master_no", "bbt_pkg_master_no", "lbl_pkg_master_no", 160);
  edt_pkg_master_no = master.edit;
  edt_pkg_master_no->setMaxLength(10);
  edt_pkg_master_no->setFixedWidth(90);
  bbt_pkg_master_no = master.button;
  lbl_pkg_master_no = master.label;
  BindClick(bbt_pkg_master_no, &TfrmKHS051::bbt_pkg_master_noClick);
  HidePrintButtons(this);
  AddListColumns(rgrGrid, kCouponColumns, kCouponFooters);

  panDetailGrid = new QFrame(splSplitter);
  panDetailGrid->setObjectName(QStringLiteral("panDetailGrid"));
  panDetailGrid->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* detail = new QVBoxLayout(panDetailGrid);
  detail->setContentsMargins(2, 2, 2, 2);
  rgrDetail = new zelu::grid::Grid(panDetailGrid);
  rgrDetail->setObjectName(QStringLiteral("rgrDetail"));
  AddListColumns(rgrDetail, kDetailColumns, {});
  detail->addWidget(rgrDetail);
  bbt_DetailClose = NewButton(QStringLiteral("bbt_DetailClose"), QStringLiteral("Close"), panDetailGrid);
  detail->addWidget(bbt_DetailClose, 0, Qt::AlignRight);
  BindClick(bbt_DetailClose, &TfrmKHS051::bbt_DetailCloseClick);
  panDetailGrid->setMinimumWidth(380);  // the four columns without scrolling
  panDetailGrid->hide();
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridDblClick(); }); });
}

void TfrmKHS051::FormCreate() {
  TfrmZZS020::FormCreate();
  SetPeriodToYesterday(medTaskDateFrom, medTaskDateTo);
}

// The base search is not run here: its column menu stays empty on this screen.
void TfrmKHS051::bbtSearchClick() {
  Guard(bbtSearch);
  if (!CheckTaskDates(medTaskDateFrom, medTaskDateTo, lblTaskDate->text())) return;
  PrepareList(this, kCouponSql, medTaskDateFrom, medTaskDateTo);
  qryQuery.bind(QStringLiteral("PKG_NO"), edt_pkg_master_no->text().trimmed());
  RememberSearch(qryQuery);  // a coupon's detail reads this period, whatever the fields hold later
  OpenList(this, kCouponColumns);
  WriteSumFooters(rgrGrid, cdsQuery, kCouponFooters);
  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    medTaskDateFrom->setFocus(Qt::OtherFocusReason);
  }
}

// The master popup: its choice, number and name; closed without one it decides nothing.
void TfrmKHS051::bbt_pkg_master_noClick() {
  QWidget* popup = ScreenFactory::createFormClass(QStringLiteral("TfrmKHH051"));
  if (!popup) return;
  const QVariantMap chosen = RunModal(popup, QSize(549, 375), {QStringLiteral("PKG_MASTER_NO"), QStringLiteral("PKG_MASTER_NAME")});
  if (!chosen.value(QStringLiteral("PKG_MASTER_NO")).isValid()) return;
  edt_pkg_master_no->setText(chosen.value(QStringLiteral("PKG_MASTER_NO")).toString());
  lbl_pkg_master_no->setText(chosen.value(QStringLiteral("PKG_MASTER_NAME")).toString());
}

void TfrmKHS051::rgrGridDblClick() {
  if (cdsQuery.isEmpty() || rgrGrid->currentRow() < 0) return;
  panDetailGrid->show();
  rgrDetail->clearRows();
  qryDetail.prepare(kCouponDetailSql);
  BindSearched(qryDetail);
  qryDetail.bind(QStringLiteral("COUPON_NO"), cdsQuery.value(rgrGrid->currentRow(), QStringLiteral("COUPON_NO")).toString());
  qryDetail.execOrThrow();
  zelu::grid::Dataset* lines = rgrDetail->dataset();
  while (qryDetail.next()) {
    const int row = lines->appendRow();
    for (int field = 0; field < static_cast<int>(kDetailColumns.size()); ++field)
      lines->setValue(row, field, qryDetail.value(field).toString());
  }
  qryDetail.close();
}

void TfrmKHS051::bbt_DetailCloseClick() { panDetailGrid->hide(); }

TfrmKHS052::TfrmKHS052(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKHS052"));
  AddPeriodEdits(this, lblTaskDate, medTaskDateFrom, medTaskDateTo);
  HidePrintButtons(this);
  AddListColumns(rgrGrid, kCouponUseColumns, {});
}

void TfrmKHS052::FormCreate() {
  TfrmZZS020::FormCreate();
  SetPeriodToYesterday(medTaskDateFrom, medTaskDateTo);
}

void TfrmKHS052::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  if (!CheckTaskDates(medTaskDateFrom, medTaskDateTo, lblTaskDate->text())) return;
  cdsQuery.close();
  cdsQuery.open(kCouponUseFields, [this](const zelu::grid::Dataset::RowSink& add) {
    ReadPackageCouponUses(FormConnection(), medTaskDateFrom->Text(), medTaskDateTo->Text(), add);
  });
  for (const RangeColumn& c : kCouponUseColumns)
    if (c.amount) cdsQuery.setFieldType(QString::fromLatin1(c.field), zelu::grid::DataType::Long);
  if (cdsQuery.isEmpty()) ShowInfoMessage(NoRowsFoundText);
}
