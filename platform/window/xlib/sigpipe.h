// SIGPIPE made harmless for a process whose connections may be closed under it (an X
// server's, a pipe's): a write to a closed socket or pipe then fails with EPIPE, which the
// caller sees and reports, instead of ending the process silently before Xlib sees the loss.
// A handler that does nothing, not SIG_IGN, which the programs this one starts would inherit.
// A disposition someone else chose (SIG_IGN from the shell, a handler) is kept. Safe to call
// more than once.
#pragma once

namespace xlib {

void QuietSigpipe();

}  // namespace xlib
