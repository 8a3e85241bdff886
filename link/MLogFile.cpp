#include "link/MLogFile.h"

CMLogFile::CMLogFile() = default;

CMLogFile::~CMLogFile() { Close(); }

int32_t CMLogFile::Open(const std::string& path) {
  platform::CriticalSectionLock lock(m_csFile);
  m_strPath = path;
  // Appended to, bytes as they are: a log chosen twice grows on.
  return m_file.Open(m_strPath) ? 1 : 0;
}

void CMLogFile::WriteRaw(const char* data, int32_t length) {
  if (Append(data, length)) PostWriteFailure();
}

void CMLogFile::Close() {
  platform::CriticalSectionLock lock(m_csFile);
  m_file.Close();
}

bool CMLogFile::IsOpen() {
  platform::CriticalSectionLock lock(m_csFile);
  return m_file.IsOpen();
}

void CMLogFile::SetWriteFailNotify(platform::WindowHandle window, uint32_t command) {
  m_nFailCmd = command;
  m_hFailWnd = window;
}

bool CMLogFile::HasWriteFailure() {
  platform::CriticalSectionLock lock(m_csFile);
  return !m_strFailedPath.empty();
}

std::string CMLogFile::TakeWriteFailure() {
  platform::CriticalSectionLock lock(m_csFile);
  std::string path;
  path.swap(m_strFailedPath);
  return path;
}

bool CMLogFile::Append(const char* data, int32_t length) {
  platform::CriticalSectionLock lock(m_csFile);
  if (!m_file.IsOpen() || !data || length <= 0) return false;
  // Each block goes to the system as it comes, so that a log survives a crash
  // of the program and an operator can watch it grow.
  if (m_file.Append(data, static_cast<size_t>(length))) return false;
  m_file.Close();
  m_strFailedPath = m_strPath;
  return true;
}

void CMLogFile::PostWriteFailure() {
  const platform::WindowHandle window = m_hFailWnd.load();
  if (window != 0) platform::PostCommand(window, m_nFailCmd.load(), 0);
}
