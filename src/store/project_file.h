// One open project file: its project record, event blocks and section-table
// blocks in memory, and the appending and in-place rewriting that are the
// file's part of the store's work.
//
// Everything new is appended at the end of the file at once; the project
// record and the blocks that changed are rewritten in place only by save().
// Opening for writing takes the file's write lock (file_lock.h), held until
// the file is closed; an opener that cannot get it reads only. Closing
// without saving cuts off what this opener appended since its last save,
// so the file returns to its last saved state. A new block is written empty when it
// is appended and gets its entries at the next save, so a process that dies
// between adding a section and saving leaves a file that opens with the
// last saved sections.
//
// The file is outside input: every head, distance, count, offset and length
// read from it is checked before use. Other programs may change or shorten
// it at any time, so its blocks are read into memory, never mapped: a
// shortened file gives read failures, not a crash.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/project_archive.h"
#include "store/project_format.h"
#include "store/store_result.h"

namespace kvt::store {

class ProjectFile {
 public:
  ProjectFile() = default;
  ~ProjectFile();
  ProjectFile(const ProjectFile&) = delete;
  ProjectFile& operator=(const ProjectFile&) = delete;

  // Creates a new project file holding only its project record (672
  // bytes). Fails with -43 when the file exists or cannot be created.
  [[nodiscard]] int create(const std::string& path, bool french, int headerStyle);

  // Opens a project file and checks its project record; its blocks are
  // read by load(). -40 missing, -43 cannot be opened, -46 empty or short,
  // -31 bad head or trailer; the file is closed again on a failure. The
  // write modes take the write lock, waiting up to the lock wait for it.
  // With kReadWriteOrReadOnly a file that cannot be written, or whose lock
  // another opener holds, is opened for reading and gives -11, and
  // readOnlyReason() says why; kReadWrite then gives -11 with the file
  // closed; kReadOnlyMode opens for reading only and gives 0.
  enum OpenMode { kReadWrite, kReadWriteOrReadOnly, kReadOnlyMode };
  [[nodiscard]] int openFile(const std::string& path, OpenMode mode = kReadWriteOrReadOnly);
  // Reads the project record again, then the event chain and the
  // section-table chain. -53: the section-table chain could be read only
  // in part; the project stays open with the blocks that were read. Any
  // other failure (-46, -31, -47 ...) closes the file.
  [[nodiscard]] int load();
  // openFile() and load() in one: 0, -11 or -53 with the file open.
  [[nodiscard]] int open(const std::string& path, OpenMode mode = kReadWriteOrReadOnly);

  // Appends a version: its chunk at the end of the file and its entry in
  // the next free place. A text that begins with a signature line keeps the
  // line in the chunk's format area. `code` receives the section code.
  // -29 when 1024 entries are in use; -47 on a write failure.
  [[nodiscard]] int appendVersion(const SectionEntry& entry, std::string_view chunkName,
                                  std::string_view text, int& code);

  // Appends a version whose chunk parts are given as stored: name, data
  // (without signature line) and format area.
  [[nodiscard]] int appendChunk(const SectionEntry& entry, std::string_view chunkName, std::string_view data,
                                const FormatArea& area, int& code);

  // Appends a version whose chunk is copied whole (header, format area,
  // name and data) from a version of another project file, inside the
  // kernel where it can. -21, -31, -46 as readVersion for the source.
  [[nodiscard]] int copyChunkFrom(const SectionEntry& entry, const ProjectFile& source, int sourceCode, int& code);

  // Where a version's chunk lies in a file of `fileSize` bytes: its offset
  // `at` and `body`, the length of its header, name and data; `padded` tells
  // whether the 0xFF padding after them is there as it is written. -21 when
  // the version has no data, -31 bad magic, -46 past the end of the file.
  [[nodiscard]] int chunkExtent(int code, std::uint64_t fileSize, std::uint64_t& at, std::uint64_t& body,
                                bool& padded) const;
  // Hands `size` bytes of this file at `offset` to `out`. -47 on a failure.
  [[nodiscard]] int copyBytesTo(std::uint64_t offset, std::uint64_t size, ProjectArchive& out) const;
  // The file's length now; 0 when it cannot be told.
  std::uint64_t currentSize() const;

  // ---- A whole new file written in order (the compacted copy) ----
  // Starts laying out a new project file in memory, holding `record`;
  // nothing is written until writeLaidOut().
  void startLayout(const std::array<std::uint8_t, kProjectRecordSize>& record);
  // Places a version whose chunk (header, name, data and padding) takes
  // `chunkSize` bytes after everything placed so far, with the blocks it
  // needs before it. `code` receives the section code. -29 when 1024
  // entries are in use, -47 when the file would grow past what its offsets
  // can address.
  [[nodiscard]] int reserveChunk(const SectionEntry& entry, std::uint64_t chunkSize, int& code);
  // Writes the laid-out file through `out` from offset 0: the project
  // record, then every block and chunk in file order, each block complete.
  // `writeChunk` writes one version's chunk and must write exactly the size
  // reserved for it. Afterwards the file stands as written: nothing is to be
  // saved, and the archive takes no further writes (appends fail with -47).
  // -47 on a write failure.
  [[nodiscard]] int writeLaidOut(ProjectArchive& out, const std::function<int(int code, ProjectArchive&)>& writeChunk);

  // Reads a version's chunk: its name, its data, and the data with the
  // signature line rebuilt in front. -21 when the version has no data,
  // -31 bad magic, -46 when the chunk runs past the end of the file.
  [[nodiscard]] int readVersion(int code, std::string* chunkName, std::string* text,
                                std::string* dataOnly = nullptr, FormatArea* area = nullptr) const;

  // Rewrites the changed blocks and the project record in place and makes
  // the current length the saved one. -47 on a write failure.
  [[nodiscard]] int save();
  // Reads the project record in the file again and checks its head and
  // trailer (0, -45 or -31): nothing else may have written the file.
  [[nodiscard]] int checkStoredRecord() const;
  // Cuts off what this opener appended since its last save, when it holds
  // the lock and nothing was appended after it, and closes the file.
  [[nodiscard]] int closeWithoutSave();
  void close();

  // How long opening for writing waits for another opener's lock, for
  // every project file of the process; 0 (no wait) by default.
  static void setLockWait(int milliseconds);

  bool isOpen() const { return fd_ >= 0; }
  bool readOnly() const { return readOnly_; }
  // Why a file opened for writing can only be read; empty otherwise.
  const std::string& readOnlyReason() const { return readOnlyReason_; }
  // Whether this opener holds the file's write lock.
  bool holdsLock() const { return locked_; }
  // Written whole into an archive by a compacted copy: its records are in
  // memory, its chunks in the archive only.
  bool archived() const { return archived_; }
  const std::string& path() const { return path_; }

  // The project record; mark it changed after editing it.
  std::array<std::uint8_t, kProjectRecordSize>& record() { return record_; }
  const std::array<std::uint8_t, kProjectRecordSize>& record() const { return record_; }
  void markRecordChanged() { recordDirty_ = true; }

  int blockCount() const { return static_cast<int>(blocks_.size()); }
  int eventBlockCount() const { return static_cast<int>(events_.size()); }
  int entryCount(int block) const;
  int totalEntries() const;
  std::uint64_t blockOffset(int block) const { return blocks_[static_cast<std::size_t>(block)].offset; }
  std::uint64_t eventBlockOffset(int block) const { return events_[static_cast<std::size_t>(block)].offset; }
  bool validCode(int code) const;
  // Entry of a section code (block * 64 + entry); the code must be valid.
  SectionEntry entry(int code) const;
  void setEntry(int code, const SectionEntry& e);
  // Single fields of an entry, read without decoding the whole entry.
  std::uint16_t previousLink(int code) const;
  std::uint32_t sourceKind(int code) const;

  // File offset of the record where the last open() found a fault.
  std::uint64_t faultOffset() const { return faultOffset_; }

  std::uint64_t writePosition() const { return writePosition_; }
  std::uint64_t savedPosition() const { return savedPosition_; }
  bool dirty() const;
  // 2 a section-table block must be rewritten, 1 the project record or an
  // event block, 0 nothing.
  int changeState() const;

 private:
  // A block's bytes, read from the file or made for a new block.
  class BlockBytes {
   public:
    // Left uninitialised: every byte is read or set before it is used.
    void allocate(std::size_t size) { data_.reset(new std::uint8_t[size]); }
    std::uint8_t* get() const { return data_.get(); }
    std::uint8_t& operator[](std::size_t i) const { return data_[i]; }

   private:
    std::unique_ptr<std::uint8_t[]> data_;
  };

  struct Block {
    std::uint64_t offset = 0;
    BlockBytes bytes;
    bool dirty = false;
  };

  int readRecord();
  int readChain(std::uint64_t first, RecordKind kind, std::size_t size, int maxBlocks,
                std::vector<Block>& into, std::uint64_t fileSize);
  int prepareAppend();
  int finishAppend(const SectionEntry& entry, std::uint64_t chunkAt, std::uint64_t chunkSize);
  int appendBlock(RecordKind kind, std::vector<Block>& into, std::size_t size, int maxBlocks);
  bool writeAt(std::uint64_t offset, const void* data, std::size_t size);
  // Where the next append goes: past the file's end and past everything
  // its records claim, on a 16-byte boundary.
  std::uint64_t claimedEnd() const;
  bool readAt(std::uint64_t offset, void* data, std::size_t size) const;

  static int lockWaitMs_;

  int fd_ = -1;
  bool readOnly_ = false;
  bool locked_ = false;
  // Whether the append position was checked against the records since the
  // file was read.
  bool endChecked_ = false;
  std::string readOnlyReason_;
  // Laying out a new file in memory: blocks are placed, not written.
  bool layingOut_ = false;
  // Written whole into an archive; nothing more can be written.
  bool archived_ = false;
  std::string path_;
  std::array<std::uint8_t, kProjectRecordSize> record_{};
  bool recordDirty_ = false;
  std::vector<Block> events_;
  std::vector<Block> blocks_;
  std::uint64_t writePosition_ = 0;
  std::uint64_t savedPosition_ = 0;
  std::uint64_t faultOffset_ = 0;
};

}  // namespace kvt::store
