#pragma once
// Saving a file as a whole: the one way the program writes a file the user
// chose (settings export, downloaded data).

#include <string>
#include <string_view>

namespace platform {

// clang-format 14 takes an attributed enum for a braced list and mangles it.
// clang-format off
enum class [[nodiscard]] FileWriteResult {
  kWritten,       // the file holds the bytes
  kNotPermitted,  // an existing file the user may not write, or no plain file: left as it was
  kFailed,        // the file could not be made or written
};
// clang-format on

// Writes the bytes to a new file beside the target and renames it over the
// target once every write, the flush to disk and the close have succeeded, so
// the target holds either its old content or all of the new bytes (a full
// disk or a pulled stick halfway leaves the old file); an existing target
// keeps its permission bits. An existing target that the user may not write
// is refused and left as it was, though the folder would let it be replaced.
// Where the folder takes no new file (or no rename over the target) but the
// target may be written, it is written in place, but only once the disk space
// for all of the new bytes is reserved: a full disk (or a file system that
// cannot reserve) refuses the save with the old file untouched; only an I/O
// error half way can then leave it cut, and is reported. A symbolic link is
// followed and the file it names saved. No temporary file stays behind.
FileWriteResult SaveFile(const std::string& path, std::string_view bytes);

// Writes every byte to the descriptor: the system may take part of a block (a
// signal, the last room on the disk), and the rest follows until it refuses.
// False on a full disk, a file-size limit or an I/O error, with the bytes
// that fitted written.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
