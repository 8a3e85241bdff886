/*
 * Lowers the soft file-size limit while SIGXFSZ is ignored, keeping the old limit and signal
 * action for the destructor to put back; Active reports whether setrlimit succeeded.
 */
#include "tests/support/ScopedFileSizeLimit.h"

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  if (::sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0 || ::getrlimit(RLIMIT_FSIZE, &m_previous) != 0) return;
  struct rlimit limit = m_previous;
  limit.rlim_cur = bytes;
  m_bActive = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  if (m_bActive) ::setrlimit(RLIMIT_FSIZE, &m_previous);
  ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
}
