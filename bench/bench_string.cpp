// BXString against std::u16string (and plain standard-library loops) in the same run: sharing copies
// (64 characters for context, 64 KB with a target), many short appends, substring search, case-insensitive comparison
// and lower-casing of 1 KB texts. After the runs it prints each ratio next to its target.
#include "BXString.h"
#include "BXStringGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace {

// Cycles the six words starting at index seed, then cuts to exactly length, so different seeds
// give different texts of the same size. Seed 1 starts with "Wizard copies ".
std::u16string MakeText(size_t length, char16_t seed)
{
    std::u16string text;
    const char16_t* words[] = {u"Install ", u"Wizard ", u"copies ", u"Program Files ", u"and ", u"Registry "};
    for (size_t i = 0; text.size() < length; ++i) {
        text += words[(i + seed) % 6];
    }
    text.resize(length);
    return text;
}

const std::u16string kText64 = MakeText(64, 1);
const std::u16string kText64K = MakeText(65536, 3);
// This is 1030 characters: 1024 of word text, which never contains "needle", then "needle". The
// only match is at offset 1024, so a search scans the whole text.
const std::u16string kText1K = MakeText(1024, 2) + u"needle";
const std::u16string kNeedle = u"needle";

// --- Copy a 64-character string -------------------------------------------------
// Context only: a sharing copy costs an interlocked increment and decrement, which on
// some processors costs more than a small allocation, so this ratio measures the CPU.

void Copy64_BXString(benchmark::State& state)
{
    // The source is built once outside the timed loop, so each iteration measures only one copy
    // construction and its destruction.
    const BXString source(kText64.data(), int32_t(kText64.size()));
    for (auto _ : state) {
        BXString copy(source);
        // Passing the copy's data pointer to DoNotOptimize keeps the unused copy from being
        // optimised away.
        benchmark::DoNotOptimize(copy.GetString());
    }
}
BENCHMARK(Copy64_BXString);

void Copy64_u16string(benchmark::State& state)
{
    const std::u16string source = kText64;
    for (auto _ : state) {
        std::u16string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(Copy64_u16string);

// --- Copy a 64 KB string: sharing costs the same for any length, a character copy grows with it ---

void Copy64K_BXString(benchmark::State& state)
{
    // Same loop as the 64-character case. Only this size carries a target (a speed-up of 20) in
    // main.
    const BXString source(kText64K.data(), int32_t(kText64K.size()));
    for (auto _ : state) {
        BXString copy(source);
        benchmark::DoNotOptimize(copy.GetString());
    }
}
BENCHMARK(Copy64K_BXString);

void Copy64K_u16string(benchmark::State& state)
{
    const std::u16string source = kText64K;
    for (auto _ : state) {
        std::u16string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(Copy64K_u16string);

// The 1 KB copies are printed only as context; main gives them no target.
void Copy1K_BXString(benchmark::State& state)
{
    const BXString source(kText1K.data(), int32_t(kText1K.size()));
    for (auto _ : state) {
        BXString copy(source);
        benchmark::DoNotOptimize(copy.GetString());
    }
}
BENCHMARK(Copy1K_BXString);

void Copy1K_u16string(benchmark::State& state)
{
    const std::u16string source = kText1K;
    for (auto _ : state) {
        std::u16string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(Copy1K_u16string);

// The floor under any thread-safe sharing copy: one interlocked increment and one decrement.
void InterlockedPair(benchmark::State& state)
{
    // alignas(64) gives the counter more than the alignment std::atomic_ref requires of the object
    // it refers to.
    alignas(64) int32_t count = 1;
    for (auto _ : state) {
        // A relaxed increment and an acquire-release decrement. Handing the decrement's result to
        // DoNotOptimize keeps the pair from being folded into nothing.
        std::atomic_ref<int32_t>(count).fetch_add(1, std::memory_order_relaxed);
        benchmark::DoNotOptimize(std::atomic_ref<int32_t>(count).fetch_sub(1, std::memory_order_acq_rel));
    }
}
BENCHMARK(InterlockedPair);

// --- Append 1,000,000 short pieces ------------------------------------------------

constexpr int kPieces = 1000000;
// Indexed by i & 7, so the million appends cycle through these eight pieces 125,000 times. Their
// lengths are 1+2+3+4+4+6+7+4 = 31 (the escaped backslash is one character), so each run builds
// 3,875,000 characters.
const char16_t* const kPieceTexts[] = {u"a", u"bc", u"def", u"ghij", u"k\\lm", u"nopqrs", u"tuvwxyz", u"0123"};

void Append1M_BXString(benchmark::State& state)
{
    // Each iteration starts from an empty string, so all growth from zero is part of the measured
    // time.
    for (auto _ : state) {
        BXString text;
        for (int i = 0; i < kPieces; ++i) {
            text.Append(kPieceTexts[i & 7]);
        }
        benchmark::DoNotOptimize(text.GetString());
    }
}
// Reported in milliseconds because a single iteration makes a million appends.
BENCHMARK(Append1M_BXString)->Unit(benchmark::kMillisecond);

void Append1M_u16string(benchmark::State& state)
{
    for (auto _ : state) {
        std::u16string text;
        for (int i = 0; i < kPieces; ++i) {
            text.append(kPieceTexts[i & 7]);
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(Append1M_u16string)->Unit(benchmark::kMillisecond);

// --- Find in 1 KB ------------------------------------------------------------------

void Find1K_BXString(benchmark::State& state)
{
    const BXString text(kText1K.data(), int32_t(kText1K.size()));
    const BXString needle(kNeedle.data(), int32_t(kNeedle.size()));
    for (auto _ : state) {
        // Both sides search the same 1030-character text for the same six characters.
        benchmark::DoNotOptimize(text.Find(needle.GetString()));
    }
}
BENCHMARK(Find1K_BXString);

void Find1K_u16string(benchmark::State& state)
{
    const std::u16string text = kText1K;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.find(kNeedle));
    }
}
BENCHMARK(Find1K_u16string);

// --- Case-insensitive comparison of 1 KB texts that differ only in case -------------

int StdCompareNoCase(const std::u16string& a, const std::u16string& b)
{
    // Compares the common prefix with towlower, then orders by length: "ab" against "AB" gives 0,
    // and "ab" against "abc" gives -1.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const wint_t ca = std::towlower(wint_t(a[i]));
        const wint_t cb = std::towlower(wint_t(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Takes the text by value and upper-cases that copy in place before returning it.
std::u16string Upper(std::u16string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) { return char16_t(std::towupper(c)); });
    return text;
}

void CompareNoCase1K_BXString(benchmark::State& state)
{
    const BXString a(kText1K.data(), int32_t(kText1K.size()));
    // b is the upper-case form of the same ASCII text, so a case-insensitive comparison finds no
    // difference before the end of the text.
    const std::u16string upper = Upper(kText1K);
    const BXString b(upper.data(), int32_t(upper.size()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.CompareNoCase(b.GetString()));
    }
}
BENCHMARK(CompareNoCase1K_BXString);

void CompareNoCase1K_std(benchmark::State& state)
{
    const std::u16string a = kText1K;
    const std::u16string b = Upper(kText1K);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StdCompareNoCase(a, b));
    }
}
BENCHMARK(CompareNoCase1K_std);

// --- Lower-case a copy of a 1 KB text ---------------------------------------------------

void MakeLower1K_BXString(benchmark::State& state)
{
    const BXString source(kText1K.data(), int32_t(kText1K.size()));
    for (auto _ : state) {
        // The copy is made inside the loop so each iteration lower-cases text that has not been
        // lowered yet. The copy's cost is therefore part of both measurements.
        BXString text(source);
        text.MakeLower();
        benchmark::DoNotOptimize(text.GetString());
    }
}
BENCHMARK(MakeLower1K_BXString);

void MakeLower1K_std(benchmark::State& state)
{
    const std::u16string source = kText1K;
    for (auto _ : state) {
        std::u16string text(source);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char16_t c) { return char16_t(std::towlower(wint_t(c))); });
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(MakeLower1K_std);

// Keeps each benchmark's time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Lets the console print first, then records nanoseconds per iteration for each iteration run
    // under its benchmark name. Aggregate rows such as means over repetitions are skipped, and
    // with repetitions the last run recorded for a name wins.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // CPU time: the build machines are shared, and waiting for a core is not the code's cost.
                m_nsPerIteration[run.benchmark_name()] = run.cpu_accumulated_time * 1e9 / double(run.iterations);
            }
        }
    }

    // Returns 0 for a name with no recorded run, for example one excluded by a filter; main prints
    // such rows as "not run".
    double Get(const std::string& name) const
    {
        const auto found = m_nsPerIteration.find(name);
        return found != m_nsPerIteration.end() ? found->second : 0.0;
    }

private:
    std::map<std::string, double> m_nsPerIteration;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Exits with 1 before any benchmark runs if an argument is left that the library did not
    // recognise.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    // Runs the benchmarks selected by the command line through the reporter, which collects the
    // times the table below reads.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Ratio {
        const char* what;
        const char* ours;
        const char* peer;
        bool speedUp; // true: peer / ours must reach the target; false: ours / peer must stay below it
        double target;
    };
    // A target of 0 marks a context row printed without a verdict. The InterlockedPair row lists
    // the pair as "ours", so its value is the u16string copy time divided by the pair's time.
    const Ratio ratios[] = {
        {"copy 64 KB (sharing), speed-up", "Copy64K_BXString", "Copy64K_u16string", true, 20.0},
        {"copy 64 chars (sharing), speed-up", "Copy64_BXString", "Copy64_u16string", true, 0.0},
        {"copy 1 KB (sharing), speed-up", "Copy1K_BXString", "Copy1K_u16string", true, 0.0},
        {"u16string copy / interlocked pair", "InterlockedPair", "Copy64_u16string", true, 0.0},
        {"append 1M short pieces, time ratio", "Append1M_BXString", "Append1M_u16string", false, 1.3},
        {"Find in 1 KB, time ratio", "Find1K_BXString", "Find1K_u16string", false, 1.5},
        {"CompareNoCase 1 KB, time ratio", "CompareNoCase1K_BXString", "CompareNoCase1K_std", false, 1.5},
        {"MakeLower 1 KB, time ratio", "MakeLower1K_BXString", "MakeLower1K_std", false, 1.5},
    };
    std::printf("\nBXString against the standard library (same run):\n");
    for (const Ratio& r : ratios) {
        const double ours = reporter.Get(r.ours);
        const double peer = reporter.Get(r.peer);
        if (ours <= 0 || peer <= 0) {
            std::printf("  %-38s not run\n", r.what);
            continue;
        }
        // With peer 5000 ns and ours 200 ns, the speed-up is 25, which meets a target of 20. With
        // ours 130 ns and peer 100 ns, the time ratio is 1.30, which still meets a target of 1.3.
        const double value = r.speedUp ? peer / ours : ours / peer;
        if (r.target <= 0) {
            std::printf("  %-38s %6.2f  (context, no target)\n", r.what, value);
            continue;
        }
        const bool met = r.speedUp ? value >= r.target : value <= r.target;
        std::printf("  %-38s %6.2f  (target %s %.1f)  %s\n", r.what, value, r.speedUp ? ">=" : "<=", r.target,
                    met ? "met" : "MISSED");
    }
    // Returns 0 even when targets are missed; a miss shows only as "MISSED" in the printed table.
    return 0;
}
