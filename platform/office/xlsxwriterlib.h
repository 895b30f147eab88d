#pragma once
#include <xlsxwriter.h>

// libxlsxwriter, loaded on its own. It writes its zip through the system minizip, while
// QuaZip (the .xlsx reader's zip layer) exports a modified minizip under the same symbol
// names: linked into one program, libxlsxwriter's zip calls land in QuaZip's copy and
// crash. Loaded with RTLD_DEEPBIND it binds to its own minizip.
namespace zelu::office {

struct XlsxWriterLib {
  decltype(&::workbook_new_opt) workbook_new_opt;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet;
  decltype(&::workbook_add_format) workbook_add_format;
  decltype(&::workbook_close) workbook_close;
  decltype(&::format_set_pattern) format_set_pattern;
  decltype(&::format_set_bg_color) format_set_bg_color;
  decltype(&::worksheet_write_string) worksheet_write_string;
  decltype(&::worksheet_write_number) worksheet_write_number;
  decltype(&::worksheet_set_column) worksheet_set_column;
  decltype(&::lxw_strerror) lxw_strerror;

  // nullptr when the library cannot be loaded.
  static const XlsxWriterLib* get();
};

}  // namespace zelu::office
