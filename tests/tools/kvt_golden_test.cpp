// The documents users open, kept as golden files in tests/data/golden: the
// RTF of the samples and of a converted master, the HTML page of a section
// and the editor-format relayout. Each is made once through the library and
// once through `kvt`, and both must give the golden file byte for byte
// (the comparison page is pinned the same way in kvt_compare_cli_test).
//
// After a deliberate change of a document, KVT_UPDATE_GOLDEN=1 rewrites the
// golden files from the library's output; look at the difference before
// committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "cli_runner.h"
#include "convert/html_export.h"
#include "convert/kvt_edit_export.h"
#include "convert/section_reading.h"
#include "convert/word_export.h"
#include "sgml/sgml_parser.h"
#include "store/project_format.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

const std::string kSamples = KVT_SAMPLES_DIR;
const std::string kGolden = std::string(KVT_TEST_DATA_DIR) + "/golden/";
const std::string kMaster = std::string(KVT_TEST_DATA_DIR) + "/sgml/01355_small.sgm";

std::string joined(const std::vector<std::string>& lines, std::string_view end) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += end;
  }
  return out;
}

// The RTF document of a section text, as the project's export writes it:
// the exporter is handed the text after the signature line.
std::string rtfOf(std::string_view text) {
  if (store::hasSignatureLine(text)) text.remove_prefix(text.find('\n') + 1);
  return joined(convert::sectionToRtf(text, false), "\r\n");
}

// A master document converted into section text (English), as `kvt
// convert` writes it: the project signature line, then the text after the
// converter's own 48-byte signature line.
std::string convertedMaster() {
  const std::string document = readAll(kMaster);
  sgml::SGMLParser parser;
  parser.setBuffer(document, fs::path(kMaster).parent_path().string());
  std::string text;
  parser.convertBuffer(0, text);
  return text.size() > 48 ? text.substr(48) : std::string();
}

struct Golden {
  std::string file;                              // in tests/data/golden
  std::function<std::string()> library;          // the document made through the library
  std::function<std::string(const fs::path&)> kvt;  // made by kvt in a scratch folder
};

class GoldenDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kvt-golden-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void check(const Golden& g) {
    SCOPED_TRACE(g.file);
    const fs::path golden = kGolden + g.file;
    const std::string fromLibrary = g.library();
    ASSERT_FALSE(fromLibrary.empty());
    if (std::getenv("KVT_UPDATE_GOLDEN") != nullptr) writeAll(golden, fromLibrary);
    const std::string expected = readAll(golden);
    ASSERT_FALSE(expected.empty()) << "no golden file " << golden;
    EXPECT_EQ(fromLibrary, expected) << "through the library";
    EXPECT_EQ(g.kvt(dir_), expected) << "through kvt";
  }

  // Runs kvt; its standard output, or "" after a failure.
  static std::string run(const std::vector<std::string>& args) {
    const Result r = kvt(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.code == 0 ? r.out : std::string();
  }

  fs::path dir_;
};

TEST_F(GoldenDocuments, RtfOfTheSamples) {
  for (const std::string name : {"09910_painting.kvt", "09910_painting.zir"}) {
    const std::string sample = kSamples + "/" + name;
    check({name + ".rtf", [&] { return rtfOf(readAll(sample)); }, [&](const fs::path&) { return run({"rtf", sample}); }});
  }
}

TEST_F(GoldenDocuments, RtfOfAConvertedMaster) {
  check({"01355_small.rtf", [] { return rtfOf(convertedMaster()); },
         [](const fs::path& dir) {
           const std::string text = (dir / "01355.kvt").string();
           const Result converted = kvt({"convert", kMaster, "-o", text});
           EXPECT_EQ(converted.code, 0) << converted.err;
           return run({"rtf", text});
         }});
}

TEST_F(GoldenDocuments, HtmlPageOfASection) {
  const std::string sample = kSamples + "/09910_painting.kvt";
  check({"09910_painting.kvt.html",
         [&] {
           const std::string text = readAll(sample);
           const auto list = convert::buildElementList(text, convert::readingOf(text));
           return joined(convert::elementListToHtml(list->elements(), false, "09910_painting.kvt"), "\n");
         },
         [&](const fs::path&) { return run({"html", sample}); }});
}

TEST_F(GoldenDocuments, RelayoutIntoTheKvtFormat) {
  const std::string sample = kSamples + "/09910_painting.zir";
  check({"09910_painting.zir.tabs0.kvt",
         [&] {
           std::string out;
           EXPECT_EQ(convert::relayoutSection(readAll(sample), 0, out), convert::kEditOk);
           return out;
         },
         [&](const fs::path&) { return run({"relayout", sample, "--tabs", "0"}); }});
}

}  // namespace
}  // namespace kvt::cli
