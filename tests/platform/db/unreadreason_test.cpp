// Why personal values were not read in clear reaches the clerk in Korean; the database's or
// library's own text goes to the log only.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <stdexcept>

#include "platform/db/unreadreason.h"

namespace {

// A Qt message handler is a plain function pointer and cannot capture, so the logged texts are
// collected in a global that each case clears first.
QStringList gLogged;
void Collect(QtMsgType, const QMessageLogContext&, const QString& text) { gLogged << text; }

// An empty code still builds a ReadError, while nullptr takes the std::runtime_error path.
struct ReasonCase {
  const char* raw;
  const char* code;  // a ReadError's code; nullptr: another exception
  const char* reason;
};

}  // namespace

TEST(UnreadReason, KoreanReasonForTheClerkRawTextInTheLog) {
  const char* noRight = "이 사용자에게는 개인정보를 읽을 권한이 없습니다.";
  const char* otherKey = "다른 키로 보호된 값이어서 이 키로는 읽을 수 없습니다.";
  // Neither the code nor the text is enough alone. 42501 must give the same reason for an English
  // and a Korean server text, while P0001 stands for two different reasons that only the text
  // tells apart.
  const ReasonCase cases[] = {
      {"ERROR:  permission denied for function zelu_clear_texts", "42501", noRight},
      {"오류:  zelu_clear_texts 함수에 대한 접근 권한 없음", "42501", noRight},  // a server in another language
      {"personal data cannot be read with this workstation's key Unable to fetch row", "", otherKey},
      {"ERROR:  a protected value does not authenticate under this server's key", "P0001", otherKey},
      {"ERROR:  Wrong key or corrupt data", "39000", otherKey},
      {"ERROR:  the personal-data key is not set on this server", "P0001", "개인정보를 읽을 키가 설정되어 있지 않습니다."},
      {"personal-data key is not set on this workstation", nullptr, "개인정보를 읽을 키가 설정되어 있지 않습니다."},
      {"server closed the connection unexpectedly", "", "데이터베이스에서 값을 읽지 못했습니다."},
      {"the values were not all read", nullptr, "데이터베이스에서 값을 읽지 못했습니다."},
  };
  // The expected reasons hold no Latin letters, so a match means raw error text reached the clerk.
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.raw);
    gLogged.clear();
    // The handler is swapped for the one call only and put back before the expectations run.
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    const QString raw = QString::fromUtf8(c.raw);
    const QString reason = c.code ? zelu::db::personal::unreadReason(zelu::db::personal::ReadError(raw, c.code))
                                  : zelu::db::personal::unreadReason(std::runtime_error(c.raw));
    qInstallMessageHandler(previous);
    EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    EXPECT_FALSE(reason.contains(latin));
    // Stops the test here when nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(gLogged.size(), 1);
    EXPECT_TRUE(gLogged[0].contains(raw)) << gLogged[0].toStdString();
  }
}
