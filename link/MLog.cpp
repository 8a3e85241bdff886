/*
 * Writes the serial traffic into the echo ring and the log file. Marked writes fill both and then
 * ask the terminal to refresh, while WriteRaw appends to the file alone. Either way, a failed
 * append is reported only after the outer lock is released.
 */
#include "link/MLog.h"

namespace {
std::atomic<CMLog*> g_echoLog{nullptr};
}  // namespace

void SetEchoLog(CMLog* log) { g_echoLog.store(log); }

CMLog* GetEchoLog() { return g_echoLog.load(); }

CMLog::CMLog() = default;

CMLog::~CMLog() { m_echoBuffer.Reset(); }

void CMLog::Write(const char* data, int32_t length) { WriteMarked(data, length, CTLogBuffer::kSent); }

void CMLog::WriteReceived(const char* data, int32_t length) { WriteMarked(data, length, CTLogBuffer::kReceived); }

void CMLog::WriteRaw(const char* data, int32_t length) {
  bool failed = false;
  {
    platform::CriticalSectionLock outer(m_csOuter);
    failed = Append(data, length);
  }
  if (failed) PostWriteFailure();
}

void CMLog::WriteMarked(const char* data, int32_t length, uint16_t mark) {
  bool failed = false;
  {
    platform::CriticalSectionLock outer(m_csOuter);
    // Only non-empty data reaches the ring, while Append repeats its own checks for an open file,
    // null data and length.
    if (data && length > 0) m_echoBuffer.Append(data, length, mark);
    failed = Append(data, length);
  }
  if (failed) PostWriteFailure();
  // Posted after every write, even one of NULs alone: the terminal pulls
  // whatever has gathered, so an extra refresh costs nothing.
  const platform::WindowHandle wnd = m_hNotifyWnd.load();
  if (wnd != 0 && !m_bNotifyHidden.load() && platform::IsWindow(wnd))
    platform::PostCommand(wnd, m_nNotifyCmd.load(), 0);
}
