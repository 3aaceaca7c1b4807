// Construction, sharing, buffer access, comparison, append and edit of
// BXString. Search, trim and paths are in BXStringSearch.cpp, Format and the
// encodings in their own files.
#include "BXString.h"

#include "BXStringGlobals.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

// Larger requests are treated as a failed allocation before any size arithmetic can overflow.
constexpr int32_t kMaxLength = 0x3fffffe0;
constexpr int32_t kLinearGrowth = 0x100000;

BXStringGlobals& Globals()
{
    return BXStringGlobals::Get();
}

// Callers sum lengths in 64 bits and narrow them here, so an oversized sum throws std::bad_alloc
// instead of wrapping.
int32_t CheckedLength(int64_t length)
{
    if (length > kMaxLength) {
        throw std::bad_alloc();
    }
    return int32_t(length);
}

int32_t TextLength(const BXChar* text)
{
    return text != nullptr ? CheckedLength(int64_t(std::char_traits<BXChar>::length(text))) : 0;
}

// Room for appends: the next power of two above room, then steps of 1,048,576 units.
int32_t RoundRoom(int32_t room)
{
    // Doubles from 1 until strictly above room: room 5 gives 8, room 8 gives 16 and room 0 gives
    // 1.
    if (room <= kLinearGrowth) {
        int32_t rounded = 1;
        while (rounded <= room) {
            rounded <<= 1;
        }
        return rounded;
    }
    // Rounds up to the next multiple of kLinearGrowth: room 1,048,577 gives 2,097,152, as room
    // 1,048,576 does through doubling.
    const int64_t rounded = (int64_t(room) + kLinearGrowth - 1) / kLinearGrowth * kLinearGrowth;
    return CheckedLength(rounded);
}

// A writer may have changed the characters of an exclusive buffer: measure up to the first 0 unit.
int32_t MeasureExclusive(const BXStringHeader* header)
{
    const BXChar* chars = const_cast<BXStringHeader*>(header)->Chars();
    // Capacity counts the terminator slot: with capacity 16 and no 0 unit in all 16, the length is
    // taken as 15, and ReleaseBuffer then writes the terminator at index 15.
    const BXChar* end = std::char_traits<BXChar>::find(chars, size_t(header->m_capacity), BXChar(0));
    return end != nullptr ? int32_t(end - chars) : header->m_capacity - 1;
}

bool PointsInto(const BXChar* text, const BXChar* chars)
{
    const BXStringHeader* header = BXStringHeader::FromChars(chars);
    const auto address = reinterpret_cast<uintptr_t>(text);
    const auto begin = reinterpret_cast<uintptr_t>(chars);
    return address >= begin && address < begin + sizeof(BXChar) * size_t(header->m_capacity);
}

} // namespace

BXChar* BXString::EmptyChars()
{
    return Globals().GetEmpty();
}

void BXString::Release(BXChar* chars)
{
    BXStringHeader* header = BXStringHeader::FromChars(chars);
    std::atomic_ref<int32_t> count(header->m_refCount);
    const int32_t current = count.load(std::memory_order_acquire);
    // Static buffers are never counted or freed; a held buffer or a sole owner frees at once, and
    // a shared one is freed by whichever owner's decrement saw 1 or less.
    if (current == kStaticRefCount) {
        return;
    }
    // A sole owner (count 1) cannot race with a copy, since a copy needs a second owner.
    if (current == kExclusiveRefCount || current == 1 || count.fetch_sub(1, std::memory_order_acq_rel) <= 1) {
        // Freed through the allocator recorded in the header, which the copy constructor allows to
        // differ from the globals' own.
        header->m_allocator->Free(header);
    }
}

// --- Construction and assignment ---------------------------------------------

BXString::BXString() noexcept : m_chars(EmptyChars()) {}

BXString::BXString(const BXChar* text) : m_chars(Globals().FromWide(text, -1, -1, false, true, true)) {}

// A negative count is passed on as -1, the value the one-argument constructor uses for
// zero-terminated text.
BXString::BXString(const BXChar* text, int32_t count)
    : m_chars(Globals().FromWide(text, count < 0 ? -1 : count, -1, false, true, true))
{
}

BXString::BXString(BXChar c) : m_chars(Globals().FromWide(&c, 1, 1, false, true, true)) {}

// An empty source yields the empty buffer. A buffer held for writing or made by another allocator
// is copied, since a held one may still change under its writer. Any other buffer is shared by
// bumping its count, unless it is static.
BXString::BXString(const BXString& other)
{
    BXStringHeader* header = other.Header();
    if (header->m_length == 0) {
        m_chars = EmptyChars();
    } else if (header->m_refCount == kExclusiveRefCount || header->m_allocator != &Globals()) {
        m_chars = Globals().FromWide(other.m_chars, header->m_length, -1, false, true, true);
    } else {
        if (header->m_refCount != kStaticRefCount) {
            std::atomic_ref<int32_t>(header->m_refCount).fetch_add(1, std::memory_order_relaxed);
        }
        m_chars = other.m_chars;
    }
}

// The source keeps a valid empty buffer instead of null, so its methods and destructor still work.
BXString::BXString(BXString&& other) noexcept : m_chars(other.m_chars)
{
    other.m_chars = EmptyChars();
}

BXString::~BXString()
{
    Release(m_chars);
}

BXString& BXString::operator=(const BXString& other)
{
    // The same buffer needs nothing. An empty source goes through Empty, which keeps a sole or
    // held buffer and only clears it.
    if (m_chars == other.m_chars) {
        return *this;
    }
    if (other.IsEmpty()) {
        Empty();
        return *this;
    }
    const bool wasExclusive = Header()->m_refCount == kExclusiveRefCount;
    // Copy and swap: the old buffer is released when copy is destroyed, after other has been read.
    BXString copy(other);
    std::swap(m_chars, copy.m_chars);
    if (wasExclusive) {
        // A string held for writing stays held, and never shares while held.
        if (Header()->m_refCount != 1) {
            // A count other than 1 means the swapped-in buffer is shared with other, so a private
            // copy takes its place before it is marked held.
            SetPrivateCopy(other.m_chars, other.GetLength());
        }
        Header()->m_refCount = kExclusiveRefCount;
    }
    return *this;
}

BXString& BXString::operator=(BXString&& other) noexcept
{
    if (this != &other) {
        std::swap(m_chars, other.m_chars);
    }
    return *this;
}

BXString& BXString::operator=(const BXChar* text)
{
    Assign(text, -1);
    return *this;
}

void BXString::SetPrivateCopy(const BXChar* text, int32_t length)
{
    BXChar* fresh = Globals().FromWide(text, length, -1, false, true, true);
    Release(m_chars);
    m_chars = fresh;
}

void BXString::Assign(const BXChar* text, int32_t count)
{
    // A negative count measures text up to its terminator. A null text gives length 0 whatever the
    // count, and length 0 empties the string.
    const int32_t length = count < 0 ? TextLength(text) : (text != nullptr ? count : 0);
    if (length == 0) {
        Empty();
        return;
    }
    const bool wasExclusive = Header()->m_refCount == kExclusiveRefCount;
    // FromWide copies before the old buffer goes, so text may point into it.
    SetPrivateCopy(text, length);
    if (wasExclusive) {
        Header()->m_refCount = kExclusiveRefCount;
    }
}

// --- Buffer access -----------------------------------------------------------

BXChar* BXString::GetBuffer(int32_t room, bool exact, bool keepContents)
{
    BXStringHeader* header = Header();
    // Any negative room becomes -1, which asks for no growth: a shared buffer is copied at its
    // current length, and an unshared one is only marked held.
    if (room < -1) {
        room = -1;
    }
    const int32_t count = header->m_refCount;
    // Shared buffer: copy into a fresh one with the asked room, or the current length. Nothing is
    // copied when keepContents is false. The copy is marked held, and this string's reference to
    // the old one is dropped.
    if (count >= 2) {
        const int32_t length = header->m_length;
        const int32_t wanted = room < 0 ? length : CheckedLength(room);
        BXChar* fresh = Globals().FromWide(m_chars, keepContents ? length : 0, wanted, true, true, true);
        BXStringHeader::FromChars(fresh)->m_refCount = kExclusiveRefCount;
        Release(m_chars);
        m_chars = fresh;
    } else if (room < 0 || room < header->m_capacity) {
        header->m_refCount = kExclusiveRefCount;
    } else {
        // Growing: exact asks for room itself, else RoundRoom, so length 5, capacity 8 and
        // GetBuffer(20, false, true) ask for 32. A held buffer's length is measured, since its
        // writer may have moved the terminator. The old buffer, whose count is below 2, is freed
        // directly.
        const int32_t newRoom = exact ? CheckedLength(room) : RoundRoom(CheckedLength(room));
        const int32_t length = count == kExclusiveRefCount ? MeasureExclusive(header) : header->m_length;
        BXChar* fresh = Globals().FromWide(m_chars, keepContents ? length : 0, newRoom, true, true, true);
        BXStringHeader::FromChars(fresh)->m_refCount = kExclusiveRefCount;
        header->m_allocator->Free(header);
        m_chars = fresh;
    }
    return m_chars;
}

void BXString::ReleaseBuffer(int32_t length)
{
    BXStringHeader* header = Header();
    // A shared buffer may only be shortened, which first takes a private copy through GetBuffer;
    // -1 or a length not below the current one leaves it untouched.
    if (header->m_refCount != kExclusiveRefCount && header->m_refCount != 1) {
        // Not held: never write into a buffer that others share.
        if (length < 0 || length >= header->m_length) {
            return;
        }
        header = BXStringHeader::FromChars(GetBuffer());
    }
    // A held buffer of capacity 16 whose writer left "abc" then a 0 unit gets length 3 for -1; a
    // length of 20 is cut to 15.
    if (length < 0) {
        length = MeasureExclusive(header);
    } else if (length > header->m_capacity - 1) {
        length = header->m_capacity - 1;
    }
    m_chars[length] = 0;
    header->m_length = length;
    // Count 1 ends the held state, so copies may share the buffer again.
    header->m_refCount = 1;
}

void BXString::Empty()
{
    BXStringHeader* header = Header();
    if (header->m_length == 0) {
        return;
    }
    // A sole or held buffer keeps its capacity and held mark; a shared one is swapped for the
    // empty buffer.
    if (header->m_refCount == 1 || header->m_refCount == kExclusiveRefCount) {
        header->m_length = 0;
        m_chars[0] = 0;
        return;
    }
    Release(m_chars);
    m_chars = EmptyChars();
}

// --- Comparison --------------------------------------------------------------

int BXString::Compare(const BXChar* text) const
{
    // A null text compares as empty. Both sides stop at their first 0 unit, so a string holding a
    // 0 unit compares as its part before it. "ab" against "ac" gives 'b' - 'c', that is -1.
    static const BXChar kNothing[1] = {0};
    const BXChar* a = m_chars;
    const BXChar* b = text != nullptr ? text : kNothing;
    for (;; ++a, ++b) {
        if (*a != *b) {
            return int(*a) - int(*b);
        }
        if (*a == 0) {
            return 0;
        }
    }
}

int BXString::Compare(const BXString& other) const
{
    const int32_t length = GetLength();
    const int32_t otherLength = other.GetLength();
    const int32_t common = length < otherLength ? length : otherLength;
    for (int32_t i = 0; i < common; ++i) {
        if (m_chars[i] != other.m_chars[i]) {
            return int(m_chars[i]) - int(other.m_chars[i]);
        }
    }
    // When one is a prefix of the other, the longer one's next unit gives the sign: "ab" against
    // "abc" gives -'c'.
    return length == otherLength ? 0 : (length < otherLength ? -int(other.m_chars[common]) : int(m_chars[common]));
}

int BXString::CompareNoCase(const BXChar* text) const
{
    return Globals().CompareNoCase(m_chars, text);
}

bool BXString::operator==(const BXString& other) const
{
    // Same buffer means equal without reading; otherwise the lengths and every unit, 0 units
    // included, must match.
    if (m_chars == other.m_chars) {
        return true;
    }
    const int32_t length = GetLength();
    return length == other.GetLength() && std::memcmp(m_chars, other.m_chars, sizeof(BXChar) * size_t(length)) == 0;
}

bool BXString::operator==(const BXChar* text) const
{
    const int32_t length = GetLength();
    if (text == nullptr) {
        return length == 0;
    }
    // The text's end is checked first: a string holding a zero unit must not
    // read the text past its terminator.
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] == 0 || text[i] != m_chars[i]) {
            return false;
        }
    }
    return text[length] == 0;
}

// --- Append and edit ---------------------------------------------------------

void BXString::Append(const BXChar* text, int32_t count)
{
    if (text == nullptr) {
        return;
    }
    if (count < 0) {
        count = TextLength(text);
    }
    if (count == 0) {
        return;
    }
    if (PointsInto(text, m_chars)) {
        // The piece lives in this buffer, which growth may free.
        const BXString piece(text, count);
        Append(piece.m_chars, count);
        return;
    }
    BXStringHeader* header = Header();
    const int32_t length = header->m_length;
    // Fast path for a sole, unheld owner when text and terminator fit: length 5 and capacity 8
    // take 2 more units in place (7 < 8), while 3 more go through GetBuffer.
    if (header->m_refCount == 1 && int64_t(length) + count < header->m_capacity) {
        std::memcpy(m_chars + length, text, sizeof(BXChar) * size_t(count));
        m_chars[length + count] = 0;
        header->m_length = length + count;
        return;
    }
    // Summed in 64 bits so CheckedLength throws rather than wraps; ReleaseBuffer then sets the
    // length and ends any held state.
    const int32_t newLength = CheckedLength(int64_t(length) + count);
    BXChar* buffer = GetBuffer(newLength);
    std::memcpy(buffer + length, text, sizeof(BXChar) * size_t(count));
    ReleaseBuffer(newLength);
}

void BXString::Append(const BXString& text)
{
    // An empty, unheld string takes text's buffer by assignment, which may share it; a held one
    // must keep its own buffer.
    if (IsEmpty() && Header()->m_refCount != kExclusiveRefCount) {
        *this = text;
        return;
    }
    if (&text == this || text.m_chars == m_chars) {
        // The copy holds a reference, so the shared units stay alive while GetBuffer replaces this
        // string's buffer.
        const BXString copy(text);
        AppendPieces(&copy.m_chars, &copy.Header()->m_length, 1);
        return;
    }
    Append(text.m_chars, text.GetLength());
}

void BXString::Append(BXChar c)
{
    Append(&c, 1);
}

void BXString::AppendMany(const BXString& a, const BXString& b, const BXString& c, const BXString& d)
{
    // Copies keep the pieces alive even when one of them is this string.
    const BXString pieces[4] = {a, b, c, d};
    const BXChar* chars[4];
    int32_t lengths[4];
    for (int i = 0; i < 4; ++i) {
        chars[i] = pieces[i].m_chars;
        lengths[i] = pieces[i].GetLength();
    }
    AppendPieces(chars, lengths, 4);
}

void BXString::AppendPieces(const BXChar* const* pieces, const int32_t* lengths, int32_t count)
{
    // One GetBuffer makes room for all pieces. The pieces must not point into this buffer, which
    // may be freed before they are copied.
    int64_t total = GetLength();
    for (int32_t i = 0; i < count; ++i) {
        total += lengths[i];
    }
    const int32_t length = GetLength();
    BXChar* buffer = GetBuffer(CheckedLength(total));
    int32_t at = length;
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(buffer + at, pieces[i], sizeof(BXChar) * size_t(lengths[i]));
        at += lengths[i];
    }
    ReleaseBuffer(at);
}

void BXString::Insert(int32_t index, BXChar c)
{
    Insert(index, &c, 1);
}

void BXString::Insert(int32_t index, const BXChar* text, int32_t count)
{
    const int32_t length = GetLength();
    // An index equal to the length appends. An index outside 0 to length, or a null text, changes
    // nothing.
    if (index < 0 || index > length || text == nullptr) {
        return;
    }
    if (count < 0) {
        count = TextLength(text);
    }
    if (count == 0) {
        return;
    }
    const BXString piece(text, count); // text may point into this buffer
    const int32_t newLength = CheckedLength(int64_t(length) + count);
    BXChar* buffer = GetBuffer(newLength);
    // Shifts the tail up before copying: "abc" with Insert(1, "XY") moves "bc" to index 3 and
    // gives "aXYbc".
    std::memmove(buffer + index + count, buffer + index, sizeof(BXChar) * size_t(length - index));
    std::memcpy(buffer + index, piece.m_chars, sizeof(BXChar) * size_t(count));
    ReleaseBuffer(newLength);
}

void BXString::Delete(int32_t index, int32_t count)
{
    const int32_t length = GetLength();
    if (count <= 0 || index >= length) {
        return;
    }
    // A negative index shortens the count by the part before 0: Delete(-2, 5) on "abcdef" removes
    // 3 units and leaves "def".
    if (index < 0) {
        count += index;
        index = 0;
        if (count <= 0) {
            return;
        }
    }
    if (count > length - index) {
        count = length - index;
    }
    // Removing everything goes through Empty, which keeps a sole buffer instead of taking a copy.
    if (count == length) {
        Empty();
        return;
    }
    BXChar* buffer = GetBuffer();
    std::memmove(buffer + index, buffer + index + count, sizeof(BXChar) * size_t(length - index - count));
    ReleaseBuffer(length - count);
}

void BXString::DeleteLeft(int32_t count)
{
    Delete(0, count);
}

void BXString::DeleteRight(int32_t count)
{
    if (count > 0) {
        const int32_t length = GetLength();
        Delete(count >= length ? 0 : length - count, count);
    }
}

void BXString::DeleteLeftRight(int32_t left, int32_t right)
{
    DeleteRight(right);
    DeleteLeft(left);
}

void BXString::DeleteUpTo(int32_t index)
{
    if (index >= 0) {
        // Deletes through index inclusive, so DeleteUpTo(2) on "abcdef" leaves "def". The guard
        // keeps index + 1 from overflowing.
        Delete(0, index >= INT32_MAX - 1 ? INT32_MAX : index + 1);
    }
}

void BXString::SetAt(int32_t index, BXChar c)
{
    const int32_t length = GetLength();
    if (index < 0 || index >= length) {
        return;
    }
    BXChar* buffer = GetBuffer();
    buffer[index] = c;
    // Storing a 0 unit cuts the text there: "abc" with SetAt(1, 0) becomes "a".
    ReleaseBuffer(c == 0 ? index : length);
}

int32_t BXString::Remove(BXChar c)
{
    const int32_t length = GetLength();
    if (length == 0) {
        return 0;
    }
    // Compacts in place, keeping order: "banana" without 'a' keeps "bnn" and returns 3.
    BXChar* buffer = GetBuffer();
    int32_t kept = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (buffer[i] != c) {
            buffer[kept++] = buffer[i];
        }
    }
    ReleaseBuffer(kept);
    return length - kept;
}

int32_t BXString::ReplaceChar(BXChar from, BXChar to)
{
    const int32_t length = GetLength();
    int32_t first = -1;
    // The first scan runs without GetBuffer, so a shared buffer is not copied when nothing
    // matches.
    for (int32_t i = 0; i < length; ++i) {
        if (m_chars[i] == from) {
            first = i;
            break;
        }
    }
    if (first < 0) {
        return 0;
    }
    BXChar* buffer = GetBuffer();
    int32_t replaced = 0;
    int32_t newLength = length;
    for (int32_t i = first; i < length; ++i) {
        if (buffer[i] == from) {
            buffer[i] = to;
            ++replaced;
        }
    }
    if (to == 0) {
        newLength = first; // a 0 unit ends the text, as SetAt does
    }
    ReleaseBuffer(newLength);
    return replaced;
}

// --- Extraction --------------------------------------------------------------

BXString BXString::Mid(int32_t start) const
{
    return Mid(start, INT32_MAX);
}

BXString BXString::Mid(int32_t start, int32_t count) const
{
    const int32_t length = GetLength();
    if (start < 0) {
        start = 0;
    }
    // A negative start counts from 0, and count is cut at the end: Mid(2, 10) on "abcde" gives
    // "cde". Asking for all of it returns a copy of this string.
    if (start >= length || count <= 0) {
        return BXString();
    }
    if (count > length - start) {
        count = length - start;
    }
    if (start == 0 && count == length) {
        return *this;
    }
    return BXString(m_chars + start, count);
}

BXString BXString::Left(int32_t count) const
{
    return Mid(0, count);
}

BXString BXString::Right(int32_t count) const
{
    const int32_t length = GetLength();
    // A count at or above the length returns the whole string; a count at or below 0 returns an
    // empty one.
    if (count >= length) {
        return *this;
    }
    return count <= 0 ? BXString() : Mid(length - count, count);
}

BXString BXString::LeftOfFirst(const BXChar* set) const
{
    const int32_t index = FindOneOf(set, 0);
    // Without any unit of set, the whole string comes back: "a.b.c" with "." gives "a", and
    // RightOfLast gives "c".
    return index < 0 ? *this : Left(index);
}

BXString BXString::RightOfLast(const BXChar* set) const
{
    const int32_t index = ReverseFindOneOf(-1, set);
    return index < 0 ? *this : Mid(index + 1);
}

BXString operator+(const BXString& a, const BXString& b)
{
    // An empty a ends up sharing b's buffer through Append's assignment.
    BXString result(a);
    result.Append(b);
    return result;
}

BXString operator+(const BXString& a, const BXChar* b)
{
    BXString result(a);
    result.Append(b);
    return result;
}

BXString operator+(const BXChar* a, const BXString& b)
{
    BXString result(a);
    result.Append(b);
    return result;
}

#if defined(_WIN32)
BXString::BXString(const wchar_t* text) : BXString(BXFromWide(text)) {}
#endif
