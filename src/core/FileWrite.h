#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// The calls through which a whole file reaches the disk, so that a test can make any of them
// fail as a full disk or a failing device does.
struct FileCalls {
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
};

// The operating system's own.
const FileCalls& SystemFileCalls();

// Flushes a file or a folder to the disk; throws std::system_error when it cannot.
void SyncPath(const std::string& path);

// Writes `text` to path + ".new", checking every write, the flush to the disk and the close,
// then renames it over `path` and flushes the folder (a folder that cannot be flushed is logged):
// the file at `path` is at every moment the old one whole or the new one whole. On a failure the
// old file stays as it was, the temporary one is removed, and the result says what failed ("" on
// success).
std::string ReplaceFileWhole(const std::string& path, const std::string& text,
                             const FileCalls& calls = SystemFileCalls());
