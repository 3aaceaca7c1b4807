// A started program: holds its process and thread handles (closed when the
// object ends; the program keeps running). Start flushes the log first, logs
// the program and its arguments, and on failure the error code.
#pragma once

#include "BXHandle.h"
#include "BXString.h"

class BXProcess {
public:
    // program is run as it is named (no search); the command line it sees is
    // the quoted program followed by the arguments.
    bool Start(const BXString& program, const BXString& arguments, const BXString& workingFolder = BXString());

    bool IsStarted() const { return m_process.IsValid(); }
    // The Win32 code of the last failed Start; 0 after a good one.
    DWORD Error() const { return m_error; }
    DWORD Id() const { return m_id; }
    HANDLE Process() const { return m_process.Get(); }
    HANDLE Thread() const { return m_thread.Get(); }
    // True when the program ended within timeoutMs; its exit code then goes to exitCode.
    bool Wait(DWORD timeoutMs, DWORD* exitCode = nullptr) const;

private:
    BXHandle m_process;
    BXHandle m_thread;
    DWORD m_id = 0;
    DWORD m_error = 0;
};
