#include "platform/AppendFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWrite.h"

namespace platform {

AppendFile::~AppendFile() { Close(); }

bool AppendFile::Open(const std::string& path) {
  Close();
  constexpr int kFlags = O_RDWR | O_APPEND | O_CLOEXEC;
  // An existing file first, so that only a file made here is ever removed;
  // 0666 leaves the permission bits of a new one to the process umask.
  m_fd = ::open(path.c_str(), kFlags);
  if (m_fd < 0 && errno == ENOENT) {
    m_fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (m_fd >= 0) {
      m_strMade = path;
    } else if (errno == EEXIST) {  // made meanwhile, or a link to a file yet to be made
      m_fd = ::open(path.c_str(), kFlags | O_CREAT, 0666);
    }
  }
  return m_fd >= 0;
}

bool AppendFile::Append(const char* data, size_t length) {
  return m_fd >= 0 && WriteAll(m_fd, std::string_view(data, length));
}

void AppendFile::Close() {
  if (m_fd < 0) return;
  struct stat st {};
  if (!m_strMade.empty() && ::fstat(m_fd, &st) == 0 && st.st_size == 0) static_cast<void>(::unlink(m_strMade.c_str()));
  m_strMade.clear();
  // Every byte went in with its write; a close error has nothing left to lose.
  static_cast<void>(::close(m_fd));
  m_fd = -1;
}

}  // namespace platform
