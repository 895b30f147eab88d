#pragma once
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace zelu::db {
class SqlQuery;
}
namespace zelu::grid {
class Grid;
}

// What the gate-use screens share: the weekday of the business calendar, the lift names of
// the gate ids, the photo box with its note, and the statements on the gate system's tables.

// The one-letter weekday of ZX020MS row Z ("1" Sunday … "7" Saturday); empty without a row.
inline const QString kWeekdaySql = QStringLiteral(
    "CASE Z.YOIL_CODE WHEN '1' THEN '일' WHEN '2' THEN '월' WHEN '3' THEN '화' WHEN '4' THEN '수' "
    "WHEN '5' THEN '목' WHEN '6' THEN '금' WHEN '7' THEN '토' END");

// The season's sale start: FROM_DATE of the KG280MS row of the current season year that is
// on sale for season tickets (ACCEPT_GUBUN "10"); empty without one.
QString SeasonSaleStart(zelu::db::SqlQuery& query);

// The lift at a gate id; an unknown id is shown as its number.
QString LiftName(const QString& gateId);

// Prepares a statement on the gate tables (RFGATE., gatelink.) for the query's connection.
void PrepareGateSql(zelu::db::SqlQuery& query, const QString& sql);

// Runs the prepared query and fills the grid by position, in the order the rows come.
void FillGridByPosition(zelu::grid::Grid* grid, zelu::db::SqlQuery& query);

// The photo box: the loader fills it; the note "사진 파일이 / 존재하지 / 않습니다." stands in
// its place when nothing was loaded.
QLabel* NewPhotoBox(const QString& name, QWidget* parent);
QLabel* NewPhotoNote(QWidget* parent);
void ShowPhoto(QLabel* photo, QLabel* note, const std::function<void(QLabel*)>& load);
void ClearPhoto(QLabel* photo, QLabel* note);
