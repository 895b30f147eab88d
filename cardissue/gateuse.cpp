/*
 * Holds the helpers for gate-use screens: lift names, the sale start lookup, gate statements and
 * the photo box. For a gate list, the caller prepares with PrepareGateSql, binds its values, then
 * calls FillGridByPosition, which runs the query. The query object belongs to the caller and is
 * closed before preparing and after reading, so one object can serve several statements in turn.
 */
#include "cardissue/gateuse.h"

#include <QLabel>

#include "platform/db/gate.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "shell/photo.h"
#include "shell/services.h"

namespace {

struct Lift {
  int gateId;
  const char* name;
};
// The ids have gaps, so LiftName searches the table instead of indexing it.
constexpr Lift kLifts[] = {
    {2, "테벨"},  {3, "마온무빙"}, {5, "젤루익스프레스"}, {6, "카룬"},  {7, "도린무빙"},
    {8, "모라키"}, {9, "쿠렌"},     {10, "비온"},          {11, "루첸"}, {13, "파렌"},
    {14, "베로니"}, {15, "킨사"},   {31, "RF곤도라"},
};

}  // namespace

// " 05 " is trimmed and read as 5, giving that lift's name; "4" and "A1" have no entry and come
// back exactly as passed.
QString LiftName(const QString& gateId) {
  bool ok = false;
  const int id = gateId.trimmed().toInt(&ok);
  if (ok)
    for (const Lift& lift : kLifts)
      if (lift.gateId == id) return QString::fromUtf8(lift.name);
  return gateId;
}

QString SeasonSaleStart(zelu::db::SqlQuery& query) {
  query.close();
  query.prepare(QStringLiteral(
      "SELECT FROM_DATE FROM KG280MS WHERE SEASON_YEAR = :SEASON_YEAR AND SALE_YN = 'Y' AND ACCEPT_GUBUN = '10'"));
  query.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
  query.execOrThrow();
  const QString from = query.next() ? query.str(0) : QString();
  query.close();
  return from;
}

void PrepareGateSql(zelu::db::SqlQuery& query, const QString& sql) {
  query.close();
  query.prepare(zelu::db::gate::gateSql(query.connection(), sql));
}

void FillGridByPosition(zelu::grid::Grid* grid, zelu::db::SqlQuery& query) {
  grid->dataset()->openByPosition(query);  // run forward only
  // The footers are recalculated from the loaded rows, so this comes after the fill.
  query.close();
  grid->recalcFooters();
}

// Starts hidden while the note starts visible. Both have the same size because they take turns in
// one place.
QLabel* NewPhotoBox(const QString& name, QWidget* parent) {
  auto* photo = new QLabel(parent);
  photo->setObjectName(name);
  photo->setFixedSize(120, 150);
  photo->setFrameShape(QFrame::Box);
  photo->setAlignment(Qt::AlignCenter);
  photo->hide();
  return photo;
}

QLabel* NewPhotoNote(QWidget* parent) {
  auto* note = new QLabel(QStringLiteral("사진 파일이 \n존재하지\n않습니다."), parent);
  note->setObjectName(QStringLiteral("lblNoPhoto"));
  note->setFixedSize(120, 150);
  note->setFrameShape(QFrame::Box);
  note->setAlignment(Qt::AlignCenter);
  return note;
}

void ShowPhoto(QLabel* photo, QLabel* note, const std::function<void(QLabel*)>& load) {
  photo->clear();
  // A stored picture that is no JPEG (or none at all) shows the note; the row still shows.
  try {
    // A decode error alone is handled here; other exceptions from the loader reach the caller.
    load(photo);
  } catch (const PhotoDecodeError&) {
    photo->clear();
  }
  const bool loaded = !photo->pixmap().isNull();
  photo->setVisible(loaded);
  note->setVisible(!loaded);
}

void ClearPhoto(QLabel* photo, QLabel* note) {
  photo->clear();
  photo->hide();
  note->show();
}
