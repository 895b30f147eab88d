#pragma once
// A pseudo-terminal standing in for a serial device: the code under test opens slavePath()
// as its port, and everything written there is collected from the master side.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace zelu::test {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = QString::fromLocal8Bit(ptsname(master_));
    // Held open so that the master does not report a hang-up between two openings.
    keep_ = ::open(slave_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    reader_ = std::thread([this] { readLoop(); });
  }
  ~PseudoTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (keep_ >= 0) ::close(keep_);
    if (master_ >= 0) ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return !slave_.isEmpty() && keep_ >= 0; }
  QString slavePath() const { return slave_; }

  QByteArray received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return data_;
  }
  // Waits until at least size bytes arrived (or a generous limit passed) and returns them.
  QByteArray waitFor(qsizetype size, int limitMs = 5000) const {
    QElapsedTimer t;
    t.start();
    while (received().size() < size && t.elapsed() < limitMs) usleep(2000);
    return received();
  }
  // Everything that arrives until nothing more comes for quietMs.
  QByteArray drain(int quietMs = 200) const {
    qsizetype last = -1;
    while (received().size() != last) {
      last = received().size();
      usleep(quietMs * 1000);
    }
    return received();
  }

 private:
  void readLoop() {
    char buf[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        data_.append(buf, n);
      }
    }
  }
  int master_ = -1;
  int keep_ = -1;
  QString slave_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  QByteArray data_;
};

}  // namespace zelu::test
