/*
 * Holds the fixed property table as a file-local array indexed by entry number, with
 * GetSettingsEntry as its only way out. Each row pairs an optional manifest key with the value
 * name under "Properties" and an integer default. A few rows also carry a text default: entry 20
 * has "Video", and entries 50 and 51 have "chord.wav". The array is sized by kSettingsEntryCount,
 * so more rows than the count would not compile and fewer would leave zero-filled rows with null
 * pointers. Twenty rows have no manifest key, so a manifest cannot preset them.
 */
#include "CSettingsTable.h"

namespace {

// Entries 0 and 5 have defaults decided at run time (CSettingsHelper).
const CSettingsEntry kEntries[kSettingsEntryCount] = {
    {u"MEDIALOCATION", u"General - Music Location", 0, nullptr},                                               // 0
    {u"MAKEDEFAULTPLAYER", u"General - Make Default Music Player", 1, nullptr},                                // 1
    {u"MINIMIZETOSYSTRAY", u"General - Minimize To System Tray", 0, nullptr},                                  // 2
    {u"MINIME_ALWAYSONTOP", u"Minime - Always On Top", 0, nullptr},                                            // 3
    {u"MINIME_INACTIVETRANSPARENT", u"General - Inactive Mini View Transparent", 1, nullptr},                  // 4
    {u"ENABLESHELLINTEGRATION", u"General - Enable Shell Integration", 0, nullptr},                            // 5
    {nullptr, u"General - Online Metadata Automatic Disc Lookup and Submit", 1, nullptr},                      // 6
    {nullptr, u"General - Online Metadata Automatic Cover Art Submit", 1, nullptr},                            // 7
    {nullptr, u"General - Online Metadata Automatic Ratings Submit", 0, nullptr},                              // 8
    {u"START_MODE", u"Startup - Mode", 0, nullptr},                                                            // 9
    {u"START_LOCATION", u"Startup - Page", 0, nullptr},                                                        // 10
    {u"START_SHOWSPLASHSCREEN", u"Startup - Show Splash Screen", 1, nullptr},                                  // 11
    {nullptr, u"Startup - Show Tree", 1, nullptr},                                                             // 12
    {nullptr, u"Startup - Show Action Window", 1, nullptr},                                                    // 13
    {u"START_PLAYBACKCURRENT", u"Startup - Start Playback", 0, nullptr},                                       // 14
    {u"START_OPTIMIZEVOLUME", u"Startup - Optimize Volume", 1, nullptr},                                       // 15
    {u"LIBCONVERSION_ENCODER", u"Library Server Conversion - Encoder", 3, nullptr},                            // 16
    {u"LIBCONVERSION_ENCODERQUALITY", u"Library Server Conversion - Quality", 0, nullptr},                     // 17
    {u"AUTOIMPORT_FILES", u"General - Automatically Import Files", 0, nullptr},                                // 18
    {u"UPDATETAGS", u"Tagging - Update Tags", 1, nullptr},                                                     // 19
    {nullptr, u"Tagging - Use Sidecar", 0, u"Video"},                                                          // 20
    {u"WINDOWS_STARTUP_RUN_MODE", u"General - Windows Startup Run Mode", 0, nullptr},                          // 21
    {nullptr, u"General - Jump On Play Mode Audio", 0, nullptr},                                               // 22
    {u"JUMP_ON_PLAY_MODE_VIDEO", u"General - Jump On Play Mode Video", 3, nullptr},                            // 23
    {nullptr, u"General - Force Windowed Playback From External", 0, nullptr},                                 // 24
    {u"DOUBLECLICKMOD", u"General - List Double Click Mode", 1, nullptr},                                      // 25
    {u"PLAYBUTTONMODE", u"General - Play Button Mode", 0, nullptr},                                            // 26
    {u"PREVIOUSBUTTONMODE", u"General - Previous Button Mode", 1, nullptr},                                    // 27
    {u"SHOWSTOPBUTTON", u"General - Show Stop Button", 1, nullptr},                                            // 28
    {u"STARTPLAYBACKONADD", u"General - Start Playback On Add", 1, nullptr},                                   // 29
    {u"CLEARRECENTLYIMPORTEDONEXIT", u"General - Clear Recently Imported On Exit", 0, nullptr},                // 30
    {u"CLEARPLAYINGNOWONEXIT", u"General - Clear Playing Now On Exit", 0, nullptr},                            // 31
    {nullptr, u"General - Bookmark Mode", 0, nullptr},                                                         // 32
    {u"HOTKEY_MODE", u"General - Hot Key Mode", 0, nullptr},                                                   // 33
    {u"LIST_SHOWGRIDLINES", u"View - Show List Grid Lines", 1, nullptr},                                       // 34
    {u"LIST_SHOWTOOLTIPS", u"View - List Tool Tips", 1, nullptr},                                              // 35
    {u"LIST_CHECKFORMISSING", u"View - List Check For Missing Files", 1, nullptr},                             // 36
    {u"LIST_AUTOSIZECOLUMNS", u"View - List Autosize Columns", 0, nullptr},                                    // 37
    {u"LIST_LEFTMOUSELASSO", u"View - Left Mouse Lasso", 0, nullptr},                                          // 38
    {u"AUTOEXPANDTREE", u"View - Auto Expand Tree", 1, nullptr},                                               // 39
    {u"AUTOSIZETREE", u"View - Auto Size Tree", 0, nullptr},                                                   // 40
    {u"SORTING_AUTOSAVELISTSORT", u"Sorting - Auto Save List Sorting", 1, nullptr},                            // 41
    {u"AUTOSIZETRUNCATELONG", u"View - Auto Size Truncate Long Values", 1, nullptr},                           // 42
    {u"MENUMRUCOUNT_RIGHTCLICK", u"View - Right Click MRU Count", 1, nullptr},                                 // 43
    {u"RIP_AUTORIPMODE", u"Ripping - Auto Rip Mode", 1, nullptr},                                              // 44
    {u"RIP_ANALYZEAUDIO", u"Ripping - Analyze Audio During Ripping", 1, nullptr},                              // 45
    {u"RIP_RETRIEVECOVERART", u"Ripping - Get Cover Art After Ripping", 1, nullptr},                           // 46
    {u"RIP_SHOWRECENTLYRIPPEDPLAYLIST", u"Ripping - Show Recently Ripped Playlist After Ripping", 1, nullptr}, // 47
    {u"RIP_EJECT", u"Ripping - Eject After Ripping", 1, nullptr},                                              // 48
    {u"RIP_PLAYSOUNDWHENCOMPLETE", u"Ripping - Play Sound After Ripping", 0, nullptr},                         // 49
    {u"RIP_SOUNDFILE", u"Ripping - Complete Sound File", 0, u"chord.wav"},                                     // 50
    {u"BURN_SOUNDFILE", u"Burning - Complete Sound File", 0, u"chord.wav"},                                    // 51
    {u"BURN_PLAYSOUND_AFTER_BURN", u"Burning - Play Sound After Burn", 0, nullptr},                            // 52
    {u"BURN_ISO_VERSION", u"Burning - ISO Version", 1, nullptr},                                               // 53
    {u"BURN_USE_PLAYBACK_SETTINGS", u"Burning - Use Playback Settings", 0, nullptr},                           // 54
    {u"BURN_WRITER_NAME", u"Burning - Writer Name", 0, nullptr},                                               // 55
    {u"BURN_EJECT", u"Burning - Eject After Burn", 1, nullptr},                                                // 56
    {u"BURN_TEST_MODE", u"Burning - Test Mode", 0, nullptr},                                                   // 57
    {u"BURN_WRITE_CD_TEXT", u"Burning - Write CD Text", 1, nullptr},                                           // 58
    {u"BURN_CLOSE_DISK", u"Burning - Close Disc", 0, nullptr},                                                 // 59
    {u"BURN_DATA_FILE_SYSTEM", u"Burning - Data File System", 0, nullptr},                                     // 60
    {u"ASSOC_AUDIO_CD", u"File Associations - Play Audio CDs", 1, nullptr},                                    // 61
    {u"LIBCONVERSION_ENABLE", u"Library Server Conversion - Convert audio files", 0, nullptr},                 // 62
    {nullptr, u"Ripping - Show Discbase Multi Match", 1, nullptr},                                             // 63
    {nullptr, u"Ripping - Show Discbase Submission", 1, nullptr},                                              // 64
    {nullptr, u"Ripping - Show Discbase Failure", 1, nullptr},                                                 // 65
    {nullptr, u"Ripping - Overwrite Existing", 0, nullptr},                                                    // 66
    {nullptr, u"Ripping - Cue File Support", 0, nullptr},                                                      // 67
    {nullptr, u"Ripping - Cue File Template", 0, nullptr},                                                     // 68
    {nullptr, u"Ripping - Auto Create Secure Mode Log File", 0, nullptr},                                      // 69
    {nullptr, u"Ripping - Max Ripping Processes", 1, nullptr},                                                 // 70
    {nullptr, u"Ripping - Max Encoding Processes", 3, nullptr},                                                // 71
    {nullptr, u"Ripping - Max Combined Processes", 4, nullptr},                                                // 72
    {nullptr, u"Ripping - Encode and Rip Concurrently", 1, nullptr},                                           // 73
    {u"START_ALWAYS_LOAD_DEFAULT_LIBRARY", u"Startup - Always load default library", 0, nullptr},              // 74
};

} // namespace

// The returned pointer points into static storage, so it stays valid for the whole program and
// must not be freed or written through.
const CSettingsEntry* GetSettingsEntry(int32_t index)
{
    // Both ends are checked, so any out-of-range number gives null rather than reading past the
    // array. For example, 74 gives the "Startup - Always load default library" row, while 75 and
    // -1 give null.
    return index >= 0 && index < kSettingsEntryCount ? &kEntries[index] : nullptr;
}
