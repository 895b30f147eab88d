#pragma once

namespace zelu::db {

// The room system's balance functions, as stand-ins of our own (the room system's own are
// not available): each the stay's cumulative amount up to and including a "YYYYMMDD" date,
// 0 without lines.
//   FN_DC020MS_03(place, rsv_no, manage_no, date)        folio sales (DC020MS)
//   FN_DC040MS_02(place, rsv_no, manage_no, date)        room charges (DC040MS)
//   FN_DC030MS_04(place, rsv_no, manage_no, date, kind)  valid payments (ITEM_STAT "N") of
//                                                        RAISE_GUBUN kind (DC030MS)
// SQLite gets them registered on every connection; PostgreSQL from 079_room_functions.pg.sql.
void addRoomFunctions();

}  // namespace zelu::db
