// kvt convert, describe, filter: master SGML documents turned into section
// text, their sections described, and stored masters filtered into
// editable sections.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "cli.h"
#include "cmd_common.h"
#include "json.h"
#include "section/char_table.h"
#include "sgml/master_converter.h"
#include "sgml/sgml_output.h"
#include "sgml/sgml_parser.h"
#include "store/signature_line.h"

namespace kvt::cli {

const std::string_view kConvertHelp =
    "Usage: kvt convert MASTER.sgm [-o OUT | -d DIR] [--french] [--filter public|private] [--log DIR]\n"
    "\n"
    "Converts every section of a master SGML document into section text, as\n"
    "the project store gives it: the signature line of a new project's\n"
    "paragraph format, the identifier line, the three-line header, then the\n"
    "PARTs, articles, paragraphs and notes laid out in 72 columns. A document\n"
    "of one section is written to OUT (or standard output); with -d every\n"
    "section goes to its own file DIR/NUMBER.kvt (NUMBER_2.kvt, ... for a\n"
    "number given before, with a note on standard error). --french writes the French\n"
    "text; --filter leaves out what is marked for the other form. Entity\n"
    "files the document references are read from its folder. --log DIR\n"
    "writes the conversion log (ZOzaded.txt, FViewer.txt in French) there.\n";

const std::string_view kDescribeHelp =
    "Usage: kvt describe MASTER.sgm [--json]\n"
    "\n"
    "Shows the description of each section of a master SGML document: its\n"
    "number, identifier, English and French titles and the approval date as\n"
    "the header shows it. JSON: an array of objects with \"number\", \"id\",\n"
    "\"title_en\", \"title_fr\", \"approved\".\n";

const std::string_view kFilterHelp =
    "Usage: kvt filter PROJECT.spp HANDLE [--public|--private] [--french]\n"
    "\n"
    "Converts a stored SGML master into an editable section: a new version of\n"
    "status Filtered, saved from the master, in English or (--french) French,\n"
    "with the public or private form's content only when asked. The project is\n"
    "saved and the new handle printed.\n";

const std::string_view kStandardsHelp =
    "Usage: kvt standards MASTER.sgm [--french] [--json]\n"
    "\n"
    "Lists, for each section of a master SGML document, the standards it cites\n"
    "(those marked in the document and those found in its text by their\n"
    "organisation prefixes): organisation, normalised designation, editions and\n"
    "how often it is cited; then the section references with their counts.\n"
    "JSON: an array of sections, each with \"number\", \"standards\" (objects\n"
    "with \"org\", \"designation\", \"editions\", \"count\") and \"references\"\n"
    "(objects with \"text\" and \"count\").\n";

namespace {

// Gives the folder in which entity files are looked up: "docs/m.sgm" yields "docs", and a bare
// "m.sgm" yields ".", the current folder.
std::string folderOf(const std::string& path) {
  const std::filesystem::path p(path);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// The signature line a master gets when a new project opens it.
std::string newProjectSignatureLine(bool french) {
  store::ParagraphFormat project = store::defaultParagraphFormat();
  // Both formats start from the same defaults and differ only in their flags: valid for the
  // project, 0 for the entry. The merge thus works as for a section in a project that nobody has
  // adjusted yet.
  project.flags = store::kFormatValid;
  store::ParagraphFormat entry = store::defaultParagraphFormat();
  entry.flags = 0;
  const store::ParagraphFormat merged = store::mergeProjectFormat(entry, project, true, french ? 1 : 0);
  store::FormatArea area = store::defaultFormatArea();
  store::applyFormatToArea(merged, area);
  return store::signatureLineFromArea(area);
}

bool writeFile(const std::string& path, std::string_view head, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  // Signature line and text in one call where the system takes them whole
  // (a master of thousands of sections writes thousands of files).
  std::string_view parts[2] = {head, bytes};
  bool ok = true;
  while (ok && !(parts[0].empty() && parts[1].empty())) {
    iovec io[2] = {{const_cast<char*>(parts[0].data()), parts[0].size()},
                   {const_cast<char*>(parts[1].data()), parts[1].size()}};
    const ssize_t n = ::writev(fd, io, 2);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (!ok) break;
    std::size_t done = static_cast<std::size_t>(n);
    for (std::string_view& part : parts) {
      const std::size_t used = std::min(done, part.size());
      part.remove_prefix(used);
      done -= used;
    }
  }
  if (::close(fd) != 0) ok = false;
  if (!ok) error = "cannot write '" + path + "': " + std::strerror(errno);
  return ok;
}

// A file mapped into memory for reading (the master may be large).
class MappedFile {
 public:
  // `data_` is set only after a successful mapping, so an empty file or a read copy has nothing to
  // unmap.
  ~MappedFile() {
    if (data_ != nullptr) ::munmap(data_, size_);
  }
  // Prefers a mapping and falls back to reading the file into `copy_`. The descriptor can be
  // closed straight after mmap, because a mapping stays valid without it. Callers open each object
  // once.
  bool open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = "cannot open '" + path + "': " + std::strerror(errno);
      return false;
    }
    struct stat st {};
    // Pipes and devices have no dependable size to map, so they are read through readFile instead.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return readFile(path, copy_, error);
    }
    size_ = static_cast<std::size_t>(st.st_size);
    // mmap refuses a length of 0. An empty file is left unmapped, and bytes() then returns the
    // empty `copy_`.
    if (size_ > 0) {
      void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (p == MAP_FAILED) {
        ::close(fd);
        size_ = 0;
        return readFile(path, copy_, error);
      }
      data_ = p;
    }
    ::close(fd);
    return true;
  }
  // The view is valid only while this object lives, and the choice of source depends on `data_`
  // alone.
  std::string_view bytes() const {
    return data_ != nullptr ? std::string_view(static_cast<const char*>(data_), size_) : std::string_view(copy_);
  }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  std::string copy_;
};

}  // namespace

int runConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--french"}, {"--filter", "--log"}, a, error)) return usage(err, "convert", error);
  if (a.help) return (out << kConvertHelp, kExitOk);
  // "-o" and "-d" are short options; splitArgs only knows "--" ones.
  std::string output, folder;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < a.positional.size(); ++i) {
    const std::string& p = a.positional[i];
    if ((p == "-o" || p == "-d") && i + 1 < a.positional.size()) {
      (p == "-o" ? output : folder) = a.positional[++i];
    } else if (p == "-o" || p == "-d") {
      return usage(err, "convert", p + " needs a value");
    } else {
      files.push_back(p);
    }
  }
  if (files.size() != 1) return usage(err, "convert", "give exactly one MASTER.sgm");
  if (!output.empty() && !folder.empty()) return usage(err, "convert", "give -o or -d, not both");
  int filter = sgml::kFilterNone;
  if (const std::string* f = a.value("--filter")) {
    if (*f == "public") {
      filter = sgml::kFilterPublic;
    } else if (*f == "private") {
      filter = sgml::kFilterPrivate;
    } else {
      return usage(err, "convert", "--filter must be public or private");
    }
  }
  const bool french = a.has("--french");
  MappedFile document;
  if (!document.open(files[0], error)) {
    err << "kvt convert: " << error << "\n";
    return kExitFailure;
  }
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  sgml::SGMLParser parser;
  if (const std::string* log = a.value("--log")) {
    std::error_code ec;
    std::filesystem::create_directories(*log, ec);
    parser.log().setTraceFolder(*log);
  }
  parser.setBuffer(document.bytes(), folderOf(files[0]));
  const std::string line = newProjectSignatureLine(french);
  // The text after the converter's own 48-byte signature line.
  auto body = [](std::string_view whole) { return whole.size() > 48 ? whole.substr(48) : std::string_view(); };

  std::string single;  // the text of a one-section document
  std::set<std::string> written;  // the file names given in this run
  std::size_t count = 0;
  bool failed = false;
  // Each section goes to its file as soon as it is written.
  parser.setSectionCallback([&](const sgml::ConvertedSection& s, std::string_view text) {
    ++count;
    if (folder.empty()) {
      if (count == 1) single.assign(body(text));
      return;
    }
    if (failed) return;
    std::string name;
    for (const char c : s.number) name += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) ? '_' : c;
    if (name.empty() || name == "." || name == "..") name = "section" + std::to_string(count);
    // Sections that share a number each keep their own file: the later
    // ones get NUMBER_2, NUMBER_3, ...
    std::string file = name;
    for (int n = 2; !written.insert(file).second; ++n) file = name + "_" + std::to_string(n);
    const std::string path = (std::filesystem::path(folder) / (file + ".kvt")).string();
    if (file != name) {
      err << "kvt convert: another section is numbered '" << name << "'; this one is written to '" << path
          << "'.\n";
    }
    if (!writeFile(path, line, body(text), error)) {
      failed = true;
      return;
    }
    out << path << '\n';
  });
  std::string text;
  parser.convertBuffer(french ? 1 : 0, text, filter);
  if (!parser.log().fileError().empty()) err << "kvt convert: " << parser.log().fileError() << "\n";
  if (count == 0) {
    err << "kvt convert: '" << files[0] << "' holds no section content to convert.\n";
    return kExitFailure;
  }
  if (failed) {
    err << "kvt convert: " << error << "\n";
    return kExitFailure;
  }
  if (!folder.empty()) return kExitOk;
  if (count > 1) {
    err << "kvt convert: '" << files[0] << "' holds " << count << " sections; give -d DIR to write one file per section.\n";
    return kExitUsage;
  }
  if (output.empty()) {
    out << line << single;
    return kExitOk;
  }
  if (!writeFile(output, line, single, error)) {
    err << "kvt convert: " << error << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

// Runs a full conversion just for the descriptions the parser collects along the way. Both titles
// come from the same pass, whichever language is asked for.
int runDescribe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--json"}, {}, a, error)) return usage(err, "describe", error);
  if (a.help) return (out << kDescribeHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "describe", "give exactly one MASTER.sgm");
  std::string document;
  if (!readFile(a.positional[0], document, error)) {
    err << "kvt describe: " << error << "\n";
    return kExitFailure;
  }
  sgml::SGMLParser parser;
  parser.setBuffer(document, folderOf(a.positional[0]));
  // Only the descriptions are kept: each section's text is dropped at once.
  parser.setSectionCallback([](const sgml::ConvertedSection&, std::string_view) {});
  std::string text;
  parser.convertBuffer(0, text);
  const auto& sections = parser.convertedSections();
  // The parser's strings are in the DOS character set, whereas JSON has to be UTF-8.
  auto utf8 = [](const std::string& dos) { return section::dosToUtf8(dos); };
  if (a.has("--json")) {
    out << '[';
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const auto& s = sections[i];
      // The separator goes before each object except the first, so two sections give "[{...},\n
      // {...}]" and none give "[]".
      out << (i ? ",\n " : "") << "{\"number\": " << jsonString(utf8(s.number))
          << ", \"id\": " << jsonString(utf8(s.identifier)) << ", \"title_en\": " << jsonString(utf8(s.titleEnglish))
          << ", \"title_fr\": " << jsonString(utf8(s.titleFrench))
          << ", \"approved\": " << jsonString(sgml::headerDate(s.approvalDate, nullptr)) << '}';
    }
    out << "]\n";
    return kExitOk;
  }
  for (const auto& s : sections) {
    out << s.number << "  " << s.identifier << "  " << utf8(s.titleEnglish);
    // The French title and the date are optional, so their separators are printed only along with
    // them.
    if (!s.titleFrench.empty()) out << " / " << utf8(s.titleFrench);
    const std::string date = sgml::headerDate(s.approvalDate, nullptr);
    if (!date.empty()) out << "  (" << date << ')';
    out << '\n';
  }
  return kExitOk;
}

int runStandards(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--json", "--french"}, {}, a, error)) return usage(err, "standards", error);
  if (a.help) return (out << kStandardsHelp, kExitOk);
  if (a.positional.size() != 1) return usage(err, "standards", "give exactly one MASTER.sgm");
  MappedFile document;
  if (!document.open(a.positional[0], error)) {
    err << "kvt standards: " << error << "\n";
    return kExitFailure;
  }
  sgml::SGMLParser parser;
  parser.setBuffer(document.bytes(), folderOf(a.positional[0]));
  parser.setSectionCallback([](const sgml::ConvertedSection&, std::string_view) {});
  std::string text;
  parser.convertBuffer(a.has("--french") ? 1 : 0, text);
  auto utf8 = [](const std::string& dos) { return section::dosToUtf8(dos); };
  const auto& sections = parser.convertedSections();
  if (a.has("--json")) {
    out << '[';
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const auto& s = sections[i];
      out << (i ? ",\n " : "") << "{\"number\": " << jsonString(utf8(s.number)) << ", \"standards\": [";
      bool first = true;
      for (const auto& [key, r] : s.citations.standards) {
        out << (first ? "" : ", ") << "{\"org\": " << jsonString(r.organisation)
            << ", \"designation\": " << jsonString(utf8(r.designation)) << ", \"editions\": [";
        for (std::size_t e = 0; e < r.editions.size(); ++e) out << (e ? ", " : "") << jsonString(utf8(r.editions[e]));
        out << "], \"count\": " << r.count << '}';
        first = false;
      }
      out << "], \"references\": [";
      first = true;
      for (const auto& [ref, r] : s.citations.references) {
        out << (first ? "" : ", ") << "{\"text\": " << jsonString(utf8(ref)) << ", \"count\": " << r.count << '}';
        first = false;
      }
      out << "]}";
    }
    out << "]\n";
    return kExitOk;
  }
  for (const auto& s : sections) {
    int total = 0;
    for (const auto& [key, r] : s.citations.standards) total += r.count;
    out << "Section " << s.number << ": " << s.citations.standards.size() << " standards, " << total << " citations\n";
    for (const auto& [key, r] : s.citations.standards) {
      out << "  " << r.count << "x  " << r.organisation << "  " << utf8(r.designation);
      for (const auto& e : r.editions) out << "  [" << utf8(e) << ']';
      out << '\n';
    }
    for (const auto& [ref, r] : s.citations.references) out << "  " << r.count << "x  " << utf8(ref) << '\n';
  }
  return kExitOk;
}

// Opens the project for saving, lets the store derive a new version from the master and then
// saves. Until that save, each failure closes the project without keeping anything.
int runFilter(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Args a;
  std::string error;
  if (!splitArgs(args, {"--public", "--private", "--french"}, {}, a, error)) return usage(err, "filter", error);
  if (a.help) return (out << kFilterHelp, kExitOk);
  if (a.positional.size() != 2) return usage(err, "filter", "give PROJECT.spp and HANDLE");
  // The two forms exclude each other, and this is settled before the project is opened.
  if (a.has("--public") && a.has("--private")) return usage(err, "filter", "give --public or --private, not both");
  const std::string& project = a.positional[0];
  store::KVTPIO pio;
  sgml::SGMLParser parser;
  sgml::MasterConverter converter(parser);
  // Both hooks have to be set before filterSection, which converts the master through them.
  pio.setSgmlConverter(&converter);
  pio.setMasterHeaderSource(&converter);
  int slot = 0;
  if (const int rc = openProject(pio, project, true, "filter", err, slot); rc != kExitOk) return rc;
  int handle = 0;
  // Calls parseHandle directly, since the project has to be closed before the usage message is
  // returned.
  if (!parseHandle(a.positional[1], slot, handle)) {
    (void)pio.closeProject(slot);
    return usage(err, "filter", "HANDLE must be a number as 'kvt list' shows it");
  }
  // 2 selects the public form and 4 the private one; 0 filters out neither.
  const int options = a.has("--public") ? 2 : a.has("--private") ? 4 : 0;
  const int filtered = pio.filterSection(handle, options, a.has("--french") ? 1 : 0);
  // Negative results are error codes; anything else is the new version's handle.
  if (filtered < 0) {
    (void)pio.closeProject(slot);
    return failure(err, "filter", project, filtered);
  }
  // The handle is printed only after this succeeds, so a printed handle refers to a version that
  // is in the saved project.
  if (const int rc = pio.saveAndCloseProject(slot); rc != store::kStoreOk) return failure(err, "filter", project, rc);
  out << "0x" << std::hex << filtered << std::dec << '\n';
  return kExitOk;
}

}  // namespace kvt::cli
