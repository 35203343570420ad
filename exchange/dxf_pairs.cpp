/*
 * Reads the file's lines as code/value pairs for the DXF readers: ReadLine takes one line, Next
 * pairs two lines and parses the code, and ReadValue parses the current value, counting each
 * failure as damage.
 */
#include "exchange/dxf_pairs.h"

#include "exchange/exchange_numbers.h"

bool DxfPairReader::ReadLine(std::string* line) {
  line->clear();
  int c = std::getc(file_);
  if (c == EOF) return false;
  // One character more than is kept, so that a '\r' ending a line of full length still goes.
  for (; c != EOF && c != '\n'; c = std::getc(file_)) {
    if (line->size() <= kMaxValueChars) line->push_back(static_cast<char>(c));
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  // A line of 256 kept characters with no '\r' loses its last one here.
  if (line->size() > kMaxValueChars) line->resize(kMaxValueChars);
  return true;
}

bool DxfPairReader::Next() {
  if (!atEnd_ && ReadLine(&line_) && ReadLine(&value_)) {
    if (!ReadWholeInt(line_, &code_)) {
      code_ = kNotACode;
      ++damagedCodeLines_;
    }
    return true;
  }
  // Also reached when a code line has no value line after it; that lone line is dropped.
  atEnd_ = true;
  code_ = 0;
  value_ = "EOF";
  return false;
}

bool DxfPairReader::ReadValue(float* target) {
  if (ReadWholeFloat(value_, target)) return true;
  ++damagedValues_;
  return false;
}

bool DxfPairReader::ReadValue(int* target) {
  if (ReadWholeInt(value_, target)) return true;
  ++damagedValues_;
  return false;
}
