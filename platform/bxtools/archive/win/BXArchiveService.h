// The tools component's archive service: zip and gzip expansion onto the
// Windows file system, over the portable readers. Each call logs what it
// expands, where, and its outcome. Any thread; calls share no state.
#pragma once

#include "IBXTools.h"

class BXArchiveService final : public IBXArchives {
public:
    // log may be null: then nothing is logged.
    explicit BXArchiveService(IBXLog* log) : m_log(log) {}

    bool ExpandZip(const BXChar* archive, const BXChar* folder, bool keepFolders, BXDllString* error) override;
    bool ExpandGzip(const BXChar* source, const BXChar* target, BXDllString* error) override;

private:
    IBXLog* m_log;
};
