/*
 * Loads libxlsxwriter at run time and offers its functions as a table of pointers. get() runs
 * load() on its first call and keeps the answer, even a null one, so a failed load is not tried
 * again. The table is handed out only when all its symbols were found.
 */
#include "platform/office/xlsxwriterlib.h"

#include <dlfcn.h>

#include <initializer_list>

namespace zelu::office {

namespace {

template <class F>
bool bind(void* lib, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(lib, name));
  return *out != nullptr;
}

XlsxWriterLib* load() {
  void* lib = nullptr;
  for (const char* name : {"libxlsxwriter.so.4", "libxlsxwriter.so"}) {
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load instead of
    // a later call.
    lib = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (lib) break;
  }
  if (!lib) return nullptr;
  static XlsxWriterLib api;
  const bool ok = bind(lib, "workbook_new_opt", &api.workbook_new_opt) &&
                  bind(lib, "workbook_add_worksheet", &api.workbook_add_worksheet) &&
                  bind(lib, "workbook_add_format", &api.workbook_add_format) &&
                  bind(lib, "workbook_close", &api.workbook_close) &&
                  bind(lib, "format_set_pattern", &api.format_set_pattern) &&
                  bind(lib, "format_set_bg_color", &api.format_set_bg_color) &&
                  bind(lib, "worksheet_write_string", &api.worksheet_write_string) &&
                  bind(lib, "worksheet_write_number", &api.worksheet_write_number) &&
                  bind(lib, "worksheet_set_column", &api.worksheet_set_column) &&
                  bind(lib, "lxw_strerror", &api.lxw_strerror);
  // The handle is left open, because the pointers in api are valid only while the library stays
  // loaded.
  return ok ? &api : nullptr;
}

}  // namespace

const XlsxWriterLib* XlsxWriterLib::get() {
  static const XlsxWriterLib* api = load();
  return api;
}

}  // namespace zelu::office
