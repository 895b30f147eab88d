#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>

// The grid export file: a minimal BIFF worksheet stream that spreadsheet programs open.
// Records: BOF, LABEL (text in code page 949), NUMBER (IEEE double), EOF; all numbers
// little-endian; no formatting (every cell uses style 0).
namespace zelu::office {

class BiffWriter {
 public:
  // Row and column numbers are 16-bit.
  static constexpr int kMaxRow = 0xFFFF;
  static constexpr int kMaxColumn = 0xFFFF;
  // The longest LABEL text in bytes (the record length is 16-bit too).
  static constexpr int kMaxLabelBytes = 0xFFFF - 8;

  BiffWriter() = default;
  ~BiffWriter();
  BiffWriter(const BiffWriter&) = delete;
  BiffWriter& operator=(const BiffWriter&) = delete;

  // Creates the file anew (an existing one is overwritten) and writes BOF.
  bool open(const QString& path);
  // A text cell; text longer than kMaxLabelBytes is cut at a character boundary.
  void label(int row, int column, const QString& text);
  void number(int row, int column, double value);
  // Writes EOF and puts the file in place in one step; false when anything failed to write
  // (a file of that name from before stays as it was). A writer dropped before finish
  // leaves no file.
  bool finish();
  bool failed() const { return failed_; }
  QString errorString() const { return error_; }

  // The records themselves.
  static QByteArray bofRecord();
  static QByteArray labelRecord(int row, int column, const QString& text);
  static QByteArray numberRecord(int row, int column, double value);
  static QByteArray eofRecord();

 private:
  void put(const QByteArray& record);
  void flush();
  QSaveFile file_;
  QByteArray buffer_;
  bool failed_ = false;
  QString error_;
};

// The export file name rule: the extension is always ".xls" (compared in lower case); any
// other extension is replaced and a name without one gets it.
QString withXlsExtension(const QString& fileName);

}  // namespace zelu::office
