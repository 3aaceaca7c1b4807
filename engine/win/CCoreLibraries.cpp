/*
 * Copies the core libraries from the package's library folder into the destination. Under WOW64 it
 * makes a second pass from that folder's x64 subfolder into the destination's x64 subfolder. The
 * first failed copy ends the attempt and asks the user through AskRetryOrCancel. Retry repeats the
 * whole attempt from the first library; any other answer returns false.
 */
#include "CCoreLibraries.h"

#include "BXFolderOperations.h"
#include "BXLog.h"
#include "BXSystemFacts.h"
#include "CMessages.h"
#include "CPlacementRules.h"
#include "IBXTools.h"

namespace {

// Button set handed to the tools' dialog service; the plain Windows fallback uses MB_RETRYCANCEL
// instead.
constexpr int32_t kRetryCancelButtons = 5;

// Cancel is the default, so an unanswered box cannot loop.
int32_t AskRetryOrCancel(const BXString& failedPath)
{
    BXString text = Translate(u"Install Wizard could not copy necessary files to the destination folder.");
    text.Append(u"\r\n\r\n");
    text.Append(
        BXString::Formatted(Translate(u"Please ensure that the file '%s' is not in use.").GetString(), failedPath));
    const BXString title = Translate(u"Failure Copying System File");
    int32_t answer = kAnswerCancel;
    // The tools' dialog service is used when one is installed. Without it a plain Windows box is
    // shown whose second button, Cancel, is the default.
    if (IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs)) {
        BXMessageBoxInfo info{nullptr,
                              title.GetString(),
                              text.GetString(),
                              kRetryCancelButtons,
                              MB_ICONWARNING,
                              kAnswerCancel,
                              kAnswerCancel,
                              nullptr,
                              0};
        answer = dialogs->ShowMessageBox(&info);
    } else {
        answer = ::MessageBoxW(nullptr, text.W(), title.W(), MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
    }
    BXLog(BXLogId::CoreLibraryAnswer, answer);
    return answer;
}

} // namespace

bool PlaceCoreLibraries(const BXString& packageFolder, const BXString& destination)
{
    for (;;) {
        BXString failedPath;
        bool allCopied = true;
        // One pass for the package folder and a second pass for x64 only under WOW64. allCopied in
        // both loop conditions ends every loop at the first failure.
        const int32_t passes = BXSystemFacts().IsWow64() ? 2 : 1;
        for (int32_t pass = 0; pass < passes && allCopied; ++pass) {
            BXString targetFolder = destination;
            BXString sourceFolder = packageFolder;
            sourceFolder.AppendPath(u"Vantune");
            if (pass == 1) {
                targetFolder.AppendPath(u"x64");
                // The backslash is needed because file names are later joined to targetFolder with
                // Append, not AppendPath.
                targetFolder.Append(u'\\');
                sourceFolder.AppendPath(u"x64");
            }
            CreateFolder(targetFolder, false);
            for (int32_t index = 0; index < kCoreLibraryCount && allCopied; ++index) {
                BXString source = sourceFolder;
                source.AppendPath(kCoreLibraryNames[index]);
                // A library the package does not hold is skipped and does not count as a failure.
                if (::GetFileAttributesW(source.W()) == INVALID_FILE_ATTRIBUTES)
                    continue;
                BXString target = targetFolder;
                target.Append(kCoreLibraryNames[index]);
                ::SetFileAttributesW(target.W(), FILE_ATTRIBUTE_NORMAL);
                if (::CopyFileW(source.W(), target.W(), FALSE)) {
                    ::SetFileAttributesW(target.W(), FILE_ATTRIBUTE_NORMAL);
                    BXLog(BXLogId::FileCopied, source, target, u"-", u"-");
                } else {
                    BXLog(BXLogId::CoreLibraryFailed, source, target, int32_t(::GetLastError()));
                    allCopied = false;
                    // The box names the target, not the source, as the file the user must free.
                    failedPath = target;
                }
            }
        }
        if (allCopied)
            return true;
        if (AskRetryOrCancel(failedPath) != kAnswerRetry)
            return false;
    }
}
