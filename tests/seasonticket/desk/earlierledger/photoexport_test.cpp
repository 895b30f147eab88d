// The photo exports driven as the desk drives them, on both backends: the files byte for byte
// under capital names in the default folders (created when missing), overwritten by a second
// run, an empty photo as an empty file, a photo without reception written, unpaid and
// number-less web photos left out, an empty range refused, a file that cannot be written
// named, and the report request of KGS075 after every search.
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "seasonticket/desk/earlierledger/photoexport.h"
#include "shell/screenfactory.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/desk/deskfixture.h"
#include "tests/seasonticket/desk/listrows.h"

namespace {

class PhotoExports : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
    QFile ini(AppPath + "ZELU_K.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[REPORT]\nHOST=rpt.zelu.local\nCONNECT=" + stub.address().toUtf8() + "\n");
    ini.close();
    // Earlier ledger: 6011000123 with reception and ticket, 6011000124 photo only (empty photo),
    // 6011000200 outside the range.
    photo("KG090MS", "MEMBER_NO", "6011000123", {}, QByteArray("\xff\xd8photo-123", 11));
    photo("KG090MS", "MEMBER_NO", "6011000124", {}, QByteArray(""));
    photo("KG090MS", "MEMBER_NO", "6011000200", {}, QByteArray("other"));
    fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, ID_NO) "
             "VALUES ('2011', '1', '00001', '20101101', '김사진', '6011000123', FN_ZA010MS_03('7001011234567'))");
    fx->exec("INSERT INTO KG030MS (SEASON_TICKET_NO, AVAILABLE_YN) VALUES ('6011000123', 'N')");
    // Web applications: paid with number, paid without number, unpaid with number.
    web("000101", "Y", "6131000101", "웹결재");
    web("000102", "Y", {}, "웹번호없음");
    web("000103", "N", "6131000103", "웹미결재");
  }
  void photo(const char* table, const char* key, const QString& value, const QString& member, const QByteArray& data) {
    const bool web = QString(table) == "KG091MS";
    fx->exec(QString("INSERT INTO %1 (%2, %3MEMBER_PHOTO) VALUES (:K, %4:P)")
                 .arg(table, key, web ? "MEMBER_NO, " : "", web ? ":M, " : ""),
             web ? QVariantMap{{"K", value}, {"M", member.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : member},
                               {"P", data}}
                 : QVariantMap{{"K", value}, {"P", data}});
  }
  void web(const QString& no, const QString& paid, const QString& member, const QString& name) {
    fx->exec("INSERT INTO KG015MS (FRESERVENO, FCOMPLETECODE, FMEMBERNAME, FJUMINNO, FTOTALPRICE, FCASH) "
             "VALUES (:N, :C, :M, 'stored-form', 450000, 'Bank')",
             {{"N", no}, {"C", paid}, {"M", name}});
    photo("KG091MS", "FRESERVE_NO", no, member, "web-" + no.toLatin1());
  }
  TPhotoExportList* open(const char* program) {
    screen.reset(static_cast<TPhotoExportList*>(ScreenFactory::createProgram(program)));
    screen->resize(1024, 640);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QStringList files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

  zelu::test::ReportStub stub;
  std::unique_ptr<TPhotoExportList> screen;
};

TEST_P(PhotoExports, EarlierLedgerWritesEveryPhotoOfTheRange) {
  open("KGS075");
  EXPECT_EQ(screen->windowTitle(), "시즌권 PDA관리");
  const QString folder = AppPath + "data/photo/";
  ASSERT_FALSE(QDir(folder).exists());
  screen->edtBegin->setText("6011000100");
  screen->edtEnd->setText("6011000199");
  QSignalSpy done(screen->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
  screen->bbtSearch->click();
  ASSERT_TRUE(done.wait(10000));
  // Only the ticket with a reception and a ticket row is listed; its state "5" (not usable).
  EXPECT_EQ(zelu::test::ListRows(screen->cdsQuery, {"MEMBER_NO", "APPLICANT_NAME", "ID_NO", "YN"}),
            QStringList{"6011000123|김사진|7001011234567|5"});
  ASSERT_EQ(stub.requests().size(), 1);
  EXPECT_EQ(stub.requests().last().options, "/rp [6011000100] [6011000199]");
  EXPECT_TRUE(stub.requests().last().path.endsWith("/report/영업회계관리/PDA자료.mrd"));
  EXPECT_TRUE(screen->Rdviewer401->isVisible());

  fx->messages.clear();
  screen->bbtnSave->click();
  EXPECT_EQ(boxes(), QStringList{"사진 저장이 완료되었습니다."});
  EXPECT_EQ(files(folder), (QStringList{"6011000123.JPEG", "6011000124.JPEG"}));
  EXPECT_EQ(read(folder + "6011000123.JPEG"), QByteArray("\xff\xd8photo-123", 11));
  EXPECT_EQ(read(folder + "6011000124.JPEG"), QByteArray(""));
  // A second run overwrites what the first wrote.
  fx->exec("UPDATE KG090MS SET MEMBER_PHOTO = :P WHERE MEMBER_NO = '6011000123'", {{"P", QByteArray("second")}});
  screen->bbtnSave->click();
  EXPECT_EQ(files(folder), (QStringList{"6011000123.JPEG", "6011000124.JPEG"}));
  EXPECT_EQ(read(folder + "6011000123.JPEG"), QByteArray("second"));

  // An empty range is refused; a file that cannot be written ends the export naming it.
  screen->edtEnd->clear();
  fx->messages.clear();
  screen->bbtnSave->click();
  EXPECT_EQ(boxes(), QStringList{"시즌권번호을(를) 정확히 입력하십시오."});
  EXPECT_TRUE(screen->edtEnd->hasFocus());
  screen->edtEnd->setText("6011000199");
  QFile::remove(folder + "6011000123.JPEG");
  ASSERT_TRUE(QDir().mkpath(folder + "6011000123.JPEG"));
  fx->messages.clear();
  screen->bbtnSave->click();
  ASSERT_EQ(boxes().size(), 1);
  EXPECT_TRUE(boxes()[0].contains("6011000123.JPEG")) << boxes()[0].toStdString();
  EXPECT_NE(boxes()[0], "사진 저장이 완료되었습니다.");
}

TEST_P(PhotoExports, WebPhotosOfPaidApplicationsWithANumberOnly) {
  QFile ini(AppPath + "ZELU_K.ini");
  ASSERT_TRUE(ini.open(QIODevice::Append));
  ini.write("[CONFIG]\nHOMEPAGE_PHOTO_FOLDER=out/web\n");
  ini.close();
  open("KGS076");
  EXPECT_EQ(screen->windowTitle(), "사진 DownLoad");
  EXPECT_TRUE(screen->Rdviewer401->isHidden());
  const QString folder = AppPath + "out/web/";
  EXPECT_EQ(screen->PhotoFolder(), folder);
  screen->edtBegin->setText("000100");
  screen->edtEnd->setText("000199");
  fx->messages.clear();
  screen->bbtSearch->click();
  EXPECT_TRUE(fx->messages.boxes().isEmpty());
  EXPECT_EQ(zelu::test::ListRows(screen->cdsQuery, {"FRESERVENO", "MEMBER_NO", "FMEMBERNAME", "FJUMINNO", "FTOTALPRICE"}),
            QStringList{"000101|6131000101|웹결재|stored-form|450000"});
  screen->bbtnSave->click();
  EXPECT_EQ(fx->messages.lastText(), "사진 저장이 완료되었습니다.");
  EXPECT_EQ(files(folder), QStringList{"6131000101.JPG"});
  EXPECT_EQ(read(folder + "6131000101.JPG"), QByteArray("web-000101"));
  EXPECT_TRUE(stub.requests().isEmpty());

  // Numbers differing only in case are two photos: the second is refused rather than written
  // over the first, naming its application; so is a number a file name cannot hold.
  web("000104", "Y", "6131a00104", "웹소문자");
  web("000105", "Y", "6131A00104", "웹대문자");
  fx->messages.clear();
  screen->bbtnSave->click();
  EXPECT_EQ(boxes(), QStringList{"접수번호 000105: 시즌권번호 6131A00104 의 사진 파일 이름이 시즌권번호 6131a00104 의 "
                                 "것과 같습니다."});
  EXPECT_EQ(read(folder + "6131a00104.JPG"), QByteArray("web-000104"));
  fx->exec("DELETE FROM KG091MS WHERE FRESERVE_NO = '000105'");
  web("000106", "Y", "6131?00106", "웹물음표");
  fx->messages.clear();
  screen->bbtnSave->click();
  EXPECT_EQ(boxes(), QStringList{"접수번호 000106: 시즌권번호 6131?00106 은(는) 파일 이름으로 쓸 수 없습니다."});

  screen->edtBegin->clear();
  fx->messages.clear();
  screen->bbtnSave->click();
  EXPECT_EQ(boxes(), QStringList{"접 수 번 호을(를) 정확히 입력하십시오."});
}

DESK_BACKENDS(PhotoExports);

}  // namespace
