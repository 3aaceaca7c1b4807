// Restarts Windows for the finish page: the shutdown privilege is enabled for
// the process token, the restart is asked through the system facts, and the
// privilege is put back as it was. Failures are logged, never reported: the
// wizard ends normally either way. UI thread.
#pragma once

class CSystemShutdown {
public:
    // Restart mode. Always true.
    static bool Shutdown();
};
