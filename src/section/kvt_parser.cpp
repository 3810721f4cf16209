/*
 * Feeds section lines one at a time, able to repeat the current line or return to a saved
 * position.
 */
#include "section/kvt_parser.h"

namespace kvt::section {

void KVTParser::setBuffer(std::string_view buffer) {
  reader_.setBuffer(buffer);
  lineStart_ = reader_.mark();
  lineAlreadyRead_ = false;
}

bool KVTParser::readLine() {
  if (lineAlreadyRead_) {
    lineAlreadyRead_ = false;
    return reader_.endState() != LineReader::kEnded;
  }
  reader_.setTabFormat(tabFormat_);
  lineStart_ = reader_.mark();
  return reader_.readLine(line_);
}

void KVTParser::returnTo(const LineReader::Mark& m) {
  reader_.restore(m);
  // With the flag still set, readLine would return the later line unread.
  lineAlreadyRead_ = false;
  readLine();
}

}  // namespace kvt::section
