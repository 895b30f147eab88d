/*
 * Runs each fuzz input as an .xls workbook through the shared reader loop.
 */
#include "fuzz/office/fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzoffice::readAll(&zelu::office::WorkbookReader::openXls, data, size);
}
