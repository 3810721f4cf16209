/*
 * Compares a stored section version with an earlier version of its chain and renders the result as
 * page lines. A build loads each text through loadText, turns it into an element list and hands
 * the lists to the comparison functions. The lists stay in the object, so page() can render them
 * later; until a build has succeeded the section list is empty. showComparison runs the whole
 * sequence, from build to written file.
 */
#include "convert/stored_comparison.h"

#include <cstdio>

#include "convert/section_compare.h"
#include "convert/section_reading.h"

namespace kvt::convert {
namespace {

std::string hexHandle(int handle) {
  char text[16];
  // Only the low 16 bits are printed, so handle 26 gives 0x001a and a negative handle still gives
  // four digits.
  std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(handle) & 0xFFFFu);
  return text;
}

// Reads a version's text as opening it gives it, and releases it at once.
// A version that is open (in the editor) is read as stored instead.
int loadText(store::KVTPIO& pio, int handle, const store::OpenOptions& options, std::string& text) {
  const int rc = pio.ZopenSection(handle, options);
  if (rc == store::kAlreadyOpen) return pio.readSectionText(handle, options, text);
  if (rc != store::kStoreOk) return rc;
  const std::string* open = pio.openText(handle);
  // The text is copied out before the reset below, so nothing here depends on the version staying
  // open.
  text = open != nullptr ? *open : std::string();
  (void)pio.resetSection(handle);
  return store::kStoreOk;
}

}  // namespace

StoredComparison::StoredComparison() = default;
StoredComparison::~StoredComparison() = default;

const section::MetaList& StoredComparison::section() const {
  // A shared empty list lets the method return a reference even before a build or after a failed
  // one.
  static const section::MetaList kEmpty;
  return section_ ? section_->elements() : kEmpty;
}

std::vector<std::string> StoredComparison::page() const {
  return renderComparison(section(), otherLanguage_, pageTitle_);
}

int StoredComparison::build(store::KVTPIO& pio, int handle, const ComparisonSettings& settings) {
  // Earlier results go first, so that an early return leaves no old list, note or master code
  // behind.
  section_.reset();
  master_.reset();
  counterpart_.reset();
  notes_.clear();
  compared_ = otherLanguage_ = false;
  masterCode_ = -1;

  const auto entry = pio.sectionEntry(handle);
  if (!entry) return store::kBadSlot;
  if (entry->info.sourceKind == store::kSourceExternal) {
    notes_.push_back("NOTE: version " + hexHandle(handle) + " is an external document; it has no section text.");
    return store::kNoData;
  }
  pageTitle_ = entry->info.number;
  // The blank goes in only between two non-empty parts, so a number without a title gets no
  // trailing blank.
  if (!pageTitle_.empty() && !entry->info.title.empty()) pageTitle_ += ' ';
  pageTitle_ += entry->info.title;
  const int language = (entry->format.flags & store::kFormatFrench) != 0 ? 1 : 0;

  store::OpenOptions options;
  options.convertSgml = true;
  std::string text;
  if (const int rc = loadText(pio, handle, options, text); rc != store::kStoreOk) return rc;
  section_ = buildElementList(text, readingOf(text));

  // The master.
  const int slot = store::slotOfHandle(handle);
  int code = -1;
  if (settings.firstVersion) {
    code = pio.firstVersion(handle);
  } else if (int previous = 0; pio.previousVersion(handle, settings.skipReplaced, previous)) {
    code = previous;
  }
  if (code < 0) {
    notes_.push_back("NOTE: version " + hexHandle(handle) +
                     " has no earlier version; it is shown without comparison.");
    return store::kStoreOk;
  }
  const int masterHandle = store::handleOf(slot, code);
  const auto masterEntry = pio.sectionEntry(masterHandle);
  const bool sgmlMaster = masterEntry && masterEntry->info.sourceKind == store::kSourceSgmlMaster;
  // A structured master is read in the section's language; any other
  // master holds one language only.
  store::OpenOptions masterOptions = options;
  if (sgmlMaster) masterOptions.language = language;
  std::string masterText;
  // When the first version of the chain is this version itself, its text is reused instead of
  // being opened again, and the section is compared with an identical copy.
  if (masterHandle == handle) {
    masterText = text;
  } else if (const int rc = loadText(pio, masterHandle, masterOptions, masterText); rc != store::kStoreOk) {
    notes_.push_back("NOTE: the master " + hexHandle(masterHandle) + " cannot be read (error=" +
                     std::to_string(rc) + "); the section is shown without comparison.");
    return store::kStoreOk;
  }
  master_ = buildElementList(masterText, readingOf(masterText));
  // Set only once the master has been read, so masterCode() stays -1 when the comparison was given
  // up.
  masterCode_ = code;

  // The other language: only a structured master can be read in either.
  if (settings.otherLanguage) {
    if (!sgmlMaster) {
      notes_.push_back("NOTE: the master " + hexHandle(masterHandle) +
                       " is not a structured master; it has no other language to show.");
    } else {
      store::OpenOptions otherOptions = options;
      otherOptions.language = 1 - language;
      std::string otherText;
      if (const int rc = loadText(pio, masterHandle, otherOptions, otherText); rc != store::kStoreOk) {
        notes_.push_back("NOTE: the master " + hexHandle(masterHandle) +
                         " cannot be read in the other language (error=" + std::to_string(rc) +
                         "); the comparison is shown in the section's language.");
      } else {
        counterpart_ = buildElementList(otherText, readingOf(otherText));
        // showOtherLanguage below receives only the section and master lists, so the counterpart's
        // texts reach it through this pairing, which therefore has to come first.
        pairCounterpart(master_->elements(), counterpart_->elements());
      }
    }
  }

  compareAndMerge(section_->elements(), master_->elements());
  compared_ = true;
  if (counterpart_) {
    showOtherLanguage(section_->elements(), master_->elements());
    otherLanguage_ = true;
  }
  return store::kStoreOk;
}

int showComparison(store::KVTPIO& pio, int handle, const std::string& path, const ComparisonSettings& settings,
                   std::vector<std::string>* notes) {
  StoredComparison comparison;
  const int rc = comparison.build(pio, handle, settings);
  // Notes are handed over before the result is tested, so the caller gets the reason even when no
  // page is written.
  if (notes != nullptr) notes->insert(notes->end(), comparison.notes().begin(), comparison.notes().end());
  if (rc != store::kStoreOk) return rc;
  return writeLinesToFile(path, comparison.page());
}

}  // namespace kvt::convert
