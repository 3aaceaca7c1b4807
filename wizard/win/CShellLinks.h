// Shell link (.lnk) files for the installed product's shortcuts. COM must be
// initialised on the calling thread. Every call logs what it wrote, or why it
// wrote nothing; failures are results, never messages to the user.
#pragma once

#include "BXString.h"
#include "BXWindows.h"

#include <functional>

// How the shell link object is made; tests replace it to take the ANSI path.
struct CShellLinkFactory {
    // Creates the shell link class with the interface riid (CoCreateInstance by default).
    std::function<HRESULT(REFIID riid, void** object)> create;
    // Code page of the strings handed to the ANSI interface.
    UINT ansiCodePage = CP_ACP;
};

CShellLinkFactory DefaultShellLinkFactory();

// Writes link, pointing at target with arguments and, when icon is not empty,
// icon index 0 of icon. The ANSI interface is used only when the Unicode one
// cannot be had, and a string it cannot express exactly fails the link
// (E_INVALIDARG) rather than naming another file. The result of the save, or
// of the first step that failed.
HRESULT CreateShellLink(const BXString& target, const BXString& link, const BXString& arguments, const BXString& icon,
                        const CShellLinkFactory& factory = DefaultShellLinkFactory());

// CreateShellLink when target is an existing file; otherwise nothing. True
// when the link was written.
bool CreateShortcutIfTargetExists(const BXString& link, const BXString& target, const BXString& arguments,
                                  const BXString& icon);
