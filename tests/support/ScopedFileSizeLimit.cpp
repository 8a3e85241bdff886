#include "tests/support/ScopedFileSizeLimit.h"

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &m_previousAction);
  getrlimit(RLIMIT_FSIZE, &m_previous);
  rlimit limit = m_previous;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &m_previous);
  sigaction(SIGXFSZ, &m_previousAction, nullptr);
}
