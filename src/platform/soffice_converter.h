// The document converter of a desktop system: LibreOffice run headless
// ("soffice --headless --convert-to rtf"). Every conversion gets its own
// private temporary folder (output and a fresh LibreOffice profile, so that
// a running LibreOffice of the user is neither used nor disturbed); the
// folder is removed afterwards. The user's folders are never written.
#pragma once

#include <chrono>
#include <string>

#include "convert/doc_convert.h"

namespace kvt::platform {

class SofficeConverter : public convert::DocumentConverter {
 public:
  // `program` is looked up on PATH when it holds no '/'.
  explicit SofficeConverter(std::string program = "soffice",
                            std::chrono::seconds timeLimit = std::chrono::seconds(120));

  // Whether the program can be found (checked once).
  bool available() override;
  // Runs the conversion, killing the program when it takes longer than the
  // time limit. The cause names what went wrong (not found, time limit,
  // exit status, no output).
  bool toRtf(const std::string& path, std::string& rtf, std::string& cause) override;

 private:
  std::string program_;
  std::chrono::seconds timeLimit_;
  int found_ = -1;  // -1 not yet checked
  std::string resolved_;
};

}  // namespace kvt::platform
