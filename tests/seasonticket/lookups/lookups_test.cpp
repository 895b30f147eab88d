/*
 * Drives the season ticket lookup popups through their keyboard handling and checks what they list
 * and what they hand back to the calling screen. Tests either open a popup directly and read its
 * cdsQuery after a search, or call a Show...Help function while onModal presses the keys inside
 * the dialog. The SeasonLookups fixture fixes the clock, creates the data module and supplies
 * insert helpers, so rows must be added before the search that should find them. Its tests run on
 * both database backends, while the form registration test at the end needs no data.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTest>
#include <functional>

#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/twedit.h"
#include "seasonticket/lookups/kgh030.h"
#include "seasonticket/lookups/kgh031.h"
#include "seasonticket/lookups/kgh034.h"
#include "seasonticket/lookups/kgh036.h"
#include "seasonticket/lookups/kgh037.h"
#include "seasonticket/lookups/kgh070.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::SeasonDataModule;
using zelu::test::onModal;
using zelu::test::openPopup;
using zelu::test::TestBackend;

namespace {

// Reads one field from top to bottom, so a comparison checks the row order as well as the values.
// An empty dataset gives an empty list.
QStringList column(const zelu::grid::Dataset& ds, int field) {
  QStringList values;
  for (int r = 0; r < ds.rowCount(); ++r) values << ds.text(r, field);
  return values;
}

// Resolves the name to an index once, for lists where the test should not depend on the field's
// position.
QStringList column(const zelu::grid::Dataset& ds, const QString& field) { return column(ds, ds.fieldIndex(field)); }

// Types the search text and presses Enter, as the clerk does.
void search(TwEdit* field, const QString& text) {
  // The field is focused and emptied first so that a second search on the same popup uses the new
  // text alone instead of adding to the previous one.
  field->setFocus();
  field->clear();
  zelu::test::typeText(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

// Season 2026 (today 14 December 2026), its predecessor 2025.
class SeasonLookups : public ::testing::TestWithParam<TestBackend> {
 protected:
  // The clock is fixed before the module exists, because membership validity is judged against
  // today: a contract ending 20261213 is over, one ending 20261214 still counts.
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    fx = std::make_unique<SeasonDataModule>(GetParam());
    ZELU_REQUIRE_DATA_MODULE(*fx);
  }

  void addEmployee(const QString& empNo, const QString& name) {
    fx->exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:E, :N)", {{"E", empNo}, {"N", name}});
  }
  void addGroup(const QString& no, const QString& name) {
    fx->exec("INSERT INTO KG040MS (GROUP_NO, GROUP_NAME) VALUES (:G, :N)", {{"G", no}, {"N", name}});
  }
  // A resort member takes two rows: the contract, keyed "A" plus the member number, holds the end
  // and cancel dates, and the member row points to it. Contact values are the same for every
  // member added here, so tests can expect constants.
  void addResortMember(const QString& memberNo, const QString& name, const QString& guestType, const QString& idNo,
                       const QString& useTo, const QString& cancelDate = {}) {
    fx->exec("INSERT INTO AA010MS (APPLICATION_NO, USE_DATE_TO, CANCEL_DATE) VALUES (:A, :U, :C)",
             {{"A", "A" + memberNo}, {"U", useTo}, {"C", cancelDate}});
    fx->exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, APPLICATION_NO, GUEST_TYPE, ID_NO, MOBILE_TEL, E_MAIL, "
             "HOME_POST, HOME_ADDRESS1, HOME_ADDRESS2) VALUES (:M, :N, :A, :G, FN_ZA010MS_03(:I), "
             "FN_ZA010MS_03('010-2345-6789'), FN_ZA010MS_03('m@example.com'), '25440', "
             "FN_ZA010MS_03('강원도 평창군'), FN_ZA010MS_03('101동'))",
             {{"M", memberNo}, {"N", name}, {"A", "A" + memberNo}, {"G", guestType}, {"I", idNo}});
  }
  // Members of the other set carry their end date themselves and get no contact columns here;
  // their contact data can come only from addEarlierReception with the same idNo.
  void addOtherMember(const QString& memberNo, const QString& name, const QString& guestType, const QString& idNo,
                      const QString& useTo) {
    fx->exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE, ID_NO, USE_DATE_TO) "
             "VALUES (:M, :N, :G, FN_ZA010MS_03(:I), :U)",
             {{"M", memberNo}, {"N", name}, {"G", guestType}, {"I", idNo}, {"U", useTo}});
  }
  // The resident number is the link to a member, as no member number is stored. Phone and
  // addresses are constant, so only email and postcode tell two receptions of one person apart.
  void addEarlierReception(const QString& acceptNo, const QString& idNo, const QString& email, const QString& zip) {
    fx->exec("INSERT INTO KG020MS (SEASON_YEAR, ACCEPT_NO, ID_NO, EMAIL, TEL_NO, ZIP_CODE, ADDRESS1, ADDRESS2) "
             "VALUES ('2015', :A, FN_ZA010MS_03(:I), FN_ZA010MS_03(:E), FN_ZA010MS_03('010-9999-0000'), :Z, "
             "FN_ZA010MS_03('전라북도 젤루군'), FN_ZA010MS_03('리조트로 1'))",
             {{"A", acceptNo}, {"I", idNo}, {"E", email}, {"Z", zip}});
  }
  // The default chasu "30" keeps a reception out of the main ticket list; tests of that list pass
  // "70". The stored number and phone are fixed, which is why later checks expect "9001011" and
  // "010-1234-5678".
  void addReception(const QString& season, const QString& acceptNo, const QString& useYn, const QString& name,
                    const QString& ticketNo = {}, const QString& chasu = "30") {
    fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, TEL_NO, SEASON_TICKET_NO, "
             "CHASU) VALUES (:S, :A, :U, :N, FN_ZA010MS_03('9001011'), FN_ZA010MS_03('010-1234-5678'), :T, :C)",
             {{"S", season}, {"A", acceptNo}, {"U", useYn}, {"N", name}, {"T", ticketNo}, {"C", chasu}});
  }

  // Created in SetUp, after the clock is set, so the helpers above may be called only from a test
  // body.
  std::unique_ptr<SeasonDataModule> fx;
};

TEST_P(SeasonLookups, StaffAndGroupsListEverythingForAnEmptySearch) {
  addEmployee("E001", "홍길동");
  addEmployee("E002", "김길수");
  addEmployee("E003", "박영희");
  auto staff = openPopup<TfrmKGH030>();
  // Watches the grid model for consistency while the searches below refill it. In Warning mode a
  // violation is logged and does not fail the test.
  QAbstractItemModelTester tester(staff->rgrGrid->gridModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(staff->windowTitle(), "접수담당자");
  EXPECT_TRUE(staff->cdsQuery.isEmpty());  // no search of its own when shown
  search(staff->edtEmpName, "");
  EXPECT_EQ(column(staff->cdsQuery, 0), (QStringList{"E001", "E002", "E003"}));
  // A search with results moves the focus to the list, so the clerk can pick a row at once; the
  // search without results below leaves it in the text field.
  EXPECT_EQ(staff->focusWidget(), staff->rgrGrid->view());
  // The text matches inside the name: "길" is the second syllable of both names found, and 박영희 does
  // not contain it.
  search(staff->edtEmpName, "길");
  EXPECT_EQ(column(staff->cdsQuery, 1), (QStringList{"홍길동", "김길수"}));
  search(staff->edtEmpName, "없음");
  EXPECT_EQ(fx->messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(staff->focusWidget(), staff->edtEmpName);
  EXPECT_TRUE(staff->isVisible());

  addGroup("00002", "한빛상사");
  addGroup("00001", "젤루스키클럽");
  auto groups = openPopup<TfrmKGH070>();
  search(groups->edtGroupName, "");
  EXPECT_EQ(column(groups->cdsQuery, 0), (QStringList{"00001", "00002"}));
  QTest::keyClick(groups->edtGroupName, Qt::Key_F3);  // F3 searches as well
  // The field still holds the empty text, so F3 repeats the same search. Two rows rather than four
  // show that a new result replaces the old one.
  EXPECT_EQ(groups->cdsQuery.rowCount(), 2);
  search(groups->edtGroupName, "상사");
  EXPECT_EQ(column(groups->cdsQuery, 1), QStringList{"한빛상사"});
}

TEST_P(SeasonLookups, MembersOfBothSets) {
  addResortMember("2000000001", "김창립", "007", "7501011234567", "20341231");
  // The cancel date does not remove this member from the list: the contract end decides, and the
  // date appears in field 5 below.
  addResortMember("2000000002", "이마스터", "010", "6802022345678", "20341231", "20250315");
  addResortMember("2000000003", "박정회원", "042", "8003031234567", "20341231");
  addResortMember("2000000004", "최만료", "000", "7004041234567", "20261213");  // contract ended yesterday
  addOtherMember("1100000001", "정사이버", "211", "9105052345678", "20341231");
  addOtherMember("1100000002", "강일반", "501", "9506061234567", "20261214");    // valid today
  addOtherMember("0012345678", "내부계정", "000", "6001011234567", "20341231");  // "00": never listed
  addOtherMember("1100000003", "윤만료", "211", "9907071234567", "20251231");
  // Two receptions share 정사이버's resident number and differ in email and postcode, which gives the
  // contact check below a greatest value to choose.
  addEarlierReception("00001", "9105052345678", "a@example.com", "56001");
  addEarlierReception("00002", "9105052345678", "b@example.com", "56002");

  auto members = openPopup<TfrmKGH031>();
  EXPECT_EQ(members->windowTitle(), "시즌권 회원번호 Help");
  // Unlike the staff and group lists, an empty search finds no member here; listing them all takes
  // an explicit "%".
  search(members->edtMemberNo, "");
  EXPECT_TRUE(members->cdsQuery.isEmpty());
  EXPECT_EQ(fx->messages.lastText(), "검색된 결과가 없습니다.");

  search(members->edtMemberNo, "%");
  // Every current member, ordered by the masked resident number.
  EXPECT_EQ(column(members->cdsQuery, 0),
            (QStringList{"2000000002", "2000000001", "2000000003", "1100000001", "1100000002"}));
  // The mask keeps the birth date and the seventh digit: 6802022345678 becomes 680202-2******.
  EXPECT_EQ(column(members->cdsQuery, 2), (QStringList{"680202-2******", "750101-1******", "800303-1******",
                                                       "910505-2******", "950606-1******"}));
  // The code follows from the guest type: in row order 010 gives 30, 007 gives 20, 042 gives 10,
  // 211 gives 60 and 501 gives 70. The names in field 4 go with these codes.
  EXPECT_EQ(column(members->cdsQuery, 3), (QStringList{"30", "20", "10", "60", "70"}));
  EXPECT_EQ(column(members->cdsQuery, 4), (QStringList{"마스터", "창립회원", "정회원", "사이버회원", "일반"}));
  EXPECT_EQ(column(members->cdsQuery, 5), (QStringList{"20250315", "", "", "", ""}));
  // Every listed number read in clear in one call for the order; no contact read yet.
  EXPECT_EQ(members->cdsQuery.decodeCalls(), 1);
  EXPECT_EQ(column(members->cdsQuery, 6), (QStringList{"", "", "", "", ""}));
  EXPECT_EQ(column(members->cdsQuery, 9), (QStringList{"", "", "", "", ""}));

  // A whole name or number finds the member in either set; no "%" is added.
  search(members->edtMemberNo, "정사이버");
  EXPECT_EQ(column(members->cdsQuery, 0), QStringList{"1100000001"});
  search(members->edtMemberNo, "2000000003");
  EXPECT_EQ(column(members->cdsQuery, 1), QStringList{"박정회원"});
  search(members->edtMemberNo, "박정");
  // "박정" begins 박정회원 yet finds nothing, since the text is compared as a whole unless the clerk
  // types a wildcard.
  EXPECT_TRUE(members->cdsQuery.isEmpty());
  search(members->edtMemberNo, "0012345678");
  EXPECT_TRUE(members->cdsQuery.isEmpty());

  // The chosen member's contact data: a resort member's own; another member's the greatest of
  // each among the earlier ledger's receptions of the same number; none without receptions.
  struct Contact {
    // Serves both as the text to look up and as the member name expected back.
    const char* search;
    const char* email;
    const char* mobile;
    const char* post;
    const char* address1;
    const char* address2;
  };
  for (const Contact& c : {Contact{"김창립", "m@example.com", "010-2345-6789", "25440", "강원도 평창군", "101동"},
                           Contact{"정사이버", "b@example.com", "010-9999-0000", "56002", "전라북도 젤루군", "리조트로 1"},
                           Contact{"강일반", "", "", "", "", ""}}) {
    SCOPED_TRACE(c.search);
    MemberHelpRow row;
    row.memberNo = QString::fromUtf8(c.search);
    // The handler must be set before the lookup is called, because the call returns only once the
    // dialog is closed. Enter runs the search on the prefilled name, then F10 accepts the row
    // found.
    onModal([](QDialog* d) {
      auto* popup = static_cast<TfrmKGH031*>(d);
      QTest::keyClick(popup->edtMemberNo, Qt::Key_Return);
      QTest::keyClick(popup, Qt::Key_F10);
    });
    ASSERT_TRUE(ShowMemberHelpFull(row));
    EXPECT_EQ(row.memberName, QString::fromUtf8(c.search));
    EXPECT_EQ(QStringList({row.email, row.mobileTel, row.homePost, row.address1, row.address2}),
              (QStringList{c.email, c.mobile, c.post, c.address1, c.address2}));
  }

  // A number whose clear text cannot be read is not handed on: OK says why and the popup stays.
  addResortMember("2000000009", "김못읽음", "007", "7501011234567", "20341231");
  // Overwrites the number just stored with a value that cannot be turned back into clear text. The
  // stored form differs between the backends, hence the two values.
  fx->exec("UPDATE BA020MS SET ID_NO = :I WHERE MEMBER_NO = '2000000009'",
           {{"I", GetParam() == TestBackend::Postgres ? "ZP2:AAAA" : "ZE1:AAAA"}});
  MemberHelpRow unread;
  unread.memberNo = "김못읽음";
  onModal([this](QDialog* d) {
    auto* popup = static_cast<TfrmKGH031*>(d);
    QTest::keyClick(popup->edtMemberNo, Qt::Key_Return);
    // Cleared after the search and before F10, so that the message checked below can only come
    // from the refused OK.
    fx->messages.clear();
    QTest::keyClick(popup, Qt::Key_F10);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(fx->messages.lastText().startsWith("개인정보를 읽지 못해 처리할 수 없습니다.\r"))
        << fx->messages.lastText().toStdString();
    // The refusal leaves the dialog open, so it has to be cancelled here or the lookup call would
    // not return.
    QTest::keyClick(popup, Qt::Key_Escape);
  });
  EXPECT_FALSE(ShowMemberHelpFull(unread));
  EXPECT_EQ(unread.idNo, "");
}

TEST_P(SeasonLookups, ReceptionListsBySeason) {
  // Inserted out of number order, with one row not in use and one of the previous season, so that
  // filtering and ordering both show in the results.
  addReception("2026", "00003", "Y", "김시즌");
  addReception("2026", "00001", "Y", "김시즌");
  addReception("2026", "00002", "C", "김시즌");  // not in use
  addReception("2025", "00009", "Y", "김시즌");  // last season
  addReception("2026", "00004", "Y", "이다른");

  auto current = openPopup<TfrmKGH034>();
  search(current->edtMemberNo, "시즌");
  QStringList numbers = column(current->cdsQuery, 0);
  numbers.sort();  // this list keeps no order
  EXPECT_EQ(numbers, (QStringList{"00001", "00003"}));
  EXPECT_EQ(current->cdsQuery.text(0, 2), "010-1234-5678");
  EXPECT_EQ(current->cdsQuery.text(0, 3), "9001011");

  auto previous = openPopup<TfrmKGH035>();
  EXPECT_EQ(previous->objectName(), "frmKGH035");
  search(previous->edtMemberNo, "시즌");
  EXPECT_EQ(column(previous->cdsQuery, 0), QStringList{"00009"});

  auto withUse = openPopup<TfrmKGH036>();
  search(withUse->edtMemberNo, "");
  // The list with the use flag is ordered by reception number. It still leaves out 00002, whose
  // flag is "C", so the flag column shows only "Y" here.
  EXPECT_EQ(column(withUse->cdsQuery, 0), (QStringList{"00001", "00003", "00004"}));
  EXPECT_EQ(column(withUse->cdsQuery, 1), (QStringList{"Y", "Y", "Y"}));
  EXPECT_EQ(withUse->cdsQuery.text(0, 4), "010-1234-5678");
}

TEST_P(SeasonLookups, MainTicketsLeaveOutTheTicketBeingLinked) {
  addReception("2026", "00001", "Y", "김메인", "6126000001", "70");
  addReception("2026", "00002", "Y", "김메인", "6126000002", "70");
  addReception("2026", "00003", "Y", "김메인", "6126000003", "30");  // no main-ticket phase
  addReception("2026", "00004", "Y", "박메인", "6126000004", "70");

  // The ticket being linked is set while the popup is being opened, before the first search runs.
  auto main = openPopup<TfrmKGH037>([](TfrmKGH037* p) { p->ExSeasonTicketNo = "6126000002"; });
  search(main->edtSearch, "김");
  // Of 김메인's three tickets, 6126000002 is the excluded one and 6126000003 has phase 30, which
  // leaves 6126000001.
  EXPECT_EQ(column(main->cdsQuery, "SEASON_TICKET_NO"), QStringList{"6126000001"});
  // The first six digits of the stored 9001011.
  EXPECT_EQ(main->cdsQuery.text(0, "ID_NO"), "900101");  // the birth date, from the clear number
  search(main->edtSearch, "6126000004");
  EXPECT_EQ(column(main->cdsQuery, "APPLICANT_NAME"), QStringList{"박메인"});
  // The exclusion also holds when the excluded ticket's full number is typed.
  search(main->edtSearch, "6126000002");
  EXPECT_TRUE(main->cdsQuery.isEmpty());

  auto nothingExcluded = openPopup<TfrmKGH037>();
  search(nothingExcluded->edtSearch, "김");
  // With no ticket set to exclude, the list stays empty although 6126000001 and 6126000002 would
  // match. A caller that wants results has to supply a ticket number.
  EXPECT_TRUE(nothingExcluded->cdsQuery.isEmpty());
}

TEST_P(SeasonLookups, LookupFunctionsHandBackTheChosenRow) {
  addResortMember("2000000001", "김창립", "007", "7501011234567", "20341231");
  MemberHelpRow row;
  // The key field works both ways: it brings in the text that prefills the search box and returns
  // the chosen member's number. Prefilling does not search, so the handler presses Enter itself.
  row.memberNo = "김창립";
  onModal([](QDialog* d) {
    auto* popup = static_cast<TfrmKGH031*>(d);
    EXPECT_EQ(popup->edtMemberNo->text(), "김창립");
    QTest::keyClick(popup->edtMemberNo, Qt::Key_Return);
    // Saves a picture of the filled popup only when the environment variable names a directory;
    // the checks do not depend on it.
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
      popup->grab().save(dir + "/kgh031.png");
    QTest::keyClick(popup->rgrGrid->view(), Qt::Key_Return);  // Enter on a row answers OK
  });
  ASSERT_TRUE(ShowMemberHelpFull(row));
  EXPECT_EQ(row.memberNo, "2000000001");
  // The number handed back is the masked one, although OK first makes sure that the clear one can
  // be read.
  EXPECT_EQ(row.idNo, "750101-1******");
  EXPECT_EQ(row.memCode, "20");
  EXPECT_EQ(row.memGubun, "창립회원");
  EXPECT_EQ(row.mobileTel, "010-2345-6789");
  EXPECT_EQ(row.homePost, "25440");
  EXPECT_EQ(row.address2, "101동");

  QString memberNo = "%", name = "keep", idNo, memCode;
  // Escape makes the lookup return false, and the caller's name must survive it unchanged.
  onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  EXPECT_FALSE(ShowMemberHelp(memberNo, name, idNo, memCode));
  EXPECT_EQ(name, "keep");

  addReception("2026", "00005", "Y", "김메인", "6126000005", "70");
  QString ticket, holder;
  onModal([](QDialog* d) {
    auto* popup = static_cast<TfrmKGH037*>(d);
    search(popup->edtSearch, "김");
    QTest::keyClick(popup, Qt::Key_F10);
  });
  // The excluded number belongs to no ticket here, yet it must be given, since the list finds
  // nothing without one.
  ASSERT_TRUE(ShowMainTicketHelp("6126999999", ticket, holder));
  EXPECT_EQ(ticket, "6126000005");
  EXPECT_EQ(holder, "김메인");

  addGroup("00001", "젤루스키클럽");
  // "스키" is matched inside 젤루스키클럽, and the same variable then receives the group number.
  QString group = "스키", groupName;
  onModal([](QDialog* d) {
    auto* popup = static_cast<TfrmKGH070*>(d);
    QTest::keyClick(popup->edtGroupName, Qt::Key_Return);
    QTest::keyClick(popup, Qt::Key_F10);
  });
  ASSERT_TRUE(ShowGroupHelp(group, groupName));
  EXPECT_EQ(group, "00001");
  EXPECT_EQ(groupName, "젤루스키클럽");

  // The applicant's name goes in through acceptNo and is replaced by the reception number 00005.
  QString acceptNo = "김메인", useYn, applicant, idNo2, tel;
  onModal([](QDialog* d) {
    auto* popup = static_cast<TfrmKGH036*>(d);
    QTest::keyClick(popup->edtMemberNo, Qt::Key_Return);
    QTest::keyClick(popup, Qt::Key_F10);
  });
  ASSERT_TRUE(ShowApplicantUseHelp(acceptNo, useYn, applicant, idNo2, tel));
  EXPECT_EQ(acceptNo, "00005");
  EXPECT_EQ(useYn, "Y");
  EXPECT_EQ(idNo2, "9001011");
  EXPECT_EQ(tel, "010-1234-5678");
}

// A lookup that found nothing answers nothing: 확인(F10) on a list never searched or searched
// without result hands back no empty row over what the screen holds.
TEST_P(SeasonLookups, AnEmptyLookupAnswersNothing) {
  using Ask = std::function<bool(QString&)>;
  // The adapters below give lookups with different signatures one shape: v is bound to the name
  // the lookup would fill, and the other outputs go to locals. Here v is copied back even on
  // failure, so that an overwritten name would be noticed.
  const auto member = [](QString& v) {
    MemberHelpRow row;
    row.memberName = v;
    const bool ok = ShowMemberHelpFull(row);
    v = row.memberName;
    return ok;
  };
  const auto shortMember = [](QString& v) { QString no, id, code; return ShowMemberHelp(no, v, id, code); };
  const auto applicant = [](QString& v) { QString no, tel, id; return ShowApplicantHelp(no, v, tel, id); };
  const auto applicantUse = [](QString& v) { QString no, use, id, tel; return ShowApplicantUseHelp(no, use, v, id, tel); };
  const auto mainTicket = [](QString& v) { QString ticket = "6126000009"; return ShowMainTicketHelp("", ticket, v); };
  // The key matches no row, so the searched run ends with an empty list just as the unsearched one
  // does.
  const auto staff = [](QString& v) { QString key = "없음"; return ShowReceptionStaffHelp(key, v); };
  const auto group = [](QString& v) { QString key = "없음"; return ShowGroupHelp(key, v); };
  // Seven lookups in two states make fourteen runs, each starting again from "keep".
  for (const bool searched : {false, true})
    for (const Ask& ask : {Ask(member), Ask(shortMember), Ask(applicant), Ask(applicantUse), Ask(mainTicket),
                           Ask(staff), Ask(group)}) {
      SCOPED_TRACE(searched ? "searched" : "not searched");
      onModal([searched](QDialog* d) {
        if (searched) QTest::keyClick(d, Qt::Key_F3);
        QTest::keyClick(d, Qt::Key_F10);
        // F10 on an empty list may leave the popup open, and Escape then ends the modal call. The
        // visibility check avoids sending a key to a dialog that has already closed.
        if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
      });
      QString kept = "keep";
      EXPECT_FALSE(ask(kept));
      EXPECT_EQ(kept, "keep");
    }
}

// Registration has to come first, because the factory makes the form from its class name. The test
// holds the created form in a unique_ptr, which deletes it at the end.
TEST(SeasonLookupForms, PreviousSeasonListIsMadeAtStartUp) {
  RegisterSeasonLookupForms();
  EXPECT_TRUE(ScreenFactory::hasFormClass("TfrmKGH035"));
  std::unique_ptr<QWidget> form(ScreenFactory::createFormClass("TfrmKGH035"));
  EXPECT_EQ(form->objectName(), "frmKGH035");
}

// Runs every SeasonLookups test once per backend and names each instance after it, so a failure
// shows which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, SeasonLookups, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
