#pragma once
#include "shell/zzh020.h"

class TwEdit;
namespace zelu::db {
class DbConnection;
}

// "시즌권 회원번호 Help": members valid today, found by member number or name as typed (LIKE,
// no "%" added: a whole number or name, or a pattern with "%"). Resort members (BA020MS with
// their contract in AA010MS) and other members (BB010MS, never an internal "00" account)
// are listed together, ordered by the masked resident number. Fields in this order:
// MEMBER_NO, MEMBER_NAME, ID_NO ("YYMMDD-N******"), MEM_CODE, MEM_GUBUN, CANCEL_DATE,
// E_MAIL, M_TEL, HOME_POST, ADDRESS1, ADDRESS2.
//
// The list reads the stored numbers and reads them in clear in one batch for the order (the
// mask is made from that one read). The contact fields, which the grid does not show, are
// filled for the chosen row only, on OK.
class TfrmKGH031 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKGH031(QWidget* parent = nullptr);

  TwEdit* edtMemberNo;

  void bbtSearchClick() override;
  void bbtOKClick() override;

  // The list's eleven fields in their order, the identification number read in clear through
  // `decode` (the batch reading function) and the rows ordered by its mask.
  static void SetUpList(zelu::grid::Dataset& ds, std::function<QStringList(const QStringList&)> decode);
  // The search statement (MEMBER_NO: the text as typed; TODAY: "YYYYMMDD").
  static QString SearchSql();
  // A listed row's contact fields (E_MAIL, M_TEL, HOME_POST, ADDRESS1, ADDRESS2) in clear.
  // Throws db::DbError.
  static QStringList ContactOf(zelu::db::DbConnection& db, const zelu::grid::Dataset& ds, int row);
};
