// Stand-in of a dependency's setup program (the runtime components' installer
// the package carries in its support folder): records how it was started and
// exits 0, installing nothing.
#include "BXWindows.h"
#include "ProductJournal.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    AppendToProductJournal(u"d3dx943.exe", BXString(BXFromWide(commandLine)));
    return 0;
}
