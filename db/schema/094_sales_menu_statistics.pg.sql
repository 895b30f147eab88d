-- The day's sales lines are summed per menu (place, menu code and five items) before their
-- menu kind is looked up. Items left empty would make the planner multiply default guesses
-- into one group a line and sort the day's lines instead of hashing them; the combined
-- statistics give it the real number of menus.
CREATE STATISTICS IA010MS_MENU_GROUPS (ndistinct)
  ON UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5 FROM IA010MS;
