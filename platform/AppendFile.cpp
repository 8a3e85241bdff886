#include "platform/AppendFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

AppendFile::~AppendFile() { Close(); }

bool AppendFile::Open(const std::string& path) {
  Close();
  // 0666 leaves the permission bits of a new file to the process umask.
  m_fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  return m_fd >= 0;
}

bool AppendFile::Append(const char* data, size_t length) {
  if (m_fd < 0) return false;
  // The system may take part of a block (a signal, the last room on the
  // disk): the rest follows until it refuses.
  for (size_t done = 0; done < length;) {
    const ssize_t n = ::write(m_fd, data + done, length - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

void AppendFile::Close() {
  if (m_fd < 0) return;
  // Every byte went in with its write; a close error has nothing left to lose.
  static_cast<void>(::close(m_fd));
  m_fd = -1;
}

}  // namespace platform
