#pragma once
// The file outlet of the traffic log: appends bytes raw to one open file.
//
// The file lock guards the file and the path. The traffic log takes it inside
// its outer lock; the main frame takes it alone to switch recording on and
// off.
//
// A write that fails closes the file for good: a log that went on after a
// gap (a full disk freed again) would pass for the whole traffic, so the file
// holds an unbroken beginning of it instead. The link never waits for the
// log; the window side hears of the failure by a posted command.

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/AppendFile.h"
#include "platform/CriticalSection.h"
#include "platform/Hooks.h"

class CMLogFile {
 public:
  CMLogFile();
  virtual ~CMLogFile();
  CMLogFile(const CMLogFile&) = delete;
  CMLogFile& operator=(const CMLogFile&) = delete;

  // Closes an open file, then opens path for appending. 1 when a file is open
  // afterwards, else 0; the path is kept either way.
  int32_t Open(const std::string& path);
  // Appends the bytes as they are; nothing when no file is open.
  virtual void WriteRaw(const char* data, int32_t length);
  void Close();
  bool IsOpen();
  const std::string& GetPath() const { return m_strPath; }

  platform::CriticalSection& FileLock() { return m_csFile; }

  // The window that is sent the command, once per failed file, when a write
  // fails; 0 / 0 for none.
  void SetWriteFailNotify(platform::WindowHandle window, uint32_t command);
  // The path of a file whose write failed and whose failure nobody has taken
  // yet; empty when there is none. Taking it forgets it.
  bool HasWriteFailure();
  std::string TakeWriteFailure();

 protected:
  // Appends under the file lock. True when this append failed (the file is
  // closed then): the caller calls PostWriteFailure once its locks are
  // released, so a writer never posts while it holds one.
  [[nodiscard]] bool Append(const char* data, int32_t length);
  void PostWriteFailure();

 private:
  std::string m_strPath;
  std::string m_strFailedPath;
  platform::CriticalSection m_csFile;
  platform::AppendFile m_file;
  std::atomic<platform::WindowHandle> m_hFailWnd{0};
  std::atomic<uint32_t> m_nFailCmd{0};
};
