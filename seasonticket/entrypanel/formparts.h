#pragma once
#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QToolButton>
#include <initializer_list>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumlabel.h"

class QFileDialog;

// Builders of the entry controls the season-ticket screens share.
namespace formparts {

// A caption at least minWidth wide, and never narrower than its text.
QLabel* caption(const QString& text, int minWidth, QWidget* parent);
// A text field of at most maxBytes CP949 bytes.
TwEdit* edit(const QString& name, int maxBytes, int width, QWidget* parent);
TwMaskEdit* maskEdit(const QString& name, const QString& mask, int width, QWidget* parent);
// A sunken label showing a name or a derived value.
TwLabel* valueLabel(const QString& name, int width, QWidget* parent);
// A sunken label showing an amount.
TwNumLabel* amountLabel(const QString& name, QWidget* parent);
// The "..." button that opens a lookup.
QToolButton* picker(const QString& name, QWidget* parent);
// A memo that keeps at most maxBytes CP949 bytes, as its column does; the caller sizes it.
QPlainTextEdit* memo(const QString& name, int maxBytes, QWidget* parent);
// Controls side by side in one cell of an entry grid.
QWidget* row(std::initializer_list<QWidget*> controls, QWidget* parent);

// The busy panel "panApproval" centred over host, created on first use, showing text ("\r"
// breaks lines); an empty text hides it.
void showBusyPanel(QWidget* host, QLabel*& panel, const QString& text);

// The photo box's notice of a reception without a photo.
inline const QString kNoPhotoNotice = QStringLiteral("사진 파일이 \n존재하지\n않습니다.");
// The holder's photo box: "image2" showing the photo, with the notice "mmo_Message" that
// there is none over it, hidden.
void fillPhotoBox(QWidget* box, QLabel*& image2, QPlainTextEdit*& mmo_Message);
// The equipment buttons: ski for "1", board for "2", neither for any other code.
void selectEquipment(QRadioButton* ski, QRadioButton* board, const QString& code);

// A picture file the clerk chose for the applicant's photo.
struct PhotoFile {
  QImage picture;
  QByteArray jpeg;  // the file as it is when it is a JPEG; empty for any other picture
};
// Opens the file dialog "dlgOpenPic" (held in `dialog` while it is open) and reads the chosen
// picture. False when the clerk chose none; throws when the file cannot be read or decoded.
bool OpenPhotoFile(QWidget* owner, QFileDialog*& dialog, PhotoFile& photo);

}  // namespace formparts
