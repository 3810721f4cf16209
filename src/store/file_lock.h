// The lock that keeps a project file to one writer at a time: an exclusive
// advisory lock on the open file description (not on the process), so two
// openers in one process exclude each other as two programs do, and the
// lock goes when the descriptor is closed, also when a program dies.
#pragma once

#include <string>

namespace kvt::store {

// Takes the write lock on the whole file without waiting. False when
// another opener holds it (or the file system refuses locks).
[[nodiscard]] bool tryWriteLock(int fd);
// Tries for up to `waitMs` milliseconds.
[[nodiscard]] bool waitForWriteLock(int fd, int waitMs);
// Who holds a conflicting lock on the file open as `fd`: "PROGRAM, process
// PID, user NAME" as far as the system tells it, or empty.
std::string lockHolder(int fd);
// The sentence a user gets when `path` is locked by another opener.
std::string lockedMessage(const std::string& path, int fd);

}  // namespace kvt::store
