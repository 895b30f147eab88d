#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>

#include "shell/zzi090.h"

// The photo check job (KGS122): a work list of the current season's receptions in use. The
// operator looks at each holder photo, marks the good ones (Space or the check box) and saves
// them as checked (KG220MS.M_VIRTUALID "Y"); a double-click puts a reception with a bad photo
// into the error table KG220PT, which keeps it out of the work lists until it is deleted there.
// Four lists: 0 not yet checked with a photo, 1 without a photo, 2 all, 3 the error table.
// Creating the screen reads nothing (it is made at start).
class TfrmKGS122 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGS122(QWidget* parent = nullptr);

  // List columns, in the order of every list query.
  enum Column { colAcceptNo, colName, colTicketNo, colTelNo, colYearChasu, colState, colCheck };

  QGroupBox* RG_JOB;
  QButtonGroup* RG_JOBItems;
  QLabel* image2;  // the photo box, 138 x 170
  QPlainTextEdit* Memo1;  // the reception numbers of the last save
  QPushButton* bbtExcel;
  int JobKind = 0;  // the kind the list was searched with
  // The season the list was searched for: every action on its rows works on that season, even
  // when the season changes with the list open.
  QString SearchedSeason;
  // Per reception number, the digest of the photo shown on the list since the search: the
  // operator's mark or error entry applies only while the stored photo is that one.
  QHash<QString, QString> ShownPhotos;

  void FormShow() override;
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void rgrGridDblClick();
  void GridKeyUp(int key, Qt::KeyboardModifiers shift) override;
  void bbtSaveClick() override;
  void bbtDeleteClick() override;
  void bbtCancelClick() override;
  void bbtExcelClick();

  void ShowPhoto();
  void FitPhoto(const QImage& picture);
  // The size a picture is drawn at in a box: the whole picture inside the box, proportions
  // kept, the scaled side truncated. Empty for an empty picture.
  static QSize FitPhotoSize(const QSize& picture, const QSize& box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The current season's PICTURE of a reception number; empty without one.
  QByteArray ReadPhoto(const QString& acceptNo);
  QList<int> CheckedRows() const;
  static void ShowCount(const QString& done, int count, const QStringList& missed, const QString& why);
  bool saving_ = false;
};

namespace zelu::desk {
// Registers the screen's writers SavePhotoError, MarkPhotoChecked and DeletePhotoErrors with their
// contracts (zelu::db::WriterRegistry).
void RegisterPhotoCheckWriters();
}  // namespace zelu::desk
