/*
 * Builds, in order, the text lines of the registry script that registers the product's file types,
 * ProgIDs, AutoPlay handlers and a few per-user entries. Writer appends every line to the caller's
 * array. A value line is five "|"-separated fields (key, value name, data, type, MODIFY) and a
 * root line is a bare hive name, the two shapes CRegistryScriptLine::Parse reads. Bracketed tokens
 * are left as they are here, and Parse replaces them field by field later. Value lines follow the
 * root line they belong to, so moving a line across a Root call moves it to another hive.
 */
#include "BuiltInRegistryScript.h"

namespace {

constexpr const BXChar* kIcon = u"\"[CUSTOMART]fileimage.ico\"";
constexpr const BXChar* kExeIcon = u"\"[EXEPATH]\",1";

// Holds a reference to the caller's array and only ever appends to it, so the order of calls is
// the order of the script.
struct Writer {
    BXStringArray& lines;
    // Joins the fields with "|" and always ends with "MODIFY", which Parse reads as a plain write.
    // With the defaults, Line(u"K", u"Default", u"x") gives "K|Default|x|STRING|MODIFY", and the
    // literal name "Default" later selects the key's unnamed value. A "|" inside any field would
    // add a field, and Parse would skip the line for its field count.
    void Line(const BXChar* key, const BXChar* name, const BXString& data, const BXChar* type = u"STRING")
    {
        BXString line(key);
        line.AppendMany(u"|", name, u"|", data);
        line.AppendMany(u"|", type, u"|MODIFY");
        lines.Add(line);
    }
    // A root line is the hive name alone with no "|". Parse matches it exactly and
    // case-sensitively.
    void Root(const BXChar* root) { lines.Add(BXString(root)); }
    // A document type with its own ProgID value, browser and edit flags.
    void DocumentType(const BXString& progId, const BXChar* contentType, const BXChar* command, const BXChar* icon)
    {
        // The ProgID's unnamed value is its own name, e.g. "[PRODUCTWITHVERSION].Pack".
        Line(progId.GetString(), u"Default", progId);
        Line(progId.GetString(), u"BrowserFlags", u"8", u"DWORD");
        Line(progId.GetString(), u"EditFlags", u"65536", u"DWORD");
        // Subscribe and Mime pass nullptr and get no content type value.
        if (contentType != nullptr)
            Line(progId.GetString(), u"Content Type", contentType);
        Line((progId + u"\\shell\\open\\command").GetString(), u"Default", command);
        Line((progId + u"\\DefaultIcon").GetString(), u"Default", icon);
    }
    void Handler(const BXChar* name, const BXString& action, const BXChar* progIdName, const BXChar* progId,
                 const BXChar* verb)
    {
        // For example, name "BXRipCDOnArrival" gives the key
        // "[AUTOPLAYKEY]Handlers\BXRipCDOnArrival". progIdName is the value name that carries
        // progId, and the callers here pass "InvokeProgID". The handler's Provider value is
        // written by the caller afterwards.
        const BXString key = BXString(u"[AUTOPLAYKEY]Handlers\\") + name;
        Line(key.GetString(), u"Action", action);
        Line(key.GetString(), u"DefaultIcon", kIcon);
        Line(key.GetString(), progIdName, progId);
        Line(key.GetString(), u"InvokeVerb", verb);
    }
};

} // namespace

BXStringArray BuildBuiltInRegistryScript(bool hasLauncher, const std::function<BXString(const BXChar*)>& translateText)
{
    // A translation is placed into the line as it is: one holding "|" would
    // reshape the line, so the untranslated text stands in for it.
    const auto translate = [&](const BXChar* text) {
        // An empty translateText leaves every text untranslated.
        BXString translated = translateText ? translateText(text) : BXString(text);
        return translated.Find(u'|') >= 0 ? BXString(text) : translated;
    };
    BXStringArray lines;
    Writer w{lines};
    // The one command shared by plain files, playlists and the launcher. "%L" holds no "[", so
    // Parse copies it unchanged.
    const BXChar* play = u"\"[LAUNCHERPATH]\" /Play \"%L\"";

    w.Root(u"HKEY_CLASSES_ROOT");
    w.Line(u"[PRODUCTWITHVERSION].File", u"Default", u"[PRODUCTNAME] file");
    w.Line(u"[PRODUCTWITHVERSION].File\\shell", u"Default", u"Play");
    w.Line(u"[PRODUCTWITHVERSION].File\\shell\\open\\command", u"Default", play);
    w.Line(u"[PRODUCTWITHVERSION].File\\shell\\Play", u"Default", u"&Play in [PRODUCTNAME]");
    w.Line(u"[PRODUCTWITHVERSION].File\\shell\\Play\\command", u"Default", play);
    w.Line(u"[PRODUCTWITHVERSION].File\\DefaultIcon", u"Default", kIcon);
    // These lines are left out without a launcher. If they were written with an empty launcher
    // name, Parse would skip each one for an empty key component.
    if (hasLauncher) {
        w.Line(u"Applications\\[LAUNCHERNAME]", u"Default", u"[PRODUCTNAME] file");
        w.Line(u"Applications\\[LAUNCHERNAME]\\shell", u"Default", u"Play");
        w.Line(u"Applications\\[LAUNCHERNAME]\\shell\\open\\command", u"Default", play);
        w.Line(u"Applications\\[LAUNCHERNAME]\\shell\\Play", u"Default", u"&Play in [PRODUCTNAME]");
        w.Line(u"Applications\\[LAUNCHERNAME]\\shell\\Play\\command", u"Default", play);
    }
    // Packages open through the installer program and use its icon at index 1. The other document
    // types use the launcher and kIcon.
    w.DocumentType(u"[PRODUCTWITHVERSION].Pack", u"application/x-vantune-vtp",
                   u"\"[INSTALLDIR]PackageInstaller.exe\" /Install \"%L\"", u"\"[INSTALLDIR]PackageInstaller.exe\",1");
    w.DocumentType(u"[PRODUCTWITHVERSION].Playlist", u"application/x-vantune-mpl", play, kIcon);
    w.DocumentType(u"[PRODUCTWITHVERSION].Subscribe", nullptr, u"\"[LAUNCHERPATH]\" /Subscribe \"%L\"", kIcon);
    w.DocumentType(u"[PRODUCTWITHVERSION].Mime", nullptr, u"\"[LAUNCHERPATH]\" /Mime \"%L\"", kIcon);
    w.Line(u"MIME\\Database\\Content Type\\application/podcast+xml", u"Extension", u".podcast");
    w.Line(u"MIME\\Database\\Content Type\\application/rss+xml", u"Extension", u".rss");
    // Both ".vtp" and ".vts" point at the Pack ProgID.
    w.Line(u".vtp", u"Default", u"[PRODUCTWITHVERSION].Pack");
    w.Line(u".mpl", u"Default", u"[PRODUCTWITHVERSION].Playlist");
    w.Line(u".vts", u"Default", u"[PRODUCTWITHVERSION].Pack");
    w.Line(u"Mime\\Database\\Content Type\\application/x-vantune-vtp", u"Extension", u".vtp");
    w.Line(u"Mime\\Database\\Content Type\\application/x-vantune-mpl", u"Extension", u".mpl");
    w.Line(u"Mime\\Database\\Content Type\\application/x-vantune-vta", u"Extension", u".vta");

    w.Root(u"HKEY_CURRENT_USER");
    // The value name is the launcher path token, so with an empty launcher path Parse skips this
    // line for an empty value name.
    w.Line(u"Software\\Netscape\\Netscape Navigator\\User Trusted External Applications", u"[LAUNCHERPATH]", u"Yes");

    w.Root(u"HKEY_LOCAL_MACHINE");
    w.Line(u"[AUTOPLAYKEY]CancelAutoplay\\CLSID", u"21369263-6C67-4a4d-9202-B34D2A5CBC85", u"");
    w.Line(u"[AUTOPLAYKEY]EventHandlers\\MTPMediaPlayerArrival", u"BXMTPHandler", u"");
    {
        // Written by hand rather than through Handler: it stores a fixed ProgID under the value
        // name "ProgID", uses the verb "Start" and adds InitCmdLine.
        const BXChar* key = u"[AUTOPLAYKEY]Handlers\\BXMTPHandler";
        w.Line(key, u"Action", translate(u"Synchronize media files to this device"));
        w.Line(key, u"DefaultIcon", kIcon);
        w.Line(key, u"ProgID", u"Shell.HWEventHandlerShellExecute");
        w.Line(key, u"InvokeVerb", u"Start");
        w.Line(key, u"Provider", u"[PRODUCTNAME]");
        w.Line(key, u"InitCmdLine", u"\"[EXEPATH]\"");
    }
    // One row per disc handler. PlayCDAudioOnArrival appears twice so that this event lists two
    // handlers, one to play and one to rip.
    struct Disc {
        const BXChar* event;
        const BXChar* handler;
        const BXChar* action;
        const BXChar* progId;
        const BXChar* verb;
    } const discs[] = {
        {u"HandleCDBurningOnArrival", u"BXBurnCDOnArrival", u"Burn a CD or DVD", u"[PRODUCTWITHVERSION].BurnCD",
         u"Burn"},
        {u"PlayCDAudioOnArrival", u"BXCDAudioOnArrival", u"Play an audio CD", u"[PRODUCTWITHVERSION].PlayAudioCD",
         u"Play"},
        {u"PlayCDAudioOnArrival", u"BXRipCDOnArrival", u"Rip an audio CD", u"[PRODUCTWITHVERSION].Rip", u"Start"},
        {u"PlayDVDMovieOnArrival", u"BXPlayDVDOnArrival", u"Play DVD Video", u"[PRODUCTWITHVERSION].PlayDVDVideo",
         u"Play"},
        {u"PlayBluRayOnArrival", u"BXPlayBlurayOnArrival", u"Play Blu-ray", u"[PRODUCTWITHVERSION].PlayBluray",
         u"Play"},
    };
    // Each row writes three things in turn: the event's value naming the handler, the handler
    // block, and then the handler's Provider value.
    for (const Disc& disc : discs) {
        w.Line((BXString(u"[AUTOPLAYKEY]EventHandlers\\") + disc.event).GetString(), disc.handler, u"");
        w.Handler(disc.handler, translate(disc.action), u"InvokeProgID", disc.progId, disc.verb);
        w.Line((BXString(u"[AUTOPLAYKEY]Handlers\\") + disc.handler).GetString(), u"Provider", u"[PRODUCTNAME]");
    }
    // The three events share one handler, whose block is written once below rather than once per
    // event.
    for (const BXChar* event : {u"PlayMusicFilesOnArrival", u"ShowPicturesOnArrival", u"PlayVideoFilesOnArrival"})
        w.Line((BXString(u"[AUTOPLAYKEY]EventHandlers\\") + event).GetString(), u"BXPlayMediaOnArrival", u"");
    w.Handler(u"BXPlayMediaOnArrival", translate(u"Play Media"), u"InvokeProgID", u"[PRODUCTWITHVERSION].PlayMedia",
              u"Play");
    w.Line(u"[AUTOPLAYKEY]Handlers\\BXPlayMediaOnArrival", u"Provider", u"[PRODUCTNAME]");

    // Back in the classes root, each ProgID that the AutoPlay handlers above name, plus Start,
    // gets a DefaultIcon and one shell verb command.
    w.Root(u"HKEY_CLASSES_ROOT");
    struct Verb {
        const BXChar* progId;
        const BXChar* verb;
        const BXChar* command;
    } const verbs[] = {
        {u"BurnCD", u"Burn", u"\"[LAUNCHERPATH]\" /Burn \"%L\""},
        {u"Rip", u"Start", u"\"[LAUNCHERPATH]\" /Rip \"%L\""},
        {u"PlayAudioCD", u"Play", u"\"[LAUNCHERPATH]\" /AudioCD \"%L\""},
        {u"PlayDVDVideo", u"Play", u"\"[LAUNCHERPATH]\" /DVDVideo \"%L\""},
        {u"PlayBluray", u"Play", u"\"[LAUNCHERPATH]\" /Bluray \"%L\""},
        {u"Start", u"Start", u"\"[LAUNCHERPATH]\" /Start"},
        {u"PlayMedia", u"Start", u"\"[LAUNCHERPATH]\" /Play \"%L\""},
    };
    for (const Verb& verb : verbs) {
        // For example, the row {"Rip", "Start", ...} gives the key
        // "[PRODUCTWITHVERSION].Rip\shell\Start\command", whose unnamed value is the /Rip command.
        const BXString key = BXString(u"[PRODUCTWITHVERSION].") + verb.progId;
        // kExeIcon names icon index 1 of the main program.
        w.Line((key + u"\\DefaultIcon").GetString(), u"Default", kExeIcon);
        BXString command = key + u"\\shell\\";
        command.AppendMany(verb.verb, u"\\command");
        w.Line(command.GetString(), u"Default", verb.command);
    }

    w.Root(u"HKEY_CURRENT_USER");
    // The product name and the program path are written under a per-user key for keyboard media
    // players.
    const BXChar* keyboard = u"SOFTWARE\\Microsoft\\Keyboard\\Native Media Players\\[PRODUCTNAME]";
    w.Line(keyboard, u"AppName", u"[PRODUCTNAME]");
    w.Line(keyboard, u"ExePath", u"[EXEPATH]");
    // The lines come back in call order, and nothing is expanded or checked here.
    return lines;
}
