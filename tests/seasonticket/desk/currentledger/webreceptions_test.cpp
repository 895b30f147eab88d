// Web applications turned into receptions (KGS178) as the desk drives it, on a few
// applications of every method and state with web photos; both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/storedproc.h"
#include "seasonticket/desk/currentledger/kgs178.h"
#include "seasonticket/desk/currentledger/kgs178_procs.h"
#include "seasonticket/desk/currentledger/webapplication.h"
#include "shell/closedday.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/desk/currentledger/webapplicationrows.h"
#include "tests/support/panelstate.h"
#include "tests/support/proccall.h"

using zelu::test::TestBackend;

namespace {

QByteArray JpegBytes(Qt::GlobalColor colour) {
  QImage image(30, 40, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes;
}

using webtest::App;

class WebReceptions : public webtest::WebReceptionTest {
 protected:
  void addPhoto(const char* no, const QByteArray& bytes) {
    fx.exec(QStringLiteral("INSERT INTO KG091MS (FRESERVE_NO, MEMBER_PHOTO) VALUES (:NO, :P)"), {{"NO", no}, {"P", bytes}});
  }
  int count(const QString& sql) { return fx.scalar(sql).toInt(); }
};

// The codes the list computes from the web form's texts.
TEST_P(WebReceptions, CodeColumnsAreComputedFromTheFormTexts) {
  struct Case {
    const char* memGu;
    const char* memberNo;
    const char* seasonKind;
    const char* jumin2;
    const char* expected;  // FMEM_GU_CODE|SEASON_KIND_CODE|SEX
  };
  const Case cases[] = {
      {"정회원", "", "통합권I", "1000000", "10|10|1"},           {"창립회원", "", "통합권II", "3000000", "20|11|1"},
      {"일반", "", "패밀리통합권I", "2000000", "60|50|2"},        {"대학생", "", "패밀리통합권II", "4000000", "81|51|2"},
      {"타사시즌권", "", "젤린통합권I", "5000000", "82|60|"},     {"시니어", "", "젤린통합권II", "", "85|61|"},
      {"청소년", "", "젤린패밀리통합권I", "1", "88|70|1"},        {"무료소인", "0012", "젤린패밀리통합권II", "1", "41|71|1"},
      {"무료소인", "1200", "통합권III", "1", "91|99|1"},          {"기타", "", "", "1", "|99|1"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QByteArray no = QByteArray::number(100001 + n++);
    add({no.constData(), "20261105", "Bank", "Y", c.memGu, c.seasonKind, c.memberNo, c.jumin2});
  }
  open();
  search("전 체");
  ASSERT_EQ(screen->cdsQuery.rowCount(), n);
  for (int r = 0; r < n; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(QStringList({screen->cdsQuery.text(r, "FMEM_GU_CODE"), screen->cdsQuery.text(r, "SEASON_KIND_CODE"),
                           screen->cdsQuery.text(r, "SEX")})
                  .join('|'),
              QString::fromUtf8(cases[r].expected));
  }
  // The texts of the form: reception method, age group, member class, the plain member id.
  EXPECT_EQ(screen->cdsQuery.text(0, "RECEIPT_KIND"), "01");
  EXPECT_EQ(screen->cdsQuery.text(0, "DAESO_KIND"), "1");
  EXPECT_EQ(screen->cdsQuery.text(0, "FISMEMBER_CODE"), "60");
  EXPECT_EQ(screen->cdsQuery.text(0, "FMEMBERID"), "webid");
  EXPECT_EQ(screen->cdsQuery.text(0, "FJUMINNO"), "850505-1000000");
  EXPECT_EQ(screen->cdsQuery.text(0, "RECEIVE_CARD_DATE"), "20261102");
  EXPECT_EQ(screen->cdsQuery.text(0, "F_DATE"), "20261101");

  struct Mapping {
    const char* text;
    const char* method;
    const char* daeso;
  };
  for (const Mapping& m : {Mapping{"현장", "11", "1"}, Mapping{"택배", "01", "2"}, Mapping{"기타", "00", "0"}}) {
    fx.exec(QStringLiteral("UPDATE KG015MS SET RECEIPT_KIND = :R, DAESO_KIND = :D"),
            {{"R", QString::fromUtf8(m.text)}, {"D", QString::fromUtf8(m.daeso == QByteArray("1") ? "대인" : m.daeso == QByteArray("2") ? "소인" : "중인")}});
    search("전 체");
    EXPECT_EQ(screen->cdsQuery.text(0, "RECEIPT_KIND"), m.method);
    EXPECT_EQ(screen->cdsQuery.text(0, "DAESO_KIND"), m.daeso);
  }
}

// The payment filter: the method and state each choice lists.
TEST_P(WebReceptions, PaymentFilterSelectsMethodAndState) {
  for (const App& a : {App{"200001", "20261105", "Bank", "Y"}, App{"200002", "20261105", "Bank", "N"},
                       App{"200003", "20261105", "Card", "Y"}, App{"200004", "20261105", "Card", "C"},
                       App{"200005", "20261105", "NoBank", "N"}, App{"200006", "20261105", "NoBank", "Y"},
                       App{"200007", "20261201", "Bank", "Y"}})
    add(a);
  open();
  struct Case {
    const char* choice;
    const char* method;
    const char* state;
    QStringList listed;
  };
  const Case cases[] = {
      {"Bank", "Bank", "Y", {"200001"}},
      {"Cancel", "", "C", {"200004"}},
      {"Card", "Card", "Y", {"200003"}},
      {"NoBank", "NoBank", "N", {"200005"}},
      {"전 체", "", "Y", {"200001", "200003", "200006"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    const webreception::PaymentFilter f = webreception::PaymentFilterFor(QString::fromUtf8(c.choice));
    EXPECT_EQ(f.method, c.method);
    EXPECT_EQ(f.state, c.state);
    search(QString::fromUtf8(c.choice));
    EXPECT_EQ(column("FRESERVENO"), c.listed);
  }
  // A start after the end and a bad date refuse the search.
  search("전 체", "20261106", "20261105");
  EXPECT_EQ(fx.messages.lastText(), "접수일자 범위를을(를) 정확히 입력하십시오.");
  search("전 체", "20261132", "20261105");
  EXPECT_EQ(fx.messages.lastText(), "* 입금일자을(를) 정확히 입력하십시오.");
  // Nothing found: the notice and the boxes cleared.
  screen->edtApplicantName->setText("없는이름");
  search("전 체");
  EXPECT_EQ(fx.messages.lastText(), "조회할 내용이 없습니다.");
  EXPECT_TRUE(screen->medAcceptDateTo->Text().isEmpty());
}

// One application as a clerk processes it: the reception, the buyer, the payment, the photo;
// the notice with the new ticket number; the list back on the row; a second press refused.
TEST_P(WebReceptions, OneApplicationBecomesAReception) {
  add({"300001", "20261105", "Bank", "Y"});
  add({"300002", "20261106", "Card", "Y", "정회원", "패밀리통합권I", "0099887766"});
  add({"300003", "20261107", "Bank", "Y"});
  const QByteArray photo = JpegBytes(Qt::darkGreen);
  addPhoto("300002", photo);
  open();
  search("전 체");
  pick("300002");
  EXPECT_EQ(screen->DetailText("wlbAcceptNo"), "300002");
  EXPECT_EQ(screen->DetailText("wlbPicture1_YN"), "Y");
  EXPECT_EQ(screen->DetailText("wlbDate"), "20261102");  // a card: the approval date
  EXPECT_EQ(screen->DetailText("wlbAmt"), "480,000");
  EXPECT_FALSE(screen->Image1->pixmap().isNull());
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kgs178_rows.png");

  screen->btn_handling->click();
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  const QString ticket = fx.scalar("SELECT SEASON_TICKET_NO FROM KG220MS WHERE AFRESERVENO = '300002'");
  EXPECT_EQ(ticket, "6026000001");  // member kind "10": series 60
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.   시즌권 번호 : " + ticket);
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(written(), "1/1/1");
  EXPECT_EQ(fx.scalar("SELECT SEASON_YEAR || '|' || ACCEPT_NO || '|' || USE_YN || '|' || MEMBER_NO || '|' || "
                      "APPLICANT_NAME || '|' || ZIP_CODE || '|' || SEX || '|' || DAESO_GUBUN || '|' || MEM_GUBUN || '|' "
                      "|| RATE_GUBUN || '|' || ACCEPT_GUBUN || '|' || YEAR_CHASU || '|' || D_NAME || '|' || "
                      "SEASON_SALE_AMT || '|' || INTERNET_YN || '|' || AREA_NAME || '|' || AGE || '|' || COMPANY_NAME "
                      "|| '|' || COMPANY_PERSON2 FROM KG220MS"),
            "2026|00001|Y|0099887766|신청300002|253701|1|1|10|50|01|3|스키클럽|480000|Y|서울|41|젤루상사|동료나");
  // Personal fields are stored protected and read back in clear.
  EXPECT_NE(fx.scalar("SELECT ID_NO FROM KG220MS"), "8505051");
  EXPECT_EQ(fx.scalar("SELECT FN_ZA010MS_04(ID_NO) || '|' || FN_ZA010MS_04(TEL_NO) || '|' || FN_ZA010MS_04(EMAIL) "
                      "|| '|' || FN_ZA010MS_04(ADDRESS2) FROM KG220MS"),
            "8505051|010-1234-5678|a@example.com|강원도 평창군 대관령면 ");
  {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT PICTURE FROM KG220MS");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.bytes("PICTURE"), photo);  // the web photo's own bytes
  }
  EXPECT_EQ(fx.scalar("SELECT PAY_CODE || '|' || PAY_SEQ || '|' || IPGUM_AMT || '|' || INTERNET_YN || '|' || "
                      "SEASON_TICKET_NO || '|' || TAX_GUBUN || '|' || FN_ZA010MS_04(TAX_PHONE) || '|' || AFRESERVENO "
                      "FROM KG210MS"),
            "120|1|480000|Y|" + ticket + "|1|010-9999-0000|300002");
  EXPECT_NE(fx.scalar("SELECT TAX_PHONE FROM KG210MS"), "010-9999-0000");
  EXPECT_EQ(fx.scalar("SELECT MEMBER_NO FROM BA040MS"), ticket);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG015MS WHERE FRESERVENO = '300002' AND FCOMPLETECODE = 'Y'"), "1");

  // The list is searched again and stands on the processed application, now with its ticket.
  EXPECT_EQ(screen->cdsQuery.text(screen->cdsQuery.recNo(), "FRESERVENO"), "300002");
  EXPECT_EQ(screen->DetailText("wlbSeasonTicketNo"), ticket);
  EXPECT_EQ(screen->DetailText("wlbPicture2_YN"), "Y");

  // Pressed again: refused, nothing written.
  fx.messages.clear();
  screen->btn_handling->click();
  EXPECT_EQ(fx.messages.lastText(), "예약번호 300002은(는) 이미 접수 처리되었습니다.");
  EXPECT_EQ(written(), "1/1/1");
  // The next application takes the next numbers.
  pick("300001");
  screen->btn_handling->click();
  EXPECT_EQ(fx.scalar("SELECT ACCEPT_NO || '|' || SEASON_TICKET_NO || '|' || MEM_GUBUN FROM KG220MS WHERE AFRESERVENO = '300001'"),
            "00002|6126000001|60");
  // "미 접수처리자" lists only the application still without a ticket.
  screen->chkNoEnd->setChecked(true);
  search("전 체");
  EXPECT_EQ(column("FRESERVENO"), QStringList{"300003"});
}

// The detail panel shows the row it stands on, whatever row came before: an application paid
// otherwise than by transfer or card shows no payment date, not the previous row's.
TEST_P(WebReceptions, TheDetailPanelShowsOnlyTheRowItStandsOn) {
  add({"350001", "20261105", "Card", "Y"});
  add({"350002", "20261106", "NoBank", "Y", "정회원", "패밀리통합권I", "0099887766", "2000000"});
  add({"350003", "20261107", "Bank", "Y", "시니어", "젤린통합권I", "", ""});
  addPhoto("350003", JpegBytes(Qt::blue));
  fx.exec("UPDATE KG015MS SET RECEIVE_NAME = NULL, FEMAIL = NULL, FZIPCODE = NULL, FTOTALPRICE = 0 WHERE FRESERVENO = '350002'");
  open();
  search("전 체");
  ASSERT_EQ(screen->cdsQuery.rowCount(), 3);
  pick("350001");
  pick("350002");
  EXPECT_EQ(screen->DetailText("wlbAcceptNo"), "350002");
  EXPECT_EQ(screen->DetailText("wlbDate"), "");  // neither transfer nor card: no payment date
  EXPECT_EQ(screen->DetailText("wlbName"), "");
  EXPECT_TRUE(screen->Image1->pixmap().isNull());
  pick("350003");
  EXPECT_EQ(screen->DetailText("wlbDate"), "20261107");  // a transfer: its payment date
  EXPECT_EQ(zelu::test::PanelsLeftFromThePreviousRow(screen->panDetail, 3, [&](int r) { screen->cdsQuery.setRecNo(r); }),
            "");
}

// A range: every paid application received, unpaid, cancelled and received ones untouched; an
// application the desk cannot receive is listed with its reason and stops nobody else.
TEST_P(WebReceptions, RangeReceivesEachApplicationOnItsOwn) {
  for (const App& a : {App{"400001", "20261105", "Bank", "Y"}, App{"400002", "20261105", "NoBank", "Y"},
                       App{"400003", "20261106", "Card", "Y"}, App{"400004", "20261106", "NoBank", "N"},
                       App{"400005", "20261106", "Bank", "C"}, App{"400006", "20261201", "Bank", "Y"},
                       App{"400007", "20261106", "Cbank", "Y"}})
    add(a);
  addPhoto("400003", JpegBytes(Qt::red));
  open();
  search("Card");  // the filter does not narrow a range run
  pick("400003");
  screen->btn_handling->click();  // one received before the range
  ASSERT_EQ(written(), "1/1/1");

  fx.messages.answerNext(true);
  search("Card");
  screen->btn_batching->click();
  EXPECT_EQ(fx.messages.boxes().first().text, "홈페이지접수 일괄처리 등록작업입니다.\r진행하시겠습니까?");
  EXPECT_EQ(fx.messages.lastText(), "일괄처리가 완료되었습니다");
  EXPECT_EQ(written(), "3/3/3");
  {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT R.AFRESERVENO, P.PAY_CODE FROM KG220MS R JOIN KG210MS P ON P.SEASON_YEAR = R.SEASON_YEAR "
          "AND P.ACCEPT_NO = R.ACCEPT_NO ORDER BY R.ACCEPT_NO");
    QStringList rows;
    while (q.next()) rows << q.str(0) + '|' + q.str(1);
    EXPECT_EQ(rows, QStringList({"400003|120", "400001|110", "400002|115"}));
  }
  // Run again: nothing new.
  fx.messages.answerNext(true);
  screen->btn_batching->click();
  EXPECT_EQ(written(), "3/3/3");

  // An application of an unknown ticket kind is refused and listed; the others are received.
  add({"400008", "20261107", "Bank", "Y"});
  add({"400009", "20261107", "Bank", "Y", "일반", "시즌권X"});
  add({"400010", "20261107", "Card", "Y"});
  fx.messages.clear();
  fx.messages.answerNext(true);
  screen->btn_batching->click();
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(fx.messages.lastText(), "일괄처리가 완료되었습니다. (접수 2건)\r접수하지 못한 신청 1건:\r"
                                    "예약번호 400009: 권종(시즌권X)을 시즌권 권종으로 바꿀 수 없습니다.");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(written(), "5/5/5");
  // So is a missing member kind; a second run receives only what is left.
  fx.exec("UPDATE KG015MS SET SEASON_KIND = '통합권I', FMEM_GU = NULL WHERE FRESERVENO = '400009'");
  fx.messages.answerNext(true);
  screen->btn_batching->click();
  EXPECT_EQ(fx.messages.lastText(), "일괄처리가 완료되었습니다. (접수 0건)\r접수하지 못한 신청 1건:\r"
                                    "예약번호 400009: 접수회원구분()이 없습니다.");
  fx.messages.answerNext(false);
  fx.exec("UPDATE KG015MS SET FMEM_GU = '일반' WHERE FRESERVENO = '400009'");
  screen->btn_batching->click();
  EXPECT_EQ(written(), "5/5/5");  // "No" does nothing
  // After the refused run the one-application button takes only the current row.
  add({"400011", "20261107", "Bank", "Y"});
  search("전 체");
  pick("400009");
  screen->btn_handling->click();
  EXPECT_EQ(written(), "6/6/6");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE AFRESERVENO = '400009' AND USE_YN = 'Y'"), "1");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE AFRESERVENO = '400011'"), "0");
  fx.messages.answerNext(true);
  screen->btn_batching->click();
  EXPECT_EQ(fx.messages.lastText(), "일괄처리가 완료되었습니다");
  EXPECT_EQ(written(), "7/7/7");
}

// Web payments are booked on today: on a closed sale day neither the single receipt nor the batch
// takes an application, the clerk is told once why, and the procedure itself refuses too (a
// closing may run after the screen asked).
TEST_P(WebReceptions, NothingIsReceivedOnAClosedDay) {
  add({"600001", "20261105", "Bank", "Y"});
  add({"600002", "20261106", "Card", "Y"});
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
  const QString refusal = kClosedDayText + QStringLiteral(" (마감일자 2026-12-14)\r") +
                          QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
  open();
  search("전 체");
  pick("600001");
  screen->btn_handling->click();
  EXPECT_EQ(fx.messages.lastText(), refusal);
  EXPECT_EQ(written(), "0/0/0");
  fx.messages.clear();
  fx.messages.answerNext(true);
  screen->btn_batching->click();
  ASSERT_EQ(fx.messages.boxes().size(), 2);
  EXPECT_EQ(fx.messages.lastText(), refusal);
  EXPECT_EQ(written(), "0/0/0");

  for (const QString& one : {QStringLiteral("600001"), QString()}) {
    zelu::db::ProcParams p;
    p.setValue("PFRESERVENO", one);
    p.setValue("PACCEPT_DATE_FROM", "20261101");
    p.setValue("PACCEPT_DATE_TO", "20261130");
    p.setValue("PFCOMPLETECODE", "Y");
    zelu::db::DbTransaction tx(fx.db());
    EXPECT_THROW(PR_KGS178_01(fx.db(), p), zelu::db::ProcRefusal) << one.toStdString();
  }
  EXPECT_EQ(written(), "0/0/0");
}

// The web form takes a longer name than the reception holds: the application is refused alike
// on both backends, naming the field, and nothing is written (SQLite would store the name,
// PostgreSQL refuse the row).
TEST_P(WebReceptions, ANameLongerThanTheReceptionHoldsIsRefusedAlike) {
  add({"600001", "20261105", "Bank", "Y"});
  fx.exec(QStringLiteral("UPDATE KG015MS SET FMEMBERNAME = :N"), {{"N", QString(51, QChar(0xAE40))}});
  const zelu::test::ProcArgs one{{"PFRESERVENO", "600001"}};
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KGS178_01", one), QStringLiteral("신청자명이(가) 50자를 넘습니다 (51자)."));
  EXPECT_EQ(written(), "0/0/0");
}

// A web application becomes a reception of today in the phase whose date window holds today, as
// a new reception at the desk does, so that a transfer of it finds its phase; none when no
// window holds today.
TEST_P(WebReceptions, AReceptionFromTheWebTakesThePhaseOfItsDay) {
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES "
          "('K0042', '20', '2차', '20261001', '20261130'), ('K0042', '30', '정상', '20261201', '20270126')");
  add({"600001", "20261105", "Bank", "Y"});
  add({"600002", "20261105", "Bank", "Y"});
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KGS178_01", {{"PFRESERVENO", "600001"}}), "");
  fx.exec("DELETE FROM ZX010MS WHERE HEAD = 'K0042' AND DETAIL = '30'");
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KGS178_01", {{"PFRESERVENO", "600002"}}), "");
  EXPECT_EQ(zelu::test::RowsAsText(fx.db(), "SELECT AFRESERVENO, CASE WHEN COALESCE(CHASU, '') = '' THEN '-' ELSE CHASU END "
                                          "FROM KG220MS ORDER BY AFRESERVENO"),
            (QStringList{"600001/30", "600002/-"}));
}

// Called by name, a range takes paid applications only: a range of cancelled or unpaid ones is
// refused in words and nothing is written (the screen's batch sends paid ones only).
TEST_P(WebReceptions, ARangeCalledByNameTakesPaidApplicationsOnly) {
  add({"600001", "20261105", "Bank", "C"});
  add({"600002", "20261105", "NoBank", "N"});
  for (const char* state : {"C", "N"}) {
    const zelu::test::ProcArgs range{
        {"PACCEPT_DATE_FROM", "20261101"}, {"PACCEPT_DATE_TO", "20261130"}, {"PFCOMPLETECODE", state}};
    EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KGS178_01", range), "입금이 완료된 신청만 일괄 접수할 수 있습니다.")
        << state;
  }
  EXPECT_EQ(written(), "0/0/0");
}

// Called by name, one unpaid application is taken only as paid without a bankbook: an unpaid
// one paid by bank or card, or a "NoBank" one under another method named, is refused in the
// screen's words and nothing is written.
TEST_P(WebReceptions, AnUnpaidApplicationCalledByNameIsTakenOnlyAsNoBank) {
  add({"600001", "20261105", "Bank", "N"});
  add({"600002", "20261105", "Card", "N"});
  add({"600003", "20261105", "NoBank", "N"});
  const struct {
    const char* no;
    const char* method;  // PFCASH as the call names it
  } refused[] = {{"600001", ""}, {"600002", ""}, {"600001", "Bank"}, {"600003", "Bank"}};
  for (const auto& c : refused) {
    const zelu::test::ProcArgs one{{"PFRESERVENO", c.no}, {"PFCASH", c.method}, {"PFCOMPLETECODE", "N"}};
    EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KGS178_01", one), "입금완료 여부를 확인하세요.")
        << c.no << '/' << c.method;
  }
  EXPECT_EQ(written(), "0/0/0");
  const zelu::test::ProcArgs noBank{{"PFRESERVENO", "600003"}, {"PFCASH", "NoBank"}, {"PFCOMPLETECODE", "N"}};
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KGS178_01", noBank), "");
  EXPECT_EQ(written(), "1/1/1");
}

// An unpaid application is processed only under the "NoBank" filter.
TEST_P(WebReceptions, UnpaidRowsAreRefusedUnlessNoBank) {
  add({"500001", "20261105", "NoBank", "N"});
  open();
  search("NoBank");
  pick("500001");
  for (const char* choice : {"Bank", "Cancel", "Card", "전 체"}) {
    SCOPED_TRACE(choice);
    screen->CbxGubun->setCurrentText(QString::fromUtf8(choice));
    for (QPushButton* button : {screen->btn_handling, screen->btn_batching}) {
      fx.messages.clear();
      fx.messages.answerNext(true);
      button->click();
      EXPECT_EQ(fx.messages.lastText(), "입금완료 여부를 확인하세요.");
      EXPECT_EQ(written(), "0/0/0");
    }
  }
  screen->CbxGubun->setCurrentText("NoBank");
  screen->btn_handling->click();
  EXPECT_EQ(written(), "1/1/1");
  EXPECT_EQ(fx.scalar("SELECT PAY_CODE FROM KG210MS"), "115");
}

// "사진 등록": the web photo's bytes into every reception of the application; without a web
// photo nothing is written.
TEST_P(WebReceptions, PhotoCopyWritesTheWebPhotoOrNothing) {
  add({"600001", "20261105", "Bank", "Y"});
  add({"600002", "20261105", "Bank", "Y"});
  fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, AFRESERVENO, SEASON_TICKET_NO) VALUES "
          "('2026', '00001', 'C', '600001', '6026000001'), ('2026', '00001', 'Y', '600001', '6026000001'), "
          "('2026', '00002', 'Y', '600002', '6026000002')");
  const QByteArray photo = JpegBytes(Qt::blue);
  addPhoto("600001", photo);
  open();
  search("전 체");
  EXPECT_EQ(column("FRESERVENO"), QStringList({"600001", "600001", "600002"}));  // one row per reception
  pick("600002");
  screen->btn_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "홈페이지 사진이 없습니다.");
  EXPECT_EQ(count("SELECT COUNT(*) FROM KG220MS WHERE PICTURE IS NOT NULL"), 0);
  pick("600001");
  screen->btn_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.   시즌권 번호 : 6026000001");
  zelu::db::SqlQuery q(fx.db());
  q.run("SELECT PICTURE, U_EMP_NO FROM KG220MS WHERE AFRESERVENO = '600001'");
  int rows = 0;
  while (q.next()) {
    ++rows;
    EXPECT_EQ(q.bytes("PICTURE"), photo);
    EXPECT_EQ(q.str("U_EMP_NO"), "DEMO01");
  }
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM KG220MS WHERE PICTURE IS NULL"), 1);
}

// A web photo copied over a checked photo puts the reception back on the photo check's work
// list (its mark and error-table entry go); the same photo again keeps the mark. Without a
// reception to copy into (removed after the search), nothing is claimed.
TEST_P(WebReceptions, ACopiedPhotoGoesBackToThePhotoCheckAndACopyIntoNothingIsRefused) {
  add({"600001", "20261105", "Bank", "Y"});
  fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, AFRESERVENO, SEASON_TICKET_NO, PICTURE, M_VIRTUALID) "
          "VALUES ('2026', '00001', 'Y', '600001', '6026000001', :P, 'Y')",
          {{"P", JpegBytes(Qt::red)}});
  fx.exec("INSERT INTO KG220PT (SEASON_YEAR, ACCEPT_NO) VALUES ('2026', '00001')");
  addPhoto("600001", JpegBytes(Qt::blue));
  open();
  search("전 체");
  pick("600001");
  screen->btn_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.   시즌권 번호 : 6026000001");
  EXPECT_EQ(fx.scalar("SELECT M_VIRTUALID FROM KG220MS"), "N");
  EXPECT_EQ(count("SELECT COUNT(*) FROM KG220PT"), 0);

  fx.exec("UPDATE KG220MS SET M_VIRTUALID = 'Y'");
  screen->btn_Save->click();
  EXPECT_EQ(fx.scalar("SELECT M_VIRTUALID FROM KG220MS"), "Y");

  fx.exec("DELETE FROM KG220MS");
  fx.messages.clear();
  screen->btn_Save->click();
  EXPECT_EQ(fx.messages.lastText(), zelu::db::kChangedSinceRead);
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
}

INSTANTIATE_TEST_SUITE_P(Backends, WebReceptions, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
