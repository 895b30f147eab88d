// No file the card unit writes holds a card number, an identification number, a track or an
// expiry in the clear (nor in the card log's hexadecimal form).
#include <QCoreApplication>
#include <QDirIterator>

#include "payment/cardmessages.h"
#include "payment/signatureprovider.h"
#include "tests/payment/cardunit_fixture.h"

using namespace zelu;
using namespace zelu::test;

namespace {

class Privacy : public CardUnitTest {};

// Signs at once without a device, and answers both entry points the same way, so the calls that
// ask for a signature can run to their end.
class Pad : public payment::SignatureProvider {
 public:
  payment::SignatureResult niceSignature(const payment::SignatureRequest&) override {
    payment::SignatureResult s;
    s.outcome = payment::SignatureResult::Outcome::Signed;
    s.signData = QStringLiteral("0012ABCDEFGHIJKL");
    return s;
  }
  payment::SignatureResult ksnetSignature(const payment::SignatureRequest& r) override { return niceSignature(r); }
};

// Four kinds of sensitive input: a read track, a typed number with its expiry, a resident number
// and a phone number. All are plain ASCII, so the search by bytes below loses nothing.
const QString kTrack = QStringLiteral("9410123456781234=25121010000012345");
const QString kKeyed = QStringLiteral("5310987654321098=2701");
const QString kResident = QStringLiteral("8001011234567");
const QString kPhone = QStringLiteral("01098765432");

}  // namespace

// Sends these values along the different routes, directly, unanswered and over the relay, then
// searches what was written to the folder. The calls must come first, since the scan can only
// judge files that already exist.
TEST_F(Privacy, NoWrittenFileHoldsAFullNumber) {
  Pad pad;
  payment::SetSignatureProvider(&pad);
  // The process id keeps the name apart from that of another test run on the same machine.
  const QString companion = QStringLiteral("zelu-privacy-%1").arg(QCoreApplication::applicationPid());
  // An executable script with no commands, so starting it ends at once.
  writeFile("CardDemon.exe", "#!/bin/sh\n", true);
  auto card = [&](int kind, const QString& data, bool keyed, bool approve = true) {
    CardCall c;
    c.vanKind = kind;
    c.cardData = data;
    c.keyed = keyed;
    c.approve = approve;
    // Only a cancel names an earlier approval; an approval leaves the number empty.
    c.origNo = approve ? QString() : QStringLiteral("30000001");
    c.padPort = kind == 3 ? 0 : 1;
    c.run(folder);
  };
  auto cash = [&](int kind, const QString& id) {
    CashCall c;
    c.vanKind = kind;
    c.idNo = id;
    c.run(folder);
  };
  {  // direct answers, queued for the companion
    // Each block has its own simulator, which ends with the block, and pointAt directs the unit to
    // the new one before any call is made.
    CardSim sim(simArgs({}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    setting("COMPANION_SOCKET", companion);
    card(1, kTrack, false);
    card(1, kKeyed, true, false);
    cash(1, kResident);
    cash(1, kPhone);
    KsnetUseInternet = true;
    card(2, kTrack, false);
    cash(2, kResident);
    card(3, kKeyed, true);
    cash(3, kPhone);
    // The eight calls above must all have reached the network; otherwise the scan could pass
    // merely because nothing was sent.
    ASSERT_GE(sim.requests().size(), 8);
  }
  {  // relays, and every try of an unanswered request
    CardSim sim(simArgs({"--answer", "silent"}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    KsnetUseInternet = false;
    card(2, kTrack, false);  // relay, then the internet module, four sends
    card(2, kTrack, false);
    cash(2, kPhone);
    card(1, kKeyed, true);
  }
  {
    CardSim sim(simArgs({}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    // Nothing listens on this port, so the direct connection fails and the request has to go over
    // the relay.
    setting("NICE_PORT", QString::number(closedPort()));
    card(1, kTrack, false);  // over the relay
  }
  // Makes sure the logs and data files were really written, since a search through missing files
  // would find nothing and pass.
  ASSERT_TRUE(exists("CardDrv.ini"));
  ASSERT_TRUE(exists("CardDemon.dat"));
  ASSERT_TRUE(exists("CardLog/20240303.log"));
  ASSERT_TRUE(exists("log/20240303.log"));

  QStringList secrets;
  // Both the full text and the number part are searched, so a number logged without its expiry is
  // found too.
  for (const QString& s : {kTrack, kKeyed, kResident, kPhone}) secrets << s << payment::cardNumberPart(s);
  // The expiry is searched together with its "=", because four bare digits could turn up by chance
  // in a time or an amount.
  secrets << QStringLiteral("=2512") << QStringLiteral("=2701") << QStringLiteral("25121010000012345");
  int files = 0;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // The script and the settings file are left out of the search.
    if (path.endsWith(QLatin1String(".exe")) || path.endsWith(QLatin1String("ZELU_K.ini"))) continue;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    ++files;
    for (const QString& secret : secrets) {
      const QByteArray clear = secret.toLatin1();
      EXPECT_FALSE(content.contains(clear)) << path.toStdString() << " holds " << secret.toStdString();
      // The card log writes messages as hexadecimal text, where a number would escape the plain
      // search above.
      EXPECT_FALSE(content.contains(HexText(clear).toLatin1())) << path.toStdString() << " holds hex of "
                                                                 << secret.toStdString();
    }
  }
  EXPECT_GE(files, 4);
  // The masked numbers keep the places the files had.
  EXPECT_TRUE(fileText("CardDemon.dat").contains(QStringLiteral("941012******1234    ")));
  // A 13-digit number keeps its first three and last two digits and is padded to 20 characters: 3
  // + 8 + 2 + 7 blanks. The 16-digit card number above gets 4 blanks for the same width.
  EXPECT_TRUE(fileText("CardDemon.dat").contains(QStringLiteral("800********67       ")));
}
