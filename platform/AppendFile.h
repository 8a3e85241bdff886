#pragma once
// A file that only grows at its end, written straight to the system without
// a buffer of the program's own: when Append returns, its bytes are in the
// file or the failure is known, and nothing held back can reach the file
// later behind a gap.

#include <cstddef>
#include <string>

namespace platform {

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Closes an open file, then opens path for appending (reading allowed),
  // making it when it does not exist. False when no file is open afterwards.
  // A file it made that is still empty when it closes (not even a first line
  // fitted on the disk) is removed again, so a failed log leaves no trace.
  [[nodiscard]] bool Open(const std::string& path);
  // True when every byte went in; false on a full disk, a file-size limit or
  // an I/O error, with the bytes that did fit written before them.
  [[nodiscard]] bool Append(const char* data, size_t length);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  std::string m_strMade;  // the path of a file this open made, else empty
};

}  // namespace platform
