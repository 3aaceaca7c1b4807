/*
 * Keeps one process-wide set of remote-file hooks, replaced whole, and treats any text containing
 * "://" as an address.
 */
#include "BXRemoteFiles.h"

namespace {

BXRemoteFileHooks g_hooks;

} // namespace

void BXSetRemoteFileHooks(const BXRemoteFileHooks& hooks)
{
    g_hooks = hooks;
}

const BXRemoteFileHooks& BXGetRemoteFileHooks()
{
    return g_hooks;
}

bool BXIsAddress(const BXString& path)
{
    return path.Find(u"://") >= 0;
}
