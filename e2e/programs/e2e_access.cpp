// Drives a window of another process through its accessibility interface
// alone, as a screen reader would: finds a top-level window by class and/or
// title, gets its IAccessible with AccessibleObjectFromWindow and runs the
// commands in order, each against a fresh reading of the items.
//   e2e_access [--class NAME] [--title TEXT] [--timeout MS] command...
//   list              print the window, then one line per item:
//                     id TAB role TAB name TAB value TAB states (comma-separated);
//                     an item with an object of its own (an outline) is followed
//                     by its children, numbered id.child
//   invoke NAME       run the default action of the first item named NAME that has one
//   focus NAME        give the first focusable item named NAME the keyboard focus
//   set NAME VALUE    set the value of the first editable text named NAME
//   wait NAME         wait until an item named NAME is there
//   gone              wait until the window has gone
// Every wait (the window, an item) ends after the time limit (default 10 s).
// Exit code: 0 done, 1 a command failed or timed out (the window included), 2 usage.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Item {
    long id = 0;
    long childId = 0; // within the object of item id; 0 for the window's own items
    long role = 0;
    std::wstring name;
    std::wstring value;
    long states = 0;
    bool hasAction = false;
};

struct Options {
    std::wstring className;
    std::wstring title;
    ULONGLONG timeoutMs = 10000;
};

std::string Utf8(const std::wstring& text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

// One field per column: tabs and line breaks are written as escapes.
std::wstring Field(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\t')
            out += L"\\t";
        else if (c == L'\n')
            out += L"\\n";
        else if (c == L'\r')
            out += L"\\r";
        else if (c == L'\\')
            out += L"\\\\";
        else
            out += c;
    }
    return out;
}

void Print(const std::wstring& line)
{
    const std::string text = Utf8(line + L"\n");
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

const wchar_t* RoleName(long role)
{
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
        return L"push button";
    case ROLE_SYSTEM_CHECKBUTTON:
        return L"check box";
    case ROLE_SYSTEM_RADIOBUTTON:
        return L"radio button";
    case ROLE_SYSTEM_TEXT:
        return L"editable text";
    case ROLE_SYSTEM_STATICTEXT:
        return L"text";
    case ROLE_SYSTEM_LINK:
        return L"link";
    case ROLE_SYSTEM_PROGRESSBAR:
        return L"progress bar";
    case ROLE_SYSTEM_LIST:
        return L"list";
    case ROLE_SYSTEM_LISTITEM:
        return L"list item";
    case ROLE_SYSTEM_OUTLINE:
        return L"outline";
    case ROLE_SYSTEM_OUTLINEITEM:
        return L"outline item";
    case ROLE_SYSTEM_GRAPHIC:
        return L"graphic";
    case ROLE_SYSTEM_CLIENT:
        return L"client";
    case ROLE_SYSTEM_WINDOW:
        return L"window";
    case ROLE_SYSTEM_DIALOG:
        return L"dialog";
    default:
        return nullptr;
    }
}

std::wstring StateNames(long states)
{
    static const struct {
        long bit;
        const wchar_t* name;
    } kNames[] = {
        {STATE_SYSTEM_CHECKED, L"checked"},     {STATE_SYSTEM_UNAVAILABLE, L"unavailable"},
        {STATE_SYSTEM_FOCUSED, L"focused"},     {STATE_SYSTEM_FOCUSABLE, L"focusable"},
        {STATE_SYSTEM_READONLY, L"readonly"},   {STATE_SYSTEM_INVISIBLE, L"invisible"},
        {STATE_SYSTEM_SELECTED, L"selected"},   {STATE_SYSTEM_PRESSED, L"pressed"},
        {STATE_SYSTEM_PROTECTED, L"protected"}, {STATE_SYSTEM_DEFAULT, L"default"},
        {STATE_SYSTEM_MIXED, L"mixed"},         {STATE_SYSTEM_EXPANDED, L"expanded"},
        {STATE_SYSTEM_COLLAPSED, L"collapsed"}, {STATE_SYSTEM_SELECTABLE, L"selectable"},
    };
    std::wstring out;
    long rest = states;
    for (const auto& entry : kNames) {
        if ((states & entry.bit) == 0)
            continue;
        rest &= ~entry.bit;
        out += (out.empty() ? L"" : L",") + std::wstring(entry.name);
    }
    if (rest != 0) {
        wchar_t hex[16];
        std::swprintf(hex, 16, L"0x%lx", static_cast<unsigned long>(rest));
        out += (out.empty() ? L"" : L",") + std::wstring(hex);
    }
    return out;
}

class AccessiblePtr {
public:
    AccessiblePtr() = default;
    AccessiblePtr(const AccessiblePtr&) = delete;
    AccessiblePtr& operator=(const AccessiblePtr&) = delete;
    ~AccessiblePtr() { Reset(); }
    IAccessible* Get() const { return m_ptr; }
    void** Put()
    {
        Reset();
        return reinterpret_cast<void**>(&m_ptr);
    }
    void Reset()
    {
        if (m_ptr != nullptr)
            m_ptr->Release();
        m_ptr = nullptr;
    }

private:
    IAccessible* m_ptr = nullptr;
};

std::wstring TakeText(BSTR text)
{
    std::wstring out = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

VARIANT ChildId(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

struct FindContext {
    const Options* options;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    auto* context = reinterpret_cast<FindContext*>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    if (!context->options->className.empty()) {
        wchar_t name[256] = {};
        GetClassNameW(window, name, 256);
        if (context->options->className != name)
            return TRUE;
    }
    if (!context->options->title.empty()) {
        const int length = GetWindowTextLengthW(window);
        std::wstring title(size_t(length) + 1, L'\0');
        GetWindowTextW(window, title.data(), length + 1);
        title.resize(size_t(length));
        if (context->options->title != title)
            return TRUE;
    }
    context->found = window;
    return FALSE;
}

HWND FindTarget(const Options& options)
{
    FindContext context{&options, nullptr};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&context));
    return context.found;
}

// Waits for something with the time limit, pumping messages meanwhile (cross-process calls of this STA need it).
template <class Test> bool WaitFor(const Options& options, Test test)
{
    const ULONGLONG deadline = GetTickCount64() + options.timeoutMs;
    for (;;) {
        if (test())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// One item of object (child id, or CHILDID_SELF) as the window's item id, child childId.
Item ReadItem(IAccessible* object, long child, long id, long childId)
{
    Item item;
    item.id = id;
    item.childId = childId;
    VARIANT v;
    VariantInit(&v);
    if (object->get_accRole(ChildId(child), &v) == S_OK && v.vt == VT_I4)
        item.role = v.lVal;
    VariantClear(&v);
    if (object->get_accState(ChildId(child), &v) == S_OK && v.vt == VT_I4)
        item.states = v.lVal;
    VariantClear(&v);
    BSTR text = nullptr;
    if (object->get_accName(ChildId(child), &text) == S_OK)
        item.name = TakeText(text);
    text = nullptr;
    if (object->get_accValue(ChildId(child), &text) == S_OK)
        item.value = TakeText(text);
    text = nullptr;
    if (object->get_accDefaultAction(ChildId(child), &text) == S_OK)
        item.hasAction = !TakeText(text).empty();
    return item;
}

// The object of its own that the window's item id has, or false.
bool ChildObject(IAccessible* window, long id, AccessiblePtr& child)
{
    IDispatch* dispatch = nullptr;
    if (window->get_accChild(ChildId(id), &dispatch) != S_OK || dispatch == nullptr)
        return false;
    const HRESULT hr = dispatch->QueryInterface(__uuidof(IAccessible), child.Put());
    dispatch->Release();
    return SUCCEEDED(hr) && child.Get() != nullptr;
}

// The items of the window now; false when the window or its object is not there.
bool ReadItems(HWND window, std::vector<Item>& items, std::wstring* windowName = nullptr)
{
    items.clear();
    AccessiblePtr object;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), object.Put())) ||
        object.Get() == nullptr)
        return false;
    long count = 0;
    if (FAILED(object.Get()->get_accChildCount(&count)))
        return false;
    if (windowName != nullptr) {
        BSTR name = nullptr;
        *windowName = object.Get()->get_accName(ChildId(CHILDID_SELF), &name) == S_OK ? TakeText(name) : L"";
    }
    for (long id = 1; id <= count; ++id) {
        items.push_back(ReadItem(object.Get(), id, id, 0));
        AccessiblePtr own;
        long parts = 0;
        if (!ChildObject(object.Get(), id, own) || FAILED(own.Get()->get_accChildCount(&parts)))
            continue;
        for (long part = 1; part <= parts; ++part)
            items.push_back(ReadItem(own.Get(), part, id, part));
    }
    return true;
}

// What a command can act on: a field's label has the field's name too, and is passed over.
enum class Fit { Any, Action, Focusable, Editable };

bool Fits(const Item& item, Fit fit)
{
    switch (fit) {
    case Fit::Action:
        return item.hasAction;
    case Fit::Focusable:
        return (item.states & STATE_SYSTEM_FOCUSABLE) != 0;
    case Fit::Editable:
        return item.role == ROLE_SYSTEM_TEXT;
    default:
        return true;
    }
}

const Item* FindItem(const std::vector<Item>& items, const std::wstring& name, Fit fit)
{
    for (const Item& item : items) {
        if (item.name == name && Fits(item, fit))
            return &item;
    }
    return nullptr;
}

// Runs action on the item named name, waiting for the window and the item first.
template <class Action>
bool WithItem(const Options& options, const std::wstring& name, Fit fit, const wchar_t* what, Action action)
{
    HWND window = nullptr;
    long id = 0;
    long childId = 0;
    const bool found = WaitFor(options, [&] {
        window = FindTarget(options);
        std::vector<Item> items;
        if (window == nullptr || !ReadItems(window, items))
            return false;
        const Item* item = FindItem(items, name, fit);
        id = item != nullptr ? item->id : 0;
        childId = item != nullptr ? item->childId : 0;
        return id != 0;
    });
    if (!found) {
        Print(L"error\t" + std::wstring(what) + L": no item named \"" + name + L"\"");
        return false;
    }
    AccessiblePtr object;
    HRESULT hr = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), object.Put());
    if (SUCCEEDED(hr) && childId != 0) {
        AccessiblePtr own;
        hr = ChildObject(object.Get(), id, own) ? action(own.Get(), ChildId(childId)) : E_FAIL;
    } else if (SUCCEEDED(hr)) {
        hr = action(object.Get(), ChildId(id));
    }
    if (FAILED(hr)) {
        wchar_t code[16];
        std::swprintf(code, 16, L"0x%08lx", static_cast<unsigned long>(hr));
        Print(L"error\t" + std::wstring(what) + L" \"" + name + L"\": " + code);
        return false;
    }
    Print(std::wstring(what) + L"\t" + Field(name));
    return true;
}

bool List(const Options& options)
{
    HWND window = nullptr;
    std::vector<Item> items;
    std::wstring windowName;
    if (!WaitFor(options,
                 [&] { return (window = FindTarget(options)) != nullptr && ReadItems(window, items, &windowName); })) {
        Print(L"error\tlist: no window");
        return false;
    }
    Print(L"window\t" + Field(windowName));
    for (const Item& item : items) {
        const wchar_t* role = RoleName(item.role);
        wchar_t number[32];
        if (item.childId != 0)
            std::swprintf(number, 32, L"%ld.%ld", item.id, item.childId);
        else
            std::swprintf(number, 32, L"%ld", item.id);
        std::wstring roleText = role != nullptr ? role : L"";
        if (role == nullptr) {
            wchar_t code[16];
            std::swprintf(code, 16, L"role %ld", item.role);
            roleText = code;
        }
        Print(std::wstring(number) + L"\t" + roleText + L"\t" + Field(item.name) + L"\t" + Field(item.value) + L"\t" +
              StateNames(item.states));
    }
    return true;
}

int Usage()
{
    std::fputs("usage: e2e_access [--class NAME] [--title TEXT] [--timeout MS] "
               "(list | invoke NAME | focus NAME | set NAME VALUE | wait NAME | gone)...\n",
               stderr);
    return 2;
}

int Run(int argc, wchar_t** argv)
{
    Options options;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == L'-' && argv[i][1] == L'-'; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--class")
            options.className = argv[i + 1];
        else if (option == L"--title")
            options.title = argv[i + 1];
        else if (option == L"--timeout")
            options.timeoutMs = std::wcstoull(argv[i + 1], nullptr, 10);
        else
            return Usage();
    }
    if (i >= argc || (options.className.empty() && options.title.empty()))
        return Usage();
    while (i < argc) {
        const std::wstring command = argv[i++];
        bool ok = false;
        if (command == L"list") {
            ok = List(options);
        } else if (command == L"invoke" && i < argc) {
            ok = WithItem(options, argv[i++], Fit::Action, L"invoke",
                          [](IAccessible* object, VARIANT child) { return object->accDoDefaultAction(child); });
        } else if (command == L"focus" && i < argc) {
            ok = WithItem(options, argv[i++], Fit::Focusable, L"focus", [](IAccessible* object, VARIANT child) {
                return object->accSelect(SELFLAG_TAKEFOCUS, child);
            });
        } else if (command == L"set" && i + 1 < argc) {
            const std::wstring name = argv[i++];
            const std::wstring value = argv[i++];
            ok = WithItem(options, name, Fit::Editable, L"set", [&value](IAccessible* object, VARIANT child) {
                BSTR text = SysAllocString(value.c_str());
                const HRESULT hr = object->put_accValue(child, text);
                SysFreeString(text);
                return hr;
            });
        } else if (command == L"wait" && i < argc) {
            ok = WithItem(options, argv[i++], Fit::Any, L"wait", [](IAccessible*, VARIANT) { return S_OK; });
        } else if (command == L"gone") {
            ok = WaitFor(options, [&] { return FindTarget(options) == nullptr; });
            Print(ok ? L"gone" : L"error\tgone: the window is still there");
        } else {
            return Usage();
        }
        if (!ok)
            return 1;
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int result = Run(argc, argv);
    CoUninitialize();
    return result;
}
