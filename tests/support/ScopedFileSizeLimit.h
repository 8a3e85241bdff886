#pragma once
// A full disk without root: while a guard lives, a write that would make a
// file longer than the limit fails with EFBIG (SIGXFSZ is ignored so that it
// does not end the process). Both are put back however the scope ends.

#include <signal.h>
#include <sys/resource.h>

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  // False when the limit could not be set: the test then proves nothing.
  bool Active() const { return m_bActive; }

 private:
  struct rlimit m_previous {};
  struct sigaction m_previousAction {};
  bool m_bActive = false;
};
