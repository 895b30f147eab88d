/*
 * Checks which programs an employee's menu offers, and the connection title, on SQLite and
 * PostgreSQL. The fixture opens a new TestDatabase before each test and fills it with one small
 * project, "P", through a helper per table. Load runs the real menu loader and flattens its result
 * into one string, so content and order are compared together. The expected strings depend on the
 * whole set of rows, so a row added in SetUp can change them.
 */
#include <gtest/gtest.h>

#include "platform/db/sqlquery.h"
#include "shell/menuloader.h"
#include "tests/support/testdb.h"

using zelu::test::TestBackend;
using zelu::test::TestDatabase;

// The authority rules on both backends, over a small project of their own.
class PermittedMenu : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    db_ = std::make_unique<TestDatabase>(GetParam());
    ZELU_REQUIRE_DB(*db_);
    // Menus, out of DISPLAY_SEQ order on purpose.
    Menu("M2", "둘째", 2);
    Menu("M1", "첫째", 1);
    Menu("M3", "숨김", 0);
    // M4 has a valid sequence, but nobody in project P is granted its only program, so the menu
    // itself must drop out.
    Menu("M4", "빈메뉴", 3);
    Program("M1", "PB", "나", 2);
    Program("M1", "PA", "가", 1);
    Program("M1", "PD", "라", 4);
    Program("M1", "PX", "추가와삭제", 5);
    Program("M1", "PZ", "순번0", 0);
    Program("M2", "PC", "다", 1);
    Program("M3", "PH", "숨김메뉴의 것", 1);
    Program("M4", "PN", "아무도 못씀", 1);
    for (const char* p : {"PA", "PB", "PC", "PZ", "PH"}) Grant("L1", p);
    Level("E1", "L1");
    Exception("E1", "PD", "Y");  // added beyond the level
    Exception("E1", "PB", "N");  // removed from the level
    Exception("E1", "PX", "Y");  // added and removed: not shown
    Exception("E1", "PX", "N");
    Exception("E1", "PA", "Y");  // granted twice: shown once
    Exception("E2", "PC", "Y");  // no level row: only the additions
    // Another project's rows never count.
    Run("INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('OTHER', 'L1', 'PN')");
    Run("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('E1', 'OTHER', 'PN', 'Y')");
  }
  void Run(const QString& sql) {
    zelu::db::SqlQuery q(db_->db());
    q.run(sql);
  }
  void Menu(const QString& id, const QString& name, int seq) {
    // The values are pasted into the SQL text, so a quote in an argument would break the
    // statement.
    Run(QStringLiteral("INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES ('P', '%1', '%2', %3)")
            .arg(id, name).arg(seq));
  }
  void Program(const QString& menu, const QString& id, const QString& name, int seq) {
    Run(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) "
                       "VALUES ('P', '%1', '%2', '%3', %4)").arg(menu, id, name).arg(seq));
  }
  void Grant(const QString& level, const QString& id) {
    Run(QStringLiteral("INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('P', '%1', '%2')").arg(level, id));
  }
  void Level(const QString& emp, const QString& level) {
    Run(QStringLiteral("INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES ('%1', 'P', '%2')").arg(emp, level));
  }
  void Exception(const QString& emp, const QString& id, const QString& addYn) {
    Run(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'P', '%2', '%3')")
            .arg(emp, id, addYn));
  }
  // "menu: id id | menu: id" for comparison.
  QString Load(const QString& emp) {
    zelu::db::SqlQuery menus(db_->db()), programs(db_->db());
    QStringList parts;
    for (const MenuEntry& m : LoadPermittedMenu(menus, programs, "P", emp)) {
      QStringList ids;
      for (const MenuProgram& p : m.programs) ids << p.programId;
      // A menu without programs would still print as "name: ", so one that should have been
      // dropped fails the comparison.
      parts << m.menuName + ": " + ids.join(' ');
    }
    return parts.join(" | ");
  }

  std::unique_ptr<TestDatabase> db_;
};

TEST_P(PermittedMenu, LevelPlusAdditionsMinusRemovals) {
  // L1 grants PA PB PC PZ PH. PD is added and PB removed, PX stays out because a removal beats an
  // addition, and sequence 0 hides both the program PZ and the whole menu M3 with PH.
  EXPECT_EQ(Load("E1"), QStringLiteral("첫째: PA PD | 둘째: PC"));
  EXPECT_EQ(Load("E2"), QStringLiteral("둘째: PC"));
  EXPECT_EQ(Load("E3"), QString());
}

TEST_P(PermittedMenu, ConnectionTitleByUpperCaseUser) {
  // Stored as ZELU and looked up as zelu; a user without a row gives an empty title.
  Run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z9999', 'ZELU', '운영DB')");
  zelu::db::SqlQuery q(db_->db());
  EXPECT_EQ(LoadConnectionTitle(q, "zelu"), QStringLiteral("운영DB"));
  EXPECT_EQ(LoadConnectionTitle(q, "nobody"), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, PermittedMenu, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
