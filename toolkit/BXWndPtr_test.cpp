/*
 * Checks that weak window pointers and delete probes follow the life of the object they name.
 * Every copy of a BXWndPtr reads null once its object is deleted, already inside the derived
 * destructor, and a pointer that goes first leaves nothing behind in the object. A foreign system
 * window is held through a wrapper that the pointer creates and owns, so each copy holds a wrapper
 * of its own. The callback tests check that firing stops when a handler deletes the source, that
 * event number -1 reaches a handler for every event, and that Query answers only for a registered
 * number.
 */
#include "BXButton.h"
#include "BXForeignWnd.h"
#include "BXPopupWnd.h"
#include "BXStatic.h"
#include "BXWndDeleteProbe.h"
#include "BXWndPtr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BXWndPtr, ReadsNullForEveryCopyOnceTheControlIsDeleted)
{
    auto* control = new BXStatic(BXString(u"label"));
    BXTypedWndPtr<BXStatic> first(control);
    BXTypedWndPtr<BXStatic> second(first);
    BXWndPtr third;
    // Assigning a typed pointer to an untyped one still watches the same object; it does not own
    // it.
    third = second;
    EXPECT_EQ(first.Get(), control);
    EXPECT_EQ(second.Get(), control);
    EXPECT_EQ(third.GetMode(), BXWndPtr::kWatching);

    delete control;

    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(third.Get(), nullptr);
    // Deletion resets the mode to kEmpty as well, so the pointer reads null and also reports that
    // it names nothing.
    EXPECT_EQ(first.GetMode(), BXWndPtr::kEmpty);
}

TEST(BXWndPtr, PointerGoneBeforeTheControlLeavesNoProbeBehind)
{
    auto control = std::make_unique<BXStatic>();
    BXWndPtr survivor(control.get());
    {
        BXWndPtr shortLived(control.get());
        shortLived = control.get(); // same object again: no second registration
    }
    // Deleting notifies only live probes; the survivor is cleared.
    control.reset();
    EXPECT_EQ(survivor.Get(), nullptr);
}

TEST(BXWndPtr, MovingToAnotherControlStopsWatchingTheFirst)
{
    auto first = std::make_unique<BXStatic>();
    auto second = std::make_unique<BXStatic>();
    BXWndPtr pointer(first.get());
    // Reassigning must drop the watch on the first object; otherwise deleting first would clear a
    // pointer that now names second.
    pointer = second.get();
    first.reset();
    EXPECT_EQ(pointer.Get(), second.get());
    second.reset();
    EXPECT_EQ(pointer.Get(), nullptr);
}

TEST(BXWndPtr, ForeignWindowIsHeldThroughAnOwnedWrapper)
{
    HWND window = ::CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    {
        auto wrapper = std::make_unique<BXForeignWnd>(window);
        BXWndPtr pointer(wrapper.get());
        EXPECT_EQ(pointer.GetMode(), BXWndPtr::kOwning);
        ASSERT_NE(pointer.Get(), nullptr);
        // The pointer holds a wrapper of its own, not the caller's, which is why it still answers
        // after the reset below.
        EXPECT_NE(pointer.Get(), wrapper.get());
        EXPECT_EQ(pointer.Get()->GetSafeHwnd(), window);

        BXWndPtr copy(pointer);
        EXPECT_EQ(copy.GetMode(), BXWndPtr::kOwning);
        // Copying an owning pointer makes a further wrapper instead of sharing one.
        EXPECT_NE(copy.Get(), pointer.Get());
        EXPECT_EQ(copy.Get()->GetSafeHwnd(), window);

        // The caller's wrapper may go; the pointer keeps its own.
        wrapper.reset();
        EXPECT_EQ(pointer.Get()->GetSafeHwnd(), window);
        pointer.Clear();
        EXPECT_EQ(pointer.Get(), nullptr);
    }
    // Wrappers never destroy the window they wrap.
    EXPECT_TRUE(::IsWindow(window));
    ::DestroyWindow(window);
}

// Handlers are plain functions that receive the registered target and cast it back to the test
// type.
struct Deleter : BXWndEvents {
    BXWnd* victim = nullptr;
    int calls = 0;
    static void Delete(BXWndEvents* target)
    {
        auto* self = static_cast<Deleter*>(target);
        ++self->calls;
        // Deletes the button while its own Click is still firing.
        delete self->victim;
    }
    static void Count(BXWndEvents* target) { ++static_cast<Deleter*>(target)->calls; }
};

TEST(BXWndDeleteProbe, TellsWhetherTheWindowWasDeletedMeanwhile)
{
    auto* button = new BXButton(BXString(u"OK"));
    // kept stays registered across the delete, while probe is destroyed first and must leave
    // nothing behind in the button.
    BXWndDeleteProbe kept(*button);
    {
        BXWndDeleteProbe probe(*button);
        EXPECT_FALSE(probe.IsDeleted());
        EXPECT_EQ(probe.GetWindow(), button);
    }
    delete button;
    EXPECT_TRUE(kept.IsDeleted());
    EXPECT_EQ(kept.GetWindow(), nullptr);
}

TEST(BXCallbackWnd, HandlerThatDeletesTheSourceStopsTheFiring)
{
    auto* button = new BXButton(BXString(u"OK"));
    Deleter deleter;
    deleter.victim = button;
    Deleter counter;
    BXWndPtr watch(button);
    button->RegisterCallback(nullptr, &deleter, BXCallbackWnd::kClickEvent, &Deleter::Delete);
    button->RegisterCallback(nullptr, &counter, BXCallbackWnd::kClickEvent, &Deleter::Count);

    // Click reports false once its source was deleted during firing, and the second handler never
    // runs.
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(deleter.calls, 1);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(watch.Get(), nullptr);
}

struct Answers : BXWndEvents {
    int simple = 0;
    BXWndEvent last{};
    void OnSimple() { ++simple; }
    void OnEvent(const BXWndEvent& event) { last = event; }
    intptr_t OnQuery(intptr_t a, intptr_t b) { return a * 10 + b; }
};

TEST(BXCallbackWnd, FiresByEventNumberAndAnswersQueries)
{
    BXButton button(BXString(u"OK"));
    Answers answers;
    button.OnEvent<&Answers::OnSimple>(BXCallbackWnd::kClickEvent, &answers);
    button.OnEvent<&Answers::OnEvent>(-1, &answers); // every event of the button
    button.OnEvent<&Answers::OnQuery>(71, &answers);

    // Fire hands the event number, both arguments and the source over in a BXWndEvent, so both the
    // kClickEvent handler and the every-event handler run.
    EXPECT_TRUE(button.Fire(BXCallbackWnd::kClickEvent, 4, 5));
    EXPECT_EQ(answers.simple, 1);
    EXPECT_EQ(answers.last.m_event, BXCallbackWnd::kClickEvent);
    EXPECT_EQ(answers.last.m_arg1, 4);
    EXPECT_EQ(answers.last.m_source, &button);

    // Event 12 has no handler of its own, so only the every-event handler sees it.
    EXPECT_TRUE(button.Fire(12));
    EXPECT_EQ(answers.simple, 1);
    EXPECT_EQ(answers.last.m_event, 12);

    intptr_t result = 0;
    // Query returns the handler's value through result: 3 * 10 + 4 = 34.
    EXPECT_TRUE(button.Query(71, 3, 4, &result));
    EXPECT_EQ(result, 34);
    // No handler is registered for 72, so Query reports false and gives no answer.
    EXPECT_FALSE(button.Query(72, 3, 4, &result));

    button.Enable(false);
    // A disabled button does not click, so its handlers stay unrun.
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(answers.simple, 1);
}

} // namespace

namespace {

// Records what a weak pointer to itself reads while its own destructor runs.
template <class Base> class SelfWatcher : public Base {
public:
    BXWndPtr* watch = nullptr;
    BXWnd** report = nullptr;
    ~SelfWatcher() override
    {
        if (report != nullptr)
            *report = watch->Get();
    }
};

TEST(BXWndPtr, ReadsNullAlreadyInTheDestructorOfTheDerivedClass)
{
    // Starts as a non-null value that is never dereferenced, so the check shows that the
    // destructor really wrote null.
    BXWnd* seen = reinterpret_cast<BXWnd*>(1);
    {
        auto* control = new SelfWatcher<BXStatic>;
        BXWndPtr watch(control);
        control->watch = &watch;
        control->report = &seen;
        delete control;
        EXPECT_EQ(seen, nullptr);
    }
    seen = reinterpret_cast<BXWnd*>(1);
    {
        auto* popup = new SelfWatcher<BXPopupWnd>;
        // The popup is created before it is watched, so this case covers a created window as well
        // as a plain control.
        ASSERT_TRUE(popup->CreatePopup(nullptr));
        BXWndPtr watch(popup);
        popup->watch = &watch;
        popup->report = &seen;
        BXWnd* asBase = popup; // deleted through the root interface, as parents do
        delete asBase;
        EXPECT_EQ(seen, nullptr);
        EXPECT_EQ(watch.Get(), nullptr);
    }
}

} // namespace
