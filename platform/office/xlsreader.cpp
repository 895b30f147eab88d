// .xls (BIFF in a compound file), read with libfreexl.
//
// FreeXL trusts the lengths a file declares: a crafted .xls makes it read past its buffers
// (found by the reader's fuzz target). So it runs in a forked child that only parses and
// sends the cells back through a pipe; a child that crashes, hangs or sends too much costs
// an error message, never the program. FreeXL opens by file name and holds every sheet's
// cell table in memory, so the child checks the sizes the file declares first.
#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/detaillog.h"
#include "platform/office/workbookreader.h"

namespace zelu::office {

namespace {

// Written after the last sheet, so decode() can tell a complete reply from one that was cut short.
constexpr quint32 kEndMark = 0x454E4421;

QString freexlReason(int code) {
  switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("메모리가 부족합니다.");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("Excel 통합 문서가 아닙니다.");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return QStringLiteral("문자를 읽을 수 없습니다.");
    default: return QStringLiteral("파일이 손상되었습니다. (FreeXL %1)").arg(code);
  }
}

// Closes the FreeXL handle on every way out of the scope, including the early returns in
// parseWorkbook().
struct Handle {
  const void* h = nullptr;
  ~Handle() {
    if (h) freexl_close(h);
  }
};

// FreeXL delivers dates and times already formatted as text, so they pass through like strings.
// Types not listed give an empty text, which parseWorkbook() leaves out.
QString cellText(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT: return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return numberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
    default: return {};
  }
}

bool isEncrypted(const void* handle) {
  unsigned int password = 0;
  return freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED;
}

// The child's work: the whole workbook as (ok, sheets...) or (failed, reason).
void parseWorkbook(const QByteArray& path, const WorkbookLimits& limits, QDataStream& out) {
  // Usable only before the success flag is written below: decode() reads the first value as the
  // verdict, and a reason after it only when that is false.
  auto failed = [&](const QString& reason) { out << false << reason; };
  {  // The declared sizes, before any cell table is allocated.
    // The inner block closes this handle before the full open, so the two are not held together.
    Handle info;
    const int rc = freexl_open_info(path.constData(), &info.h);
    if (rc != FREEXL_OK) return failed(freexlReason(rc));
    if (isEncrypted(info.h)) return failed(QStringLiteral("암호가 걸린 통합 문서는 읽을 수 없습니다."));
    unsigned int sheets = 0, strings = 0;
    freexl_get_info(info.h, FREEXL_BIFF_SHEET_COUNT, &sheets);
    freexl_get_info(info.h, FREEXL_BIFF_STRING_COUNT, &strings);
    if (sheets == 0) return failed(QStringLiteral("시트가 없습니다."));
    if (strings > limits.maxCells) return failed(QStringLiteral("문자열 수가 한도(%1개)를 넘습니다.").arg(limits.maxCells));
    qint64 cells = 0;
    // Sheet indexes are 16 bits wide in FreeXL, hence the bound beside the declared count.
    for (unsigned int i = 0; i < sheets && i < 0xFFFF; ++i) {
      unsigned int rows = 0;
      unsigned short columns = 0;
      // The product is computed in 64 bits and summed over the sheets. One sheet declaring 65,536
      // rows and 256 columns counts 16,777,216 cells, above the default limit of 8,000,000,
      // however few are filled.
      if (freexl_select_active_worksheet(info.h, static_cast<unsigned short>(i)) == FREEXL_OK &&
          freexl_worksheet_dimensions(info.h, &rows, &columns) == FREEXL_OK)
        cells += static_cast<qint64>(rows) * columns;
    }
    if (cells > limits.maxCells) return failed(QStringLiteral("셀 수가 한도(%1개)를 넘습니다.").arg(limits.maxCells));
  }
  Handle book;
  int rc = freexl_open(path.constData(), &book.h);
  if (rc != FREEXL_OK) return failed(freexlReason(rc));
  if (isEncrypted(book.h)) return failed(QStringLiteral("암호가 걸린 통합 문서는 읽을 수 없습니다."));
  unsigned int sheets = 0;
  freexl_get_info(book.h, FREEXL_BIFF_SHEET_COUNT, &sheets);
  // The upper bound also keeps the 16-bit loop counter below from wrapping round without ever
  // reaching the count.
  if (sheets == 0 || sheets > 0xFFFF) return failed(QStringLiteral("시트가 없습니다."));
  out << true << quint32(sheets);
  for (unsigned short i = 0; i < sheets; ++i) {
    const char* name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_get_worksheet_name(book.h, i, &name) != FREEXL_OK) name = nullptr;
    // A sheet that cannot be selected is still sent, with its name and no cells, so that the later
    // sheets keep their indexes.
    if (freexl_select_active_worksheet(book.h, i) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.h, &rows, &columns) != FREEXL_OK)
      rows = columns = 0;
    out << QString::fromUtf8(name ? name : "");
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(book.h, r, c, &v) != FREEXL_OK) continue;
        const QString text = cellText(v);
        // Empty cells are not sent; Sheet::text() returns an empty string for a missing cell
        // anyway.
        if (!text.isEmpty()) out << qint32(r) << qint32(c) << text;
      }
    }
    // A row of -1 ends the sheet, as real rows start at 0.
    out << qint32(-1);
  }
  out << kEndMark;
}

// Holds the whole workbook in memory after load(), so the other methods need neither the child nor
// the temporary file. A load that fails leaves no usable reader, and openXls() then returns
// nullptr.
class XlsReader : public WorkbookReader {
 public:
  XlsReader(const QString& name, const WorkbookLimits& limits) : name_(name), limits_(limits) {}

  bool load(const QByteArray& data, QString* error) {
    // FreeXL reads files only: the bytes go to a private temporary copy.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zelu-xls-XXXXXX.xls"));
    // The flush matters because the child opens the file by name and would miss bytes still in
    // this object's buffer. The file is deleted when load() returns, by which time the child has
    // been waited for.
    if (!file.open() || file.write(data) != data.size() || !file.flush())
      return fail(error, LoggedDetail(QStringLiteral("임시 파일(%1)을 쓸 수 없습니다.").arg(QDir::toNativeSeparators(file.fileName())),
                                      file.errorString()));
    QByteArray reply;
    if (!runChild(QFile::encodeName(file.fileName()), &reply, error)) return false;
    return decode(reply, error);
  }

  QStringList sheetNames() const override {
    QStringList names;
    for (const Sheet& s : sheets_) names << s.name;
    return names;
  }
  int activeSheet() const override { return 0; }

  bool readSheet(int index, Sheet* sheet, QString* error) override {
    if (index < 0 || index >= static_cast<int>(sheets_.size())) {
      *sheet = Sheet();
      return fail(error, QStringLiteral("시트가 없습니다."));
    }
    *sheet = sheets_[static_cast<size_t>(index)];
    return true;
  }

 private:
  bool fail(QString* error, const QString& reason) {
    *error = workbookError(name_, reason);
    return false;
  }

  // Forks a child that parses the file and writes one serialised reply into a pipe, while the
  // parent collects it under a time and a size limit. Success needs both an undisturbed read to
  // the end and exit status 0; the content is checked afterwards by decode().
  bool runChild(const QByteArray& path, QByteArray* reply, QString* error) {
    int fds[2];
    // O_CLOEXEC keeps the pipe out of programs started from other threads; the forked child still
    // inherits it, since it does not exec.
    if (pipe2(fds, O_CLOEXEC) != 0) return fail(error, QStringLiteral("파일을 읽을 준비를 하지 못했습니다."));
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return fail(error, QStringLiteral("파일을 읽을 준비를 하지 못했습니다."));
    }
    if (pid == 0) {
      // With the child's copy of the read end closed, its writes fail once the parent stops
      // reading.
      close(fds[0]);
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);  // a library's complaints are not ours to show
      QByteArray out;
      {
        QDataStream stream(&out, QIODevice::WriteOnly);
        parseWorkbook(path, limits_, stream);
      }
      // write() may accept only part of the data, so the loop goes on from what was sent. A
      // failure exits with 2, which the parent reports as a damaged file.
      for (qsizetype sent = 0; sent < out.size();) {
        const ssize_t n = write(fds[1], out.constData() + sent, static_cast<size_t>(out.size() - sent));
        if (n <= 0) _exit(2);
        sent += n;
      }
      // _exit() skips destructors and exit handlers copied from the parent, among them the
      // QTemporaryFile in load() that would delete the file.
      _exit(0);
    }
    // Needed for the end of the reply to show: read() returns 0 only when no process holds the
    // write end open any more.
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits_.maxSeconds);
    QString reason;
    char buffer[65536];
    while (reason.isEmpty()) {
      // The deadline is fixed and each wait gets what is left of it, so a child that trickles data
      // cannot extend it. With 60 seconds allowed and 45 gone, poll() waits at most 15.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fds[0], POLLIN, 0};
      const int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        reason = QStringLiteral("제한 시간(%1초) 안에 읽지 못했습니다.").arg(limits_.maxSeconds);
        break;
      }
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // Zero means the child closed its end, by finishing or by crashing; the exit status below
      // tells which.
      if (n <= 0) break;
      reply->append(buffer, n);
      // Counts the bytes of the reply, not of the .xls. Setting a reason also ends the loop.
      if (reply->size() > limits_.maxUnpackedBytes)
        reason = QStringLiteral("압축을 푼 크기가 한도(%1 MB)를 넘습니다.").arg(limits_.maxUnpackedBytes >> 20);
    }
    close(fds[0]);
    // After a timeout or an oversized reply the child may still be parsing, and waiting for it
    // without the kill could take indefinitely.
    if (!reason.isEmpty()) kill(pid, SIGKILL);
    int status = 0;
    // Collects the child so that it does not stay behind as a zombie, retrying when a signal
    // interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!reason.isEmpty()) return fail(error, reason);
    // A child killed by a signal, such as a segmentation fault, has not exited in the sense of
    // WIFEXITED, so it ends up here as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return fail(error, QStringLiteral("파일이 손상되었습니다. (읽는 중 중단되었습니다)"));
    return true;
  }

  // Reads the values in the order parseWorkbook() wrote them. Both ends run the same program, so
  // the stream format matches without setting a version.
  bool decode(const QByteArray& reply, QString* error) {
    QDataStream in(reply);
    bool ok = false;
    in >> ok;
    // An empty or cut reply also leaves ok false, but with a bad status; it falls through to the
    // final check instead of reading a reason that isn't there.
    if (in.status() == QDataStream::Ok && !ok) {
      QString reason;
      in >> reason;
      return fail(error, reason);
    }
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
      Sheet sheet;
      in >> sheet.name;
      for (;;) {
        qint32 row = -1, column = 0;
        in >> row;
        // The status test ends the loop on a truncated reply, where no end-of-sheet marker
        // arrives.
        if (row < 0 || in.status() != QDataStream::Ok) break;
        QString text;
        in >> column >> text;
        // Cells arrive row by row, so comparing with the last row is enough to group them. The
        // style is -1 because no fills are read from .xls.
        if (sheet.rows.empty() || sheet.rows.back().row != row) sheet.rows.push_back({row, {}});
        sheet.rows.back().cells.push_back({column, -1, std::move(text)});
      }
      // No recorded range is passed, so the used range comes from the non-empty cells alone.
      sheet.finish({});
      sheets_.push_back(std::move(sheet));
    }
    quint32 end = 0;
    in >> end;
    if (in.status() != QDataStream::Ok || end != kEndMark || sheets_.empty()) {
      // Drops the sheets decoded so far, so that a partial workbook is not kept.
      sheets_.clear();
      return fail(error, QStringLiteral("파일이 손상되었습니다."));
    }
    return true;
  }

  QString name_;
  WorkbookLimits limits_;
  std::vector<Sheet> sheets_;
};

}  // namespace

std::unique_ptr<WorkbookReader> WorkbookReader::openXls(const QByteArray& data, const QString& name, QString* error,
                                                        const WorkbookLimits& limits) {
  auto reader = std::make_unique<XlsReader>(name, limits);
  if (!reader->load(data, error)) return nullptr;
  return reader;
}

}  // namespace zelu::office
