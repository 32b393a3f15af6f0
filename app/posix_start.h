// What a program on a POSIX desktop (the X11 and SDL entries) does first, before anything
// opens a descriptor: the standard descriptors 0, 1 and 2 are opened on /dev/null where the
// program was started with them closed, so that no connection of its own takes one of their
// numbers (its one line on stderr would otherwise go into the X server's socket); and a write
// to a closed socket or pipe fails instead of killing the program, whatever sends the SIGPIPE,
// so that a display lost under it still ends it with its own line and status.
#pragma once

void PrepareProcess();
