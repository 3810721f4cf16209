// The document converter of a desktop system: LibreOffice run headless
// ("soffice --headless --convert-to rtf"). Every conversion gets its own
// private temporary folder (output and a fresh LibreOffice profile, so that
// a running LibreOffice of the user is neither used nor disturbed); the
// folder is removed afterwards. The user's folders are never written.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "convert/doc_convert.h"

namespace kvt::platform {

class SofficeConverter : public convert::DocumentConverter {
 public:
  ~SofficeConverter() override = default;
  // `program` is looked up on PATH when it holds no '/'.
  explicit SofficeConverter(std::string program = "soffice",
                            std::chrono::seconds timeLimit = std::chrono::seconds(120));

  // Whether the program can be found (checked once).
  bool available() override;
  // Runs the conversion, killing the program when it takes longer than the
  // time limit. The cause names what went wrong (not found, time limit,
  // exit status, no output).
  bool toRtf(const std::string& path, std::string& rtf, std::string& cause) override;
  // Converts a document into another format ("pdf", "docx") in `outDir`,
  // with the LibreOffice profile in `profileDir` (one per run of
  // conversions, so that the profile is made once; a private one of its
  // own when empty). The file made comes back in `produced`. On failure
  // false with the cause in words; `outDir` may then hold part of a file.
  virtual bool convertFile(const std::string& path, const std::string& format, const std::string& outDir,
                           const std::string& profileDir, std::string& produced, std::string& cause);

 private:
  // The document's absolute path, once LibreOffice is found; false with
  // the cause otherwise.
  bool documentToConvert(const std::string& path, std::filesystem::path& input, std::string& cause);

  std::string program_;
  std::chrono::seconds timeLimit_;
  int found_ = -1;  // -1 not yet checked
  std::string resolved_;
};

}  // namespace kvt::platform
