/*
 * Brings the tools services up and down: Initialize logs the executable path, loads settings from
 * the install description found in the executable's folder and registers the text service
 * globally, and Uninitialize unregisters that service before logging and closing the log.
 */
#include "BXToolsDLL.h"

#include "BXLog.h"
#include "BXProcessPaths.h"

BXToolsDLL::BXToolsDLL()
    : m_dialogs(&m_log), m_settings(&m_log), m_language(&m_log), m_misc(&m_log), m_skin(&m_log), m_archives(&m_log)
{
}

bool BXToolsDLL::Initialize(void*, BXDllString*)
{
    BXString programFolder = GetProcessPaths().GetExecutablePath();
    programFolder.StripFileName();
    BXLogTo(&m_log, BXLogId::ToolsInitialised, GetProcessPaths().GetExecutablePath());
    m_settings.Load(BXToolsSettings::FindInstallXml(programFolder));
    // The strings of this module search without case through the same service.
    BXSetTextService(&m_text);
    return true;
}

void BXToolsDLL::PreUnload()
{
    BXLogTo(&m_log, BXLogId::ToolsUnloading);
    m_log.Close();
}

void BXToolsDLL::Uninitialize()
{
    BXSetTextService(nullptr);
    BXLogTo(&m_log, BXLogId::ToolsUninitialised);
    m_log.Close();
}
