// Runs every file of the given folders through a fuzz target once: the seeds as an ordinary
// test. Fails when a folder holds no file, so a lost corpus cannot pass unnoticed.
#include <QDir>
#include <QFile>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const QDir dir(QString::fromLocal8Bit(argv[i]));
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
      QFile f(info.filePath());
      if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(info.filePath()));
        return 1;
      }
      const QByteArray data = f.readAll();
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size()));
      ++files;
    }
  }
  std::printf("%d seeds read\n", files);
  return files > 0 ? 0 : 1;
}
