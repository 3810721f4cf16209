#include "store/project_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "store/byte_order.h"

namespace kvt::store {

ProjectFile::BlockBytes& ProjectFile::BlockBytes::operator=(BlockBytes&& o) noexcept {
  if (this != &o) {
    // The old bytes are given up before the new ones are taken over, and the source is emptied so
    // that one object alone frees them.
    release();
    data_ = std::exchange(o.data_, nullptr);
    mapping_ = std::exchange(o.mapping_, nullptr);
    mappingLength_ = std::exchange(o.mappingLength_, 0);
  }
  return *this;
}

void ProjectFile::BlockBytes::release() {
  // A mapping is undone from its page start and with its full length, since data_ may point inside
  // it; without a mapping data_ came from new[]. Everything is null afterwards, so a second call
  // does nothing.
  if (mapping_ != nullptr) {
    ::munmap(mapping_, mappingLength_);
  } else {
    delete[] data_;
  }
  data_ = nullptr;
  mapping_ = nullptr;
  mappingLength_ = 0;
}

void ProjectFile::BlockBytes::allocate(std::size_t size) {
  release();
  // The new bytes are uninitialised; the caller has to fill them.
  data_ = new std::uint8_t[size];
}

bool ProjectFile::BlockBytes::map(int fd, std::uint64_t offset, std::size_t size) {
  release();
  static const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  // mmap() takes only offsets on a page boundary, so the mapping may start earlier than the block.
  // With 4096-byte pages, offset 5000 gives a slack of 904: the mapping starts at 4096 and data_
  // points 904 bytes into it.
  const std::uint64_t slack = offset % page;
  // With MAP_PRIVATE a changed page becomes a copy in memory, so edits reach the file only when
  // save() writes them. It also allows PROT_WRITE on a descriptor opened for reading only.
  void* m = ::mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, static_cast<off_t>(offset - slack));
  if (m == MAP_FAILED) return false;
  mapping_ = m;
  mappingLength_ = size + slack;
  data_ = static_cast<std::uint8_t*>(m) + slack;
  return true;
}

ProjectFile::~ProjectFile() { close(); }

// Writes nothing and cuts nothing off; closeWithoutSave() does its cut before it comes here.
// Mapped blocks stay valid without the descriptor, so it can be closed before they are released.
void ProjectFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  layingOut_ = false;
  archived_ = false;
  events_.clear();
  blocks_.clear();
  recordDirty_ = false;
}

bool ProjectFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    // pwrite() may take only part of the bytes, so the loop goes on from where it stopped. It
    // leaves the descriptor's own position alone.
    const ssize_t n = ::pwrite(fd_, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool ProjectFile::readAt(std::uint64_t offset, void* data, std::size_t size) const {
  auto* p = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::pread(fd_, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // Reaching the end of the file early is a failure, so true means that the buffer was filled
    // completely.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

int ProjectFile::create(const std::string& path, bool french, int headerStyle) {
  close();
  // O_EXCL makes this fail when the path already exists, so an existing file is not overwritten.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) return kOpenFailed;
  path_ = path;
  readOnly_ = false;
  record_ = newProjectRecord(french, headerStyle);
  if (!writeAt(0, record_.data(), record_.size()) || ::fsync(fd_) != 0) {
    close();
    return kWriteFailed;
  }
  // Only the record exists so far; the first blocks come with the first append, through
  // prepareAppend().
  writePosition_ = savedPosition_ = kProjectRecordSize;
  return kStoreOk;
}

// Follows a chain from block to block and adds each block before judging its link, so whatever was
// read before a failure stays in `into`. load() relies on that to keep a partly read table.
// faultOffset_ is left at the block where reading stopped.
int ProjectFile::readChain(std::uint64_t first, RecordKind kind, std::size_t size, int maxBlocks,
                           std::vector<Block>& into, std::uint64_t fileSize) {
  std::uint64_t offset = first;
  for (;;) {
    faultOffset_ = offset;
    if (static_cast<int>(into.size()) == maxBlocks) return kBadRecord;  // more blocks than a project may have
    // Touching a mapped page beyond the end of the file raises SIGBUS, so the bounds are tested
    // before the block is mapped.
    if (offset + size > fileSize) return kShortRead;
    Block b;
    b.offset = offset;
    std::uint8_t head[kHeadSize];
    if (!readAt(offset, head, kHeadSize)) return kReadFailed;
    if (!headMatches(head, kind)) return kBadRecord;
    // The block lies inside the file (checked above): map it, or read it
    // where mapping is refused.
    if (!b.bytes.map(fd_, offset, size)) {
      b.bytes.allocate(size);
      if (!readAt(offset, b.bytes.get(), size)) return kReadFailed;
    }
    // The distance counts from the start of this block to the start of the next one, and 0 ends
    // the chain.
    const std::uint32_t distance = getU32(b.bytes.get() + 8);
    into.push_back(std::move(b));
    if (distance == 0) return kStoreOk;
    // Chains only run forward, past the block itself: no loops, no overlaps.
    if (distance < size) return kBadRecord;
    offset += distance;
  }
}

int ProjectFile::open(const std::string& path, OpenMode mode) {
  const int opened = openFile(path, mode);
  // kReadOnly still means an open file, so loading goes on. It is returned only if load() gives
  // kStoreOk; another load result takes its place.
  if (opened != kStoreOk && opened != kReadOnly) return opened;
  const int loaded = load();
  return loaded == kStoreOk ? opened : loaded;
}

int ProjectFile::openFile(const std::string& path, OpenMode mode) {
  close();
  path_ = path;
  readOnly_ = mode == kReadOnlyMode;
  fd_ = ::open(path.c_str(), (readOnly_ ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  bool fellBack = false;
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM) && mode == kReadWriteOrReadOnly) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    readOnly_ = fellBack = fd_ >= 0;
  }
  if (fd_ < 0) return errno == ENOENT ? kFileMissing : kOpenFailed;
  faultOffset_ = 0;
  savedPosition_ = 0;
  if (const int rc = readRecord(); rc != kStoreOk) {
    close();
    return rc;
  }
  return fellBack ? kReadOnly : kStoreOk;
}

// Sets both positions to the size of the file, so that appends go to its end. openFile() and
// load() both come through here, and load() then has to put back a shorter saved length.
int ProjectFile::readRecord() {
  struct stat st {};
  // Positioned reads and a fixed size are needed throughout, which a pipe or a terminal does not
  // offer.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return kOpenFailed;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  if (fileSize < kProjectRecordSize) return kShortRead;
  if (!readAt(0, record_.data(), record_.size())) return kReadFailed;
  if (!projectRecordValid(record_)) return kBadRecord;
  recordDirty_ = false;
  writePosition_ = savedPosition_ = fileSize;
  return kStoreOk;
}

int ProjectFile::load() {
  if (fd_ < 0) return kReadFailed;
  events_.clear();
  blocks_.clear();
  faultOffset_ = 0;
  // Loading again after appends keeps the saved length, so that closing
  // without saving still cuts the unsaved chunks off.
  const std::uint64_t saved = savedPosition_;
  if (const int rc = readRecord(); rc != kStoreOk) {
    (void)closeWithoutSave();
    return rc;
  }
  // With 10000 bytes saved and 2000 appended since, readRecord() has set both positions to 12000.
  // This puts savedPosition_ back to 10000 while writePosition_ stays at 12000.
  if (saved != 0 && saved < savedPosition_) savedPosition_ = saved;
  const std::uint64_t fileSize = writePosition_;
  int rc = kStoreOk;
  // A file that holds just the record, as create() leaves it, has no chains yet and loads as an
  // empty project.
  if (fileSize > kProjectRecordSize) {
    rc = readChain(kFirstEventOffset, RecordKind::kEvent, kEventBlockSize, kMaxEventBlocks, events_, fileSize);
    // A broken event chain ends the load and closes the file, whereas a broken section-table chain
    // below keeps it open with the blocks read so far.
    if (rc != kStoreOk) {
      (void)closeWithoutSave();
      return rc;
    }
    if (fileSize > kFirstBlockOffset) {
      rc = readChain(kFirstBlockOffset, RecordKind::kSectionTable, kSectionTableBlockSize, kMaxBlocks, blocks_,
                     fileSize);
    }
    // Every failure in the table chain becomes this one code; faultOffset_ still tells where it
    // happened.
    if (rc != kStoreOk) rc = kPartlyRead;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      // A block claiming more than 64 entries is read as full.
      if (getU16(blocks_[i].bytes.get() + 22) > kEntriesPerBlock && rc == kStoreOk) {
        // Only the first fault is kept: once rc has changed, later blocks leave it and
        // faultOffset_ alone.
        rc = kPartlyRead;
        faultOffset_ = blocks_[i].offset;
      }
    }
  }
  return rc;
}

// Limits the stored count to what a block can hold, so that loops over the entries stay inside the
// block whatever number the file contains.
int ProjectFile::entryCount(int block) const {
  const int n = getU16(blocks_[static_cast<std::size_t>(block)].bytes.get() + 22);
  return n > kEntriesPerBlock ? kEntriesPerBlock : n;
}

int ProjectFile::totalEntries() const {
  int total = 0;
  for (int b = 0; b < blockCount(); ++b) total += entryCount(b);
  return total;
}

// A code is block * 64 + entry, so 130 is entry 2 of block 2. entry(), previousLink(),
// sourceKind() and setEntry() index without a check of their own and need a code for which this
// holds.
bool ProjectFile::validCode(int code) const {
  if (code < 0 || code >= kMaxEntries) return false;
  const int block = code / kEntriesPerBlock;
  return block < blockCount() && code % kEntriesPerBlock < entryCount(block);
}

SectionEntry ProjectFile::entry(int code) const {
  const auto& b = blocks_[static_cast<std::size_t>(code / kEntriesPerBlock)];
  return decodeSectionEntry(b.bytes.get() + kEntriesOffset +
                            static_cast<std::size_t>(code % kEntriesPerBlock) * kSectionEntrySize);
}

// Reads the one field from the raw entry, as sourceKind() does, where entry() would decode all of
// it.
std::uint16_t ProjectFile::previousLink(int code) const {
  const auto& b = blocks_[static_cast<std::size_t>(code / kEntriesPerBlock)];
  return getU16(b.bytes.get() + kEntriesOffset + static_cast<std::size_t>(code % kEntriesPerBlock) * kSectionEntrySize +
                kEntryPrevious);
}

std::uint32_t ProjectFile::sourceKind(int code) const {
  const auto& b = blocks_[static_cast<std::size_t>(code / kEntriesPerBlock)];
  return getU32(b.bytes.get() + kEntriesOffset + static_cast<std::size_t>(code % kEntriesPerBlock) * kSectionEntrySize +
                4);
}

void ProjectFile::setEntry(int code, const SectionEntry& e) {
  auto& b = blocks_[static_cast<std::size_t>(code / kEntriesPerBlock)];
  encodeSectionEntry(e, b.bytes.get() + kEntriesOffset +
                            static_cast<std::size_t>(code % kEntriesPerBlock) * kSectionEntrySize);
  // save() skips blocks without this mark, so a change made without it would be lost on closing.
  b.dirty = true;
}

bool ProjectFile::dirty() const {
  // Differing positions mean that bytes were appended since the last save; they are in the file
  // already but would be cut off by closeWithoutSave().
  if (recordDirty_ || writePosition_ != savedPosition_) return true;
  for (const Block& b : blocks_) {
    if (b.dirty) return true;
  }
  for (const Block& b : events_) {
    if (b.dirty) return true;
  }
  return false;
}

// Table blocks are asked first because their answer 2 outranks the 1 of the record and the event
// blocks. Unlike dirty(), this does not compare the positions.
int ProjectFile::changeState() const {
  for (const Block& b : blocks_) {
    if (b.dirty) return 2;
  }
  if (recordDirty_) return 1;
  for (const Block& b : events_) {
    if (b.dirty) return 1;
  }
  return 0;
}

int ProjectFile::appendBlock(RecordKind kind, std::vector<Block>& into, std::size_t size, int maxBlocks) {
  if (static_cast<int>(into.size()) >= maxBlocks) return kTableFull;
  // A chain's distances are 32 bits.
  if (!into.empty() && writePosition_ - into.back().offset > 0xFFFFFFFFu) return kWriteFailed;
  Block b;
  b.offset = writePosition_;
  b.bytes.allocate(size);
  if (kind == RecordKind::kSectionTable) {
    initSectionTableBlock(b.bytes.get());
  } else {
    initEventBlock(b.bytes.get());
  }
  // Written as it is now; what goes into it later waits for the next save.
  // A file being laid out gets its blocks written whole later, in order.
  if (!layingOut_ && !writeAt(b.offset, b.bytes.get(), size)) return kWriteFailed;
  writePosition_ += size;
  if (!into.empty()) {
    Block& previous = into.back();
    // Only the copy in memory gets the link. Until save() writes it, the chain in the file still
    // ends at the previous block.
    putU32(previous.bytes.get() + 8, static_cast<std::uint32_t>(b.offset - previous.offset));
    previous.dirty = true;
  }
  // push_back() may move the blocks, so `previous` must not be used after it.
  into.push_back(std::move(b));
  return kStoreOk;
}

// Splits the text: the signature line at its start becomes the chunk's format area and only the
// rest is stored as data. readVersion() builds the line again from that area.
int ProjectFile::appendVersion(const SectionEntry& entry, std::string_view chunkName, std::string_view text,
                               int& code) {
  std::size_t lineLength = 0;
  const FormatArea area = formatAreaFromText(text, lineLength);
  return appendChunk(entry, chunkName, text.substr(lineLength), area, code);
}

// Makes sure that the last table block exists and has a free entry. The order of the steps matters
// in a new file, because load() looks for the first event block and the first table block at fixed
// offsets.
int ProjectFile::prepareAppend() {
  if (!layingOut_ && (fd_ < 0 || readOnly_)) return kWriteFailed;
  // Event entries are never filled; a chain that is full stays as it is.
  const bool eventFull =
      !events_.empty() && (events_.back().bytes[12] >= kEventEntries || events_.back().bytes[13] != 0);
  if (events_.empty() || (eventFull && eventBlockCount() < kMaxEventBlocks)) {
    const int rc = appendBlock(RecordKind::kEvent, events_, kEventBlockSize, kMaxEventBlocks);
    if (rc != kStoreOk) return rc;
  }
  // When the table chain has reached kMaxBlocks, appendBlock() returns kTableFull and the append
  // is refused, unlike a full event chain, which is passed over above.
  if (blocks_.empty() || entryCount(blockCount() - 1) >= kEntriesPerBlock) {
    const int rc = appendBlock(RecordKind::kSectionTable, blocks_, kSectionTableBlockSize, kMaxBlocks);
    if (rc != kStoreOk) return rc;
  }
  if (writePosition_ - blocks_.back().offset > 0xFFFFFFFFu) return kWriteFailed;
  return kStoreOk;
}

// Enters a chunk that has its place at the end of the file: moves the write position past it,
// fills the next free entry of the last table block and returns the new code. prepareAppend() must
// have succeeded first.
int ProjectFile::finishAppend(const SectionEntry& entry, std::uint64_t chunkAt, std::uint64_t chunkSize) {
  writePosition_ += chunkSize;
  const int block = blockCount() - 1;
  Block& b = blocks_[static_cast<std::size_t>(block)];
  const int index = entryCount(block);
  SectionEntry stored = entry;
  // The offset counts from the table block, not from the start of the file: a chunk at 9000 listed
  // in a block at 2000 is stored as 7000. Readers add the block's offset back.
  stored.chunkOffset = static_cast<std::uint32_t>(chunkAt - b.offset);
  putU16(b.bytes.get() + 22, static_cast<std::uint16_t>(index + 1));
  // The third entry of block 1 gets code 1 * 64 + 2 = 66.
  const int code = block * kEntriesPerBlock + index;
  setEntry(code, stored);
  return code;
}

int ProjectFile::appendChunk(const SectionEntry& entry, std::string_view chunkName, std::string_view data,
                             const FormatArea& area, int& code) {
  // The caller sees -1 unless the whole append succeeds.
  code = -1;
  if (data.size() > 0xFFFFFFFFu) return kWriteFailed;
  if (const int rc = prepareAppend(); rc != kStoreOk) return rc;

  // The chunk: header with the format area, name, data, 0xFF padding.
  const std::string_view name = chunkName.substr(0, 0xFFFF);
  std::string chunk(kChunkHeaderSize, '\0');
  auto* head = reinterpret_cast<std::uint8_t*>(chunk.data());
  writeHead(head, RecordKind::kChunk);
  // The length field has 16 bits, which is why the name was cut to 65535 bytes above.
  putU16(head + 8, static_cast<std::uint16_t>(name.size()));
  putU32(head + 12, static_cast<std::uint32_t>(data.size()));
  std::copy(area.begin(), area.end(), head + kFormatAreaOffset);
  chunk.append(name).append(data).append(chunkPadding(name.size(), data.size()), '\xFF');

  const std::uint64_t chunkAt = writePosition_;
  // The bytes go out before the entry is made. A failed write thus leaves no entry pointing at an
  // incomplete chunk, and the next append starts at the same position.
  if (!writeAt(chunkAt, chunk.data(), chunk.size())) return kWriteFailed;
  code = finishAppend(entry, chunkAt, chunk.size());
  return kStoreOk;
}

// Takes the chunk over as it is stored, with its format area, name and data unchanged. `entry`
// supplies the other values of the new entry; its chunk offset is replaced in finishAppend().
int ProjectFile::copyChunkFrom(const SectionEntry& entry, const ProjectFile& source, int sourceCode, int& code) {
  code = -1;
  std::uint64_t from = 0;
  std::uint64_t body = 0;
  bool padded = false;
  if (const int rc = source.chunkExtent(sourceCode, source.currentSize(), from, body, padded); rc != kStoreOk) {
    return rc;
  }
  if (const int rc = prepareAppend(); rc != kStoreOk) return rc;

  // Header, name and data go over inside the kernel where it can; the
  // padding is ours.
  const std::uint64_t chunkAt = writePosition_;
  const std::string padding(chunkPaddingAfter(body), '\xFF');
  FileArchive out(fd_, path_);
  // FileArchive writes at the descriptor's own position, which pwrite() never moves, so it is set
  // to the end here. copyFrom() may only note the range; write() then carries it out ahead of the
  // padding.
  if (::lseek(fd_, static_cast<off_t>(chunkAt), SEEK_SET) < 0 || !out.copyFrom(source.fd_, from, body) ||
      !out.write(padding.data(), padding.size()) || !out.finish()) {
    return kWriteFailed;
  }
  code = finishAppend(entry, chunkAt, body + padding.size());
  return kStoreOk;
}

// Returns 0 without an open file or when its size cannot be read; chunkExtent() then finds no room
// for a chunk and answers kShortRead.
std::uint64_t ProjectFile::currentSize() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

// Finds a chunk's start and the joint length of its header, name and data without reading name or
// data. `padded` tells whether the expected 0xFF bytes follow in full; their absence is not a
// failure.
int ProjectFile::chunkExtent(int code, std::uint64_t fileSize, std::uint64_t& at, std::uint64_t& body,
                             bool& padded) const {
  if (!validCode(code)) return kNoData;
  const std::uint32_t offset =
      getU32(blocks_[static_cast<std::size_t>(code / kEntriesPerBlock)].bytes.get() + kEntriesOffset +
             static_cast<std::size_t>(code % kEntriesPerBlock) * kSectionEntrySize + kEntryChunkOffset);
  // An offset of 0 would point at the table block itself, so it marks an entry without data.
  if (offset == 0) return kNoData;
  at = blockOffset(code / kEntriesPerBlock) + offset;
  std::uint8_t head[kChunkHeaderSize];
  if (at + kChunkHeaderSize > fileSize) return kShortRead;
  if (!readAt(at, head, sizeof head)) return kReadFailed;
  if (!headMatches(head, RecordKind::kChunk)) return kBadRecord;
  // The 64-bit term keeps the sum from wrapping when the data length is close to 4 GB.
  body = kChunkHeaderSize + std::uint64_t{getU16(head + 8)} + getU32(head + 12);
  if (at + body > fileSize) return kShortRead;
  const std::size_t pad = chunkPaddingAfter(body);
  std::uint8_t tail[16];
  padded = at + body + pad <= fileSize && readAt(at + body, tail, pad) &&
           std::all_of(tail, tail + pad, [](std::uint8_t c) { return c == 0xFF; });
  return kStoreOk;
}

// Success may only mean that the archive has noted the range. A read or write error can then show
// up in a later call on the archive, and this file must stay open until then.
int ProjectFile::copyBytesTo(std::uint64_t offset, std::uint64_t size, ProjectArchive& out) const {
  return out.copyFrom(fd_, offset, size) ? kStoreOk : kWriteFailed;
}

// Turns the object into a plan without a descriptor. While layingOut_ is set, blocks and chunks
// are given places after the record, but nothing is written.
void ProjectFile::startLayout(const std::array<std::uint8_t, kProjectRecordSize>& record) {
  close();
  record_ = record;
  recordDirty_ = true;
  layingOut_ = true;
  writePosition_ = savedPosition_ = kProjectRecordSize;
}

// Places a chunk by its size alone; writeLaidOut() later asks for its bytes under the same code.
// The size must be exactly what the callback will write, padding included.
int ProjectFile::reserveChunk(const SectionEntry& entry, std::uint64_t chunkSize, int& code) {
  code = -1;
  if (!layingOut_) return kWriteFailed;
  if (const int rc = prepareAppend(); rc != kStoreOk) return rc;
  // Chunk offsets are 32 bits from their block.
  if (chunkSize > 0xFFFFFFFFu || writePosition_ - blocks_.back().offset > 0xFFFFFFFFu - chunkSize) {
    return kWriteFailed;
  }
  code = finishAppend(entry, writePosition_, chunkSize);
  return kStoreOk;
}

namespace {

// Passes everything on to an archive and counts where the file stands.
class CountingArchive : public ProjectArchive {
 public:
  explicit CountingArchive(ProjectArchive& out) : out_(out) {}
  bool write(const void* data, std::size_t size) override {
    // Counted before the result is known, which does no harm because the position matters only as
    // long as every write succeeds.
    position += size;
    return out_.write(data, size);
  }
  bool copyFrom(int fd, std::uint64_t offset, std::uint64_t size) override {
    position += size;
    return out_.copyFrom(fd, offset, size);
  }
  bool finish() override { return out_.finish(); }
  std::string targetPath() const override { return out_.targetPath(); }
  std::uint64_t position = 0;

 private:
  ProjectArchive& out_;
};

}  // namespace

// Sends the record, blocks and chunks out from offset 0 without a seek. This works because all
// places are known by now, so each block already holds its final links and entries. `writeChunk`
// must write the bytes of the chunk it is asked for to the archive it is given.
int ProjectFile::writeLaidOut(ProjectArchive& out,
                              const std::function<int(int code, ProjectArchive&)>& writeChunk) {
  if (!layingOut_) return kWriteFailed;
  // Every block and chunk with its place; they were placed one after the
  // other, so in file order they leave no gaps.
  struct Item {
    std::uint64_t offset;
    const Block* block;  // null for a chunk
    std::size_t size;    // of a block
    int code;            // of a chunk
  };
  std::vector<Item> items;
  for (const Block& b : events_) items.push_back({b.offset, &b, kEventBlockSize, -1});
  for (int block = 0; block < blockCount(); ++block) {
    const Block& b = blocks_[static_cast<std::size_t>(block)];
    items.push_back({b.offset, &b, kSectionTableBlockSize, -1});
    for (int i = 0; i < entryCount(block); ++i) {
      const std::uint32_t offset = getU32(b.bytes.get() + kEntriesOffset +
                                          static_cast<std::size_t>(i) * kSectionEntrySize + kEntryChunkOffset);
      items.push_back({b.offset + offset, nullptr, 0, block * kEntriesPerBlock + i});
    }
  }
  // The items were gathered by kind, but a later event block lies among the chunks, so they have
  // to be put in file order.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.offset < b.offset; });

  CountingArchive counted(out);
  if (!counted.write(record_.data(), record_.size())) return kWriteFailed;
  for (const Item& item : items) {
    // Catches a chunk that came out longer or shorter than reserved, since the offsets already
    // sent would not fit it. If 160 bytes were reserved at 5000 and 150 written, the position is
    // 5150 where the next item expects 5160.
    if (counted.position != item.offset) return kWriteFailed;
    if (item.block != nullptr) {
      if (!counted.write(item.block->bytes.get(), item.size)) return kWriteFailed;
    } else if (const int rc = writeChunk(item.code, counted); rc != kStoreOk) {
      return rc;
    }
  }
  // The last item has no successor to reveal a wrong length, so the end is compared here. finish()
  // is needed too, as the archive may still hold back a copied run.
  if (counted.position != writePosition_ || !counted.finish()) return kWriteFailed;

  // The object now describes a finished file for which it has no descriptor, so further appends
  // are refused in prepareAppend().
  layingOut_ = false;
  archived_ = true;
  path_ = out.targetPath();
  recordDirty_ = false;
  for (Block& b : events_) b.dirty = false;
  for (Block& b : blocks_) b.dirty = false;
  savedPosition_ = writePosition_;
  return kStoreOk;
}

// Reads the chunk whole and fills only the results whose pointers are not null.
int ProjectFile::readVersion(int code, std::string* chunkName, std::string* text, std::string* dataOnly,
                             FormatArea* areaOut) const {
  if (!validCode(code)) return kNoData;
  const SectionEntry e = entry(code);
  if (e.chunkOffset == 0) return kNoData;
  const std::uint64_t at = blockOffset(code / kEntriesPerBlock) + e.chunkOffset;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return kReadFailed;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  std::uint8_t head[kChunkHeaderSize];
  if (at + kChunkHeaderSize > fileSize) return kShortRead;
  if (!readAt(at, head, sizeof head)) return kReadFailed;
  if (!headMatches(head, RecordKind::kChunk)) return kBadRecord;
  const std::uint64_t nameLength = getU16(head + 8);
  const std::uint64_t dataLength = getU32(head + 12);
  // The lengths are held against the file's size before buffers are made, so a damaged header
  // cannot ask for more memory than the file has bytes.
  if (at + kChunkHeaderSize + nameLength + dataLength > fileSize) return kShortRead;
  std::string name(nameLength, '\0');
  std::string data(dataLength, '\0');
  if (!readAt(at + kChunkHeaderSize, name.data(), name.size()) ||
      !readAt(at + kChunkHeaderSize + nameLength, data.data(), data.size())) {
    return kReadFailed;
  }
  FormatArea area;
  std::copy(head + kFormatAreaOffset, head + kChunkHeaderSize, area.begin());
  if (chunkName) *chunkName = std::move(name);
  // Must come before the next line, which moves `data` away.
  if (text) *text = signatureLineFromArea(area) + data;
  if (dataOnly) *dataOnly = std::move(data);
  if (areaOut) *areaOut = area;
  return kStoreOk;
}

// Chunks were written when they were appended, so only dirty blocks and the record remain to be
// written here before the flush.
int ProjectFile::save() {
  // A file written whole into an archive has nothing left to save, and
  // cannot take anything new.
  if (archived_) return changeState() == 0 ? kStoreOk : kWriteFailed;
  if (fd_ < 0 || readOnly_) return kWriteFailed;
  for (std::vector<Block>* chain : {&events_, &blocks_}) {
    const std::size_t size = chain == &events_ ? kEventBlockSize : kSectionTableBlockSize;
    for (Block& b : *chain) {
      if (!b.dirty) continue;
      if (!writeAt(b.offset, b.bytes.get(), size)) return kWriteFailed;
      // Cleared one by one, so a save repeated after a failed write takes up the blocks that are
      // still to be written.
      b.dirty = false;
    }
  }
  if (recordDirty_) {
    if (!writeAt(0, record_.data(), record_.size())) return kWriteFailed;
    recordDirty_ = false;
  }
  if (::fsync(fd_) != 0) return kWriteFailed;
  // The appended bytes count as saved only after fsync() has succeeded.
  savedPosition_ = writePosition_;
  return kStoreOk;
}

// Reads into a buffer of its own, so record_ keeps any changes not yet saved.
int ProjectFile::checkStoredRecord() const {
  if (archived_) return kStoreOk;  // an archive cannot be read back; this store wrote it
  std::array<std::uint8_t, kProjectRecordSize> stored{};
  if (!readAt(0, stored.data(), stored.size())) return kReadFailed;
  return projectRecordValid(stored) ? kStoreOk : kBadRecord;
}

// Cuts off what was appended since the last save: with savedPosition_ 10000 and writePosition_
// 12000 the last 2000 bytes go. Unsaved edits to blocks and record exist only in memory and vanish
// with close().
int ProjectFile::closeWithoutSave() {
  int rc = kStoreOk;
  if (fd_ >= 0 && !readOnly_ && writePosition_ != savedPosition_) {
    if (::ftruncate(fd_, static_cast<off_t>(savedPosition_)) != 0) rc = kWriteFailed;
  }
  // The file is closed even when the cut fails; the returned code is then the only sign of it.
  close();
  return rc;
}

}  // namespace kvt::store
