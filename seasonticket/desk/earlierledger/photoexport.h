#pragma once
#include <QLabel>
#include <QLineEdit>

#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs020.h"

// Holder photos written out to JPEG files for use outside the program, one file per photo
// holding the stored bytes unchanged, named after the season-ticket number in capitals; a
// file of the same name is overwritten.
//   KGS075 "시즌권 PDA관리": the earlier ledger's photos (KG090MS) of a ticket-number range, into
//          the photo folder (setting CONFIG/PHOTO_FOLDER, default data/photo/). The list shows
//          the tickets with a reception; after every search the report "PDA자료" of the range
//          opens in the viewer strip.
//   KGS076 "사진 DownLoad": the photos of paid web applications with a ticket number (KG091MS)
//          of an application-number range, into the home-page folder (CONFIG/HOMEPAGE_PHOTO_FOLDER,
//          default data/photo/homepage/).
// The export reads the range again and does not depend on the list. Folders are created when
// missing.
enum class PhotoExport { EarlierLedger, WebApplications };

class TPhotoExportList : public TfrmZZS020 {
  Q_OBJECT
 public:
  TPhotoExportList(PhotoExport kind, QWidget* parent);

  const PhotoExport kind;
  QLineEdit* edtBegin;
  QLineEdit* edtEnd;
  QPushButton* bbtnSave;
  QLabel* lblFolder;
  zelu::report::TRdviewer40* Rdviewer401;

  void bbtSearchClick() override;
  void bbtnSaveClick();

  // The folder the photos go to, ending in "/".
  QString PhotoFolder() const;
  // The file name of a photo's ticket number: the number and the extension in capitals.
  QString PhotoFileName(const QString& ticketNo) const;

 private:
  QString rangeCaption_;
};

#define ZELU_PHOTO_EXPORT(NAME)                     \
  class Tfrm##NAME : public TPhotoExportList {      \
   public:                                          \
    explicit Tfrm##NAME(QWidget* parent = nullptr); \
  };
ZELU_PHOTO_EXPORT(KGS075)
ZELU_PHOTO_EXPORT(KGS076)
#undef ZELU_PHOTO_EXPORT
