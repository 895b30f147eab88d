/*
 * Creates the named, fixed-size controls of the entry screens and holds the few behaviours that go
 * with them: a busy notice, a byte-limited memo, the equipment buttons and the choice of a photo
 * file. The functions keep no state of their own. Where a widget must outlive the call, as with
 * the busy panel and the photo box, the caller's pointer is passed by reference and filled in.
 * Reading a photo reports a cancelled choice by its return value and a bad file by an exception.
 */
#include "seasonticket/entrypanel/formparts.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/core/cp949.h"

namespace formparts {

void showBusyPanel(QWidget* host, QLabel*& panel, const QString& text) {
  if (text.isEmpty()) {
    if (panel) panel->hide();
    return;
  }
  // The caller's pointer must start as null; later calls reuse the same label and change only its
  // text and place.
  if (!panel) {
    panel = new QLabel(host);
    panel->setObjectName(QStringLiteral("panApproval"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QFont busy = host->font();
    busy.setPointSize(busy.pointSize() + 2);
    busy.setBold(true);
    panel->setFont(busy);
  }
  panel->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  panel->resize(320, 80);
  // Centred on the host's size at this moment; a later resize does not move the panel until the
  // next call.
  panel->move((host->width() - panel->width()) / 2, (host->height() - panel->height()) / 2);
  panel->raise();
  panel->show();
  // Paints at once, so the text is visible even if the caller then blocks the event loop with long
  // work.
  panel->repaint();
}

QLabel* caption(const QString& text, int minWidth, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Never narrower than its text: a layout squeezes a label down to its minimum width.
  l->setMinimumWidth(std::max(minWidth, l->sizeHint().width()));
  return l;
}

TwEdit* edit(const QString& name, int maxBytes, int width, QWidget* parent) {
  auto* e = new TwEdit(parent);
  e->setObjectName(name);
  e->setMaxLength(maxBytes);
  e->setFixedWidth(width);
  return e;
}

TwMaskEdit* maskEdit(const QString& name, const QString& mask, int width, QWidget* parent) {
  auto* e = new TwMaskEdit(parent);
  e->setObjectName(name);
  e->setEditMask(mask);
  e->setFixedWidth(width);
  return e;
}

TwLabel* valueLabel(const QString& name, int width, QWidget* parent) {
  auto* l = new TwLabel(parent);
  l->setObjectName(name);
  l->setLabelStyle(TwLabelStyle::mlbsDeep);
  l->setFixedSize(width, 21);
  return l;
}

TwNumLabel* amountLabel(const QString& name, QWidget* parent) {
  auto* l = new TwNumLabel(parent);
  l->setObjectName(name);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setFixedSize(100, 21);
  return l;
}

QToolButton* picker(const QString& name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(QStringLiteral("..."));
  b->setFixedSize(22, 21);
  // Clicking the button leaves the focus in the entry field, and Tab passes it by.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QPlainTextEdit* memo(const QString& name, int maxBytes, QWidget* parent) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setTabChangesFocus(true);
  // The limit counts CP949 bytes, where a Hangul syllable takes two, so 20 bytes hold ten
  // syllables. Setting the shortened text emits textChanged again; that second run finds the text
  // within the limit and returns, which ends the recursion.
  QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, maxBytes] {
    const QString text = m->toPlainText();
    if (zelu::cp949::byteLength(text) <= maxBytes) return;
    m->setPlainText(zelu::cp949::truncateToBytes(text, maxBytes));
    // Replacing the text puts the cursor at the start, so it is moved back to the end for typing
    // to go on.
    m->moveCursor(QTextCursor::End);
  });
  return m;
}

QWidget* row(std::initializer_list<QWidget*> controls, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  for (QWidget* c : controls) {
    c->setParent(w);
    h->addWidget(c);
  }
  h->addStretch(1);
  return w;
}

void fillPhotoBox(QWidget* box, QLabel*& image2, QPlainTextEdit*& mmo_Message) {
  image2 = new QLabel(box);
  image2->setObjectName(QStringLiteral("image2"));
  image2->setGeometry(0, 0, 124, 138);
  image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Created after the photo label, so it is stacked above it; its 104 pixels plus 10 on each side
  // span the photo's width of 124.
  mmo_Message = new QPlainTextEdit(box);
  mmo_Message->setObjectName(QStringLiteral("mmo_Message"));
  mmo_Message->setGeometry(10, 40, 104, 60);
  mmo_Message->setReadOnly(true);
  mmo_Message->setFrameStyle(QFrame::NoFrame);
  mmo_Message->setPlainText(kNoPhotoNotice);
  mmo_Message->setFocusPolicy(Qt::NoFocus);
  mmo_Message->hide();
}

void selectEquipment(QRadioButton* ski, QRadioButton* board, const QString& code) {
  // Both buttons off first: an exclusive pair cannot be cleared otherwise.
  for (QRadioButton* b : {ski, board}) {
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
  if (code == QLatin1String("1")) ski->setChecked(true);
  if (code == QLatin1String("2")) board->setChecked(true);
}

bool OpenPhotoFile(QWidget* owner, QFileDialog*& dialog, PhotoFile& photo) {
  std::unique_ptr<QFileDialog> open(new QFileDialog(owner));
  open->setObjectName(QStringLiteral("dlgOpenPic"));
  open->setFileMode(QFileDialog::ExistingFile);
  open->setOption(QFileDialog::DontUseNativeDialog);
  // exec runs its own event loop, so other code can reach the open dialog through this pointer. It
  // is set back to null before the dialog is destroyed on return.
  dialog = open.get();
  const bool chosen = open->exec() == QDialog::Accepted && !open->selectedFiles().isEmpty();
  const QString path = chosen ? open->selectedFiles().first() : QString();
  dialog = nullptr;
  if (!chosen) return false;

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("사진 파일을 열 수 없습니다: %1").arg(path).toStdString());
  const QByteArray bytes = file.readAll();
  const QImage picture = QImage::fromData(bytes);
  if (picture.isNull())
    throw std::runtime_error(QStringLiteral("사진 파일을 읽을 수 없습니다: %1").arg(path).toStdString());
  // The caller's photo is written only after the file was read and decoded, so a cancelled or
  // failed choice leaves the earlier one in place.
  photo.picture = picture;
  // A JPEG file is kept as it is; any other picture is compressed when it is saved.
  photo.jpeg = QImageReader::imageFormat(path) == "jpeg" ? bytes : QByteArray();
  return true;
}

}  // namespace formparts
