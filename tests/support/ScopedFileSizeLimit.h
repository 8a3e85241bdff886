#pragma once
// A full disk without root: while a guard lives, a write past the given size
// of a file fails with EFBIG (and the signal that would end the process is
// ignored). The limit is the whole process's, so a test keeps the guard's
// scope short; the destructor puts back the limit and the signal's handler.

#include <signal.h>
#include <sys/resource.h>

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit m_previous{};
  struct sigaction m_previousAction {};
};
