// Files that must not outlive the program if a signal ends it: the temporary files a write
// fills before it renames them over their targets (tools/replace_file.h).
//
// While a file is registered, SIGTERM, SIGINT, SIGHUP and a file-size limit's SIGXFSZ first
// remove every registered file (unlink, which is async-signal-safe), then take the action the
// signal had before (its default, in a program that sets none), raised again, so that the
// program ends as the signal ends it and its status says so. A signal that was ignored when the
// first file was registered stays ignored (nohup; a SIGXFSZ ignored gives the write EFBIG).
// The actions are put back when the last file is unregistered.
//
// Register and Unregister are called with the signals held (SignalsHeld), around the call that
// creates, renames or removes the file, so that no signal falls between the two. At most
// kMaxPartialFiles at once; the program's main thread only.
//
// On Windows and on the web both are no-ops: Windows ends a process (TerminateProcess, a closed
// console) without running any of its code and has neither SIGHUP nor SIGXFSZ, and WebAssembly
// has no signals.
#pragma once

constexpr int kMaxPartialFiles = 4;

// Holds the signals above for its lifetime; those that came meanwhile are delivered when the
// outermost one ends.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

// False when the path is too long to keep or kMaxPartialFiles are registered: the file is then
// not removed by a signal.
bool RegisterPartialFile(const char* path);
void UnregisterPartialFile(const char* path);
