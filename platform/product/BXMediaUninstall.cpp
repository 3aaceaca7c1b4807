// Stand-in of the product's uninstaller, named by the uninstall entry:
// records every invocation and exits 0 without touching the machine.
#include "BXWindows.h"
#include "ProductJournal.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    AppendToProductJournal(u"BXMediaUninstall.exe", BXString(BXFromWide(commandLine)));
    return 0;
}
