#pragma once
#include <QFrame>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>

class QLabel;

// One line of a read-only detail panel: its caption and its boxes, each a box name and the
// list field it shows. A box name starting with "med" is a read-only masked box
// (medAcceptDate a date, medIDNo a resident number), "meo" a memo, "wne" an amount shown as a
// whole number, "note" a fixed caption beside the boxes (its "field" is the text), anything
// else a framed label.
struct TDetailLine {
  const char* caption;
  QList<QPair<QString, QString>> boxes;
};

// The detail panel of a list screen: its lines in `columns` columns, the holder's photo
// (imgPhoto, hidden until a picture is loaded) at the right.
class TDetailPanel : public QFrame {
  Q_OBJECT
 public:
  TDetailPanel(const QList<TDetailLine>& lines, int columns, QWidget* parent = nullptr);

  QLabel* imgPhoto;

  QWidget* Box(const QString& name) const;
  // The text a box shows ("" for an unknown name).
  QString Text(const QString& name) const;
  // Every box shows its field's value; boxes whose field is in `keep` stay as they are.
  void Show(const std::function<QString(const QString& field)>& value, const QSet<QString>& keep = {});
  void Clear();
  // The photo from `loader` (a photo loader of the shell), shown only when one was loaded.
  void ShowPhoto(void (*loader)(const QString&, QLabel*), const QString& key);

 private:
  void SetText(QWidget* box, const QString& name, const QString& text);
  QList<QPair<QString, QString>> fields_;  // box name, field
};
