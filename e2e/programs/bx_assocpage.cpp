// Times the file associations page with a large synthetic file type database:
// the page change that creates it (list filled, laid out and first painted),
// beside a plain page change of the same wizard, drawn with the package's
// tools component and skin. Run from the package folder.
// Usage: bx_assocpage.exe <work folder> <entries> <runs>
// Prints one line per run: "plain <ms> assoc <ms> fill <ms> paint <ms> items <n> unqueried <ms>".
#include "BXProcessPaths.h"
#include "CComponentLoader.h"
#include "CFileTypeDatabase.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CManifest.h"
#include "CSkinSelection.h"
#include "InstallerPaths.h"

#include <objbase.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void Pump()
{
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

double NowMs()
{
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Paints whatever is invalid now, as the first WM_PAINT after a change would.
void PaintNow(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// entries display entries spread over the five categories the demo product
// offers (it leaves the data list out), every one supported.
std::string SyntheticDatabase(int entries)
{
    const char* categories[] = {"Audio", "Image", "Video", "Playlist", "Unknown"};
    std::string lists[5];
    std::string types;
    for (int i = 0; i < entries; ++i) {
        const std::string extension = "x" + std::to_string(i);
        lists[i % 5] += "Synthetic Type " + std::to_string((i * 7919) % entries) + " (" + extension + ");";
        types += extension + ";";
    }
    std::string text = "<?xml version=\"1.0\"?>\n<VTFA version=\"2.0\">\n<DescriptionTypes>\n";
    for (int c = 0; c < 5; ++c)
        text += std::string("<") + categories[c] + ">" + lists[c] + "</" + categories[c] + ">\n";
    text += "</DescriptionTypes>\n<DefaultFileTypes>x1;x2;x3</DefaultFileTypes>\n<VTTypes>" + types +
            "</VTTypes>\n</VTFA>\n";
    return text;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4)
        return 2;
    BXString folder(BXFromWide(argv[1]));
    if (folder[folder.GetLength() - 1] != u'\\')
        folder += u"\\";
    const int entries = _wtoi(argv[2]);
    const int runs = _wtoi(argv[3]);
    ::CreateDirectoryW(folder.W(), nullptr);
    const BXString databasePath = folder + u"FileAssociations.xml";
    std::ofstream(databasePath.W(), std::ios::binary) << SyntheticDatabase(entries);

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BXProcessPaths& paths = GetProcessPaths();
    paths.SetInstallerFlag();
    paths.SetLibraryPath(ProgramFolder() + u"Vantune\\");
    paths.SetDataPath(ProgramFolder() + u"Vantune\\");
    BXString error;
    if (!CComponentLoader::LoadComponents(::GetModuleHandleW(nullptr), error))
        return 3;
    if (IBXSkin* skin = BXGetToolsService(&IBXToolsDLL::GetSkin))
        skin->SetSkinFolder(ChooseSkinFolder().GetString());
    LoadManifest();

    CFileTypeDatabase database([databasePath] { return databasePath; });
    database.AllEntries(); // loaded outside the timing: the process-wide one is loaded by the install run
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        GetInstallOptions() = CInstallOptions();
        CInstallWizard wizard(ProgramFolder());
        CFileAssociationPageMachine machine;
        machine.database = &database;
        machine.runFinishingProgram = [](const BXString&) { return true; };
        wizard.GetFileAssociationPage().SetMachine(machine);
        if (!wizard.CreatePopup(nullptr))
            return 1;
        ::ShowWindow(wizard.GetSafeHwnd(), SW_SHOW);
        Pump();
        PaintNow(wizard.GetSafeHwnd());

        double started = NowMs();
        const bool plainShown = wizard.GoToPage(1, true);
        PaintNow(wizard.GetSafeHwnd());
        const double plain = NowMs() - started;

        const int32_t page = wizard.IndexOfPage(&wizard.GetFileAssociationPage());
        started = NowMs();
        const bool assocShown = wizard.GoToPage(page, true);
        PaintNow(wizard.GetSafeHwnd());
        const double assoc = NowMs() - started;

        BXFileAssociationsReportCtrl* list = wizard.GetFileAssociationPage().GetList();
        if (!plainShown || !assocShown || wizard.GetCurrentIndex() != page || list == nullptr) {
            ++failures;
        } else {
            started = NowMs();
            list->Refill();
            const double fill = NowMs() - started;
            started = NowMs();
            PaintNow(wizard.GetSafeHwnd());
            const double paint = NowMs() - started;
            // The same fill without asking the registry for each extension.
            list->SetUseAssociationQuery(false);
            started = NowMs();
            list->Refill();
            const double unqueried = NowMs() - started;
            std::printf("plain %.3f assoc %.3f fill %.3f paint %.3f items %d unqueried %.3f\n", plain, assoc, fill,
                        paint, int(list->GetItemCount()), unqueried);
        }
        std::fflush(stdout);
        wizard.EndModal(BXPopupWnd::kResultCancel);
        Pump();
    }
    CComponentLoader::UnloadComponents();
    ::CoUninitialize();
    return failures == 0 ? 0 : 1;
}
