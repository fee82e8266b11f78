// Files of the current directory. Files are replaced atomically: a temporary file is written,
// flushed and renamed over the target, so an interruption never leaves a target half-written.
#pragma once

#include <string>

namespace talvor {

// The size in bytes, or -1 when the file does not exist.
long long fileSize(const std::string& path);

// True when both names exist and are the same file (one inode, however the names are spelt).
bool sameFile(const std::string& a, const std::string& b);

// The whole file; false when it cannot be read. Files larger than `limit` are refused.
bool readFile(const std::string& path, std::string& contents,
              long long limit = 256LL * 1024 * 1024);

// Writes `contents` to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`. The old file stays whole until the rename. A symbolic link is followed to its
// target; an existing file keeps its permission bits, and one without write permission is
// refused (false).
bool replaceFile(const std::string& path, const std::string& contents);

// As replaceFile, for a copy of `original`: the copy gets the original's permission bits.
bool replaceCopy(const std::string& path, const std::string& contents, const std::string& original);

// Moves a finished temporary file over the target in one step (never delete, then rename).
bool renameOver(const std::string& from, const std::string& to);

// Appends `text` whole or not at all: a write that fails part way cuts the file back to the
// length it had. `diskFull` tells a lack of room (or a file size limit) from other failures.
bool appendToFile(const std::string& path, const std::string& text, bool& diskFull);

bool removeFile(const std::string& path);

// Makes the folder `path` and every missing folder above it. True when it is a folder now;
// `made` tells whether it had to be made. Otherwise false with the reason.
bool makeFolders(const std::string& path, bool& made, std::string& error);

// True when files can be created in the folder `directory`; otherwise false with the reason.
bool directoryWritable(const std::string& directory, std::string& error);

}  // namespace talvor
