// The engine's whole-picture routines give the same bytes at any thread count, report
// progress from the calling thread only, and still fail cleanly when a worker fails.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <stdexcept>
#include <string>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "EngineImgService02.h"
#include "Recorders.h"
#include "TestThreads.h"
#include "Threads.h"

using namespace lumivex;
using lumivex::test::kThreadCounts;
using lumivex::test::RandomTable;
using lumivex::test::TRecordingReporter;
using lumivex::test::TThreadCheckingProgress;
using lumivex::test::TSize;
using lumivex::test::TThreadCountScope;

namespace {

// ---------------------------------------------------------------------------------
// The thread setting and the loop itself.

TEST(ThreadCount, ParsesWholeNumbersWithinTheLimit) {
    // Expected 0 stands for a refused text. Refused texts include signs, hex, fractions, trailing
    // letters, blanks and values past 256.
    const struct {
        const char* Text;
        int Expected;  // 0: refused
    } cases[] = {
        {"1", 1}, {"8", 8}, {" 3 ", 3}, {"256", 256}, {"0", 0}, {"-2", 0}, {"257", 0},
        {"99999999999", 0}, {"", 0}, {"  ", 0}, {"4x", 0}, {"2.5", 0}, {"+4", 0}, {"0x10", 0},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseThreadCount(c.Text);
        // value_or(0) lets a refused parse compare equal to the table's 0.
        EXPECT_EQ(parsed.value_or(0), c.Expected) << '"' << c.Text << '"';
    }
}

TEST(ThreadCount, SettingIsClampedAndBelowOneMeansEveryProcessor) {
    TThreadCountScope keep(1);
    // Setting 0 means "every processor", and setting 100000 is clamped to kMaxThreadCount.
    SetThreadCount(5);
    EXPECT_EQ(ThreadCount(), 5);
    SetThreadCount(0);
    EXPECT_EQ(ThreadCount(), ProcessorCount());
    SetThreadCount(100000);
    EXPECT_EQ(ThreadCount(), kMaxThreadCount);
    EXPECT_GE(ProcessorCount(), 1);
}

namespace {

// Spinning children: other programs keeping every processor busy.
struct TSpinningProcesses {
    // Holds only successful forks. A failed fork returns -1 and is not recorded, which the ASSERT
    // on the count below would catch.
    std::vector<pid_t> Children;
    explicit TSpinningProcesses(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            // The child never leaves this loop, so it never runs the rest of the test. The
            // volatile counter keeps the loop from being optimised away.
            if (pid == 0)
                for (volatile unsigned long n = 0;; n = n + 1) {
                }
            if (pid > 0) Children.push_back(pid);
        }
    }
    // Kills every child first, then reaps each one, so no zombie processes stay behind after the
    // test.
    ~TSpinningProcesses() {
        for (pid_t pid : Children) kill(pid, SIGKILL);
        for (pid_t pid : Children) waitpid(pid, nullptr, 0);
    }
};

// Counts the distinct worker indices a 1000-item loop uses with one item per slice. The vector has
// kMaxThreadCount atomics because workers write at once and every index must fall below that
// limit.
int WorkersUsed() {
    std::vector<std::atomic<int>> used(kMaxThreadCount);
    ParallelFor(1000, 1, [&](size_t, size_t, int worker) { used[size_t(worker)] = 1; });
    return int(std::count_if(used.begin(), used.end(), [](const auto& u) { return u.load() != 0; }));
}

}  // namespace

TEST(ThreadCount, TheDefaultGivesWayWhenEveryProcessorIsTakenAChosenCountDoesNot) {
    TThreadCountScope keep(1);
    SetSliceBytes(1);
    {
        // One spinning child per processor leaves no processor free for this process.
        TSpinningProcesses others(ProcessorCount());
        ASSERT_EQ(int(others.Children.size()), ProcessorCount());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // past the last look
        // With the default setting the loop yields to the busy machine: one free processor, one
        // loop thread and one worker actually used.
        SetThreadCount(0);
        EXPECT_EQ(FreeProcessors(), 1);
        EXPECT_EQ(LoopThreads(), 1);
        EXPECT_EQ(WorkersUsed(), 1);
        // An explicit count ignores the load and keeps all three threads.
        SetThreadCount(3);
        EXPECT_EQ(LoopThreads(), 3);
        EXPECT_EQ(LoopWorkers(1000, 1), 3);
    }
}

TEST(ThreadCount, OurOwnBusyThreadsDoNotCountAgainstUs) {
    // Workers still spinning after the last loop are this process's own: counting them
    // as other programs would put the next loop on one thread on an idle machine.
    TThreadCountScope keep(1);
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
    // One busy thread per processor. Together with the calling thread this gives at least
    // ProcessorCount() + 1 ready threads for OwnRunningThreads to see.
    for (int i = 0; i < ProcessorCount(); ++i)
        spinners.emplace_back([&] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A spinning thread is always ready to run; so is the caller.
    const int own = OwnRunningThreads();
    // Stops and joins before checking. A std::thread still joinable when destroyed would end the
    // whole test program.
    stop = true;
    for (auto& t : spinners) t.join();
    EXPECT_GE(own, ProcessorCount() + 1);
}

TEST(ThreadCount, EnvironmentVariableIsReadAndBadValuesAreExplained) {
    const char* saved = std::getenv(kThreadsVariable);
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string keep = saved ? saved : "";
    setenv(kThreadsVariable, "3", 1);
    EXPECT_EQ(ReadThreadsVariable().Count.value_or(0), 3);
    EXPECT_TRUE(ReadThreadsVariable().Problem.empty());
    setenv(kThreadsVariable, "many", 1);
    const auto bad = ReadThreadsVariable();
    EXPECT_FALSE(bad.Count.has_value());
    // The problem text must quote the variable and its bad value.
    EXPECT_NE(bad.Problem.find("LUMIVEX_THREADS=\"many\""), std::string::npos) << bad.Problem;
    unsetenv(kThreadsVariable);
    EXPECT_FALSE(ReadThreadsVariable().Count.has_value());
    EXPECT_TRUE(ReadThreadsVariable().Problem.empty());
    if (saved) setenv(kThreadsVariable, keep.c_str(), 1);
}

TEST(ParallelFor, CoversEveryItemOnceWithWorkersInRangeAndProgressOnTheCallingThread) {
    // Covers an empty loop, a single item, counts not divisible by the grain, and a grain larger
    // than the count.
    for (int threads : kThreadCounts)
        for (size_t n : {size_t(0), size_t(1), size_t(7), size_t(100), size_t(4001)})
            for (size_t grain : {size_t(1), size_t(3), size_t(64)}) {
                TThreadCountScope scope(threads);
                // Number of worker indices the loop will hand out. Every index passed to the body
                // must lie in [0, workers).
                const int workers = LoopWorkers(n, grain);
                // One atomic counter per item; every item must end at exactly 1, which shows
                // slices neither overlap nor leave gaps.
                std::vector<std::atomic<int>> hits(n);
                std::atomic<int> badWorker{0};
                std::vector<size_t> reports;
                const auto caller = std::this_thread::get_id();
                // A plain int is enough here, because progress is expected only on the calling
                // thread.
                int foreign = 0;
                ParallelFor(
                    n, grain,
                    [&](size_t begin, size_t end, int worker) {
                        if (worker < 0 || worker >= workers) ++badWorker;
                        for (size_t i = begin; i < end; ++i) ++hits[i];
                    },
                    [&](size_t done) {
                        foreign += std::this_thread::get_id() != caller;
                        reports.push_back(done);
                    });
                const std::string where =
                    "threads " + std::to_string(threads) + " n " + std::to_string(n) + " grain " + std::to_string(grain);
                EXPECT_LE(workers, threads) << where;
                EXPECT_EQ(badWorker.load(), 0) << where;
                EXPECT_TRUE(std::all_of(hits.begin(), hits.end(), [](auto& h) { return h.load() == 1; })) << where;
                EXPECT_EQ(foreign, 0) << where;
                // Progress counts never go back. For a non-empty loop the last report equals n.
                EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end())) << where;
                if (n > 0) {
                    ASSERT_FALSE(reports.empty()) << where;
                    EXPECT_EQ(reports.back(), n) << where;
                }
            }
}

// Ten items with grain 4 give slices [0,4), [4,8) and [8,10), the last one short. With one thread
// they run in that order on the caller.
TEST(ParallelFor, OneThreadRunsSlicesInOrderOnTheCallingThread) {
    TThreadCountScope scope(1);
    std::vector<std::pair<size_t, size_t>> slices;
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    ParallelFor(10, 4, [&](size_t b, size_t e, int) {
        elsewhere |= std::this_thread::get_id() != caller;
        slices.emplace_back(b, e);
    });
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(slices, (std::vector<std::pair<size_t, size_t>>{{0, 4}, {4, 8}, {8, 10}}));
}

TEST(ParallelFor, AFailureInAnySliceIsRethrownOnTheCallingThread) {
    for (int threads : kThreadCounts)
        for (size_t failing : {size_t(0), size_t(57), size_t(99)}) {
            TThreadCountScope scope(threads);
            std::atomic<int> ran{0};
            try {
                ParallelFor(100, 1, [&](size_t b, size_t e, int) {
                    for (size_t i = b; i < e; ++i) {
                        if (i == failing) throw std::runtime_error("row " + std::to_string(i));
                        ++ran;
                    }
                });
                ADD_FAILURE() << "nothing thrown, threads " << threads;
            } catch (const std::runtime_error& e) {
                // The caller must get the thrown exception itself, with its message, not some
                // replacement.
                EXPECT_EQ(std::string(e.what()), "row " + std::to_string(failing));
            }
            // The failing item never increments ran. So the count stays under 100 even if every
            // other slice finishes.
            EXPECT_LT(ran.load(), 100);
        }
}

// ---------------------------------------------------------------------------------
// Every routine, on odd sizes and random content, at 1, 2, 3 and 8 threads.


// A routine from a source table to the bytes it produced (a table, or a bitmap's).
using TOp = std::function<TImgTabBGR(const TImgTabBGR& src, IProgress* bar, IReporter* rep)>;

// A routine with the label shown in failure messages.
struct TNamedOp {
    std::string Name;
    TOp Run;
};

// Copies each scan line whole, including the padding past the last pixel. A routine that leaves
// padding bytes differing between runs then fails the comparison.
TImgTabBGR BitmapRows(const QImage& image) {
    TImgTabBGR rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        // The whole scan line, padding included: its bytes must not depend on the run.
        const uint8_t* line = image.constScanLine(y);
        rows[size_t(y)].assign(line, line + image.bytesPerLine());
    }
    return rows;
}

// The seed decides only the four random turns appended after the fixed list.
std::vector<TNamedOp> Operations(uint32_t seed) {
    std::vector<TNamedOp> ops = {
        {"mirror H", [](const TImgTabBGR& s, IProgress* b, IReporter* r) { TImgTabBGR d; MirrorToTrgArr(s, 'H', d, b, r); return d; }},
        {"mirror V", [](const TImgTabBGR& s, IProgress* b, IReporter* r) { TImgTabBGR d; MirrorToTrgArr(s, 'V', d, b, r); return d; }},
        {"turn +", [](const TImgTabBGR& s, IProgress* b, IReporter* r) { TImgTabBGR d; Rotate90PlusMinus(s, '+', d, b, r); return d; }},
        {"turn -", [](const TImgTabBGR& s, IProgress* b, IReporter* r) { TImgTabBGR d; Rotate90PlusMinus(s, '-', d, b, r); return d; }},
        {"fill", [](const TImgTabBGR& s, IProgress* b, IReporter* r) { TImgTabBGR d; SetAndCrearTabBGR(s, 0x123456, d, b, r); return d; }},
        {"copy", [](const TImgTabBGR& s, IProgress*, IReporter* r) { TImgTabBGR d; TabBRGtoTabBGR(s, d, r); return d; }},
        {"colour table and back",
         [](const TImgTabBGR& s, IProgress*, IReporter* r) {
             TImgTabColor c;
             TabBRGtoTabColor(s, c, r);
             TImgTabBGR d;
             TabColorToTabBRG(c, d, r);
             return d;
         }},
        {"bitmap and back",
         [](const TImgTabBGR& s, IProgress* b, IReporter* r) {
             QImage bitmap;
             ImgTabToBitMap(bitmap, s, b, r);
             TImgTabBGR d;
             BitMapToImgTab(bitmap, d, b, r);
             // The round trip must restore the table exactly. What gets compared across thread
             // counts is the bitmap's own bytes.
             EXPECT_EQ(d, s);
             return BitmapRows(bitmap);
         }},
        {"crop", [](const TImgTabBGR& s, IProgress*, IReporter* r) {
             TImgTabBGR d;
             // Insets the crop by one pixel on every side.
             SelectedToImgTab(s, TRect{1, 1, TableWidth(s) - 2, TableHeight(s) - 2}, d, r);
             return d;
         }},
    };
    // Turns by random angles about random pixels, inside and outside the picture, and
    // two the affine path cannot take (a huge angle, a far centre).
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> angle(-400, 400);
    std::uniform_int_distribution<int> centre(-20, 600);
    struct TTurn {
        long double Angle;
        int Row, Col;
    };
    // The last two are a huge angle and a centre far outside the picture.
    std::vector<TTurn> turns = {{30, 3, 3}, {-90, 0, 0}, {45, 1, 2}, {12000, 2, 5}, {33, 300000, -5}};
    // Angles fall in [-400, 400] and are rounded to an eighth of a degree: for example, 12.34
    // becomes 98.72 after multiplying by 8, rounds to 99, and gives 12.375. Centres range from -20
    // to 600, so some lie outside small pictures.
    for (int k = 0; k < 4; ++k) turns.push_back({std::nearbyint(angle(rng) * 8) / 8, centre(rng), centre(rng)});
    for (const TTurn& t : turns)
        ops.push_back({"turn " + std::to_string(double(t.Angle)) + " about " + std::to_string(t.Row) + "," +
                           std::to_string(t.Col),
                       [t](const TImgTabBGR& s, IProgress* b, IReporter* r) {
                           TImgTabBGR d;
                           RotateForTabBGR(s, t.Row, t.Col, t.Angle, 0x00FF8040, d, b, r);
                           return d;
                       }});
    return ops;
}

class EngineThreads : public ::testing::TestWithParam<TSize> {};

TEST_P(EngineThreads, EveryRoutineGivesTheSameBytesAtAnyThreadCount) {
    const TSize size = GetParam();
    // The seed comes from the size, so each size gets its own content, the same on every run.
    const TImgTabBGR src = RandomTable(size.W, size.H, uint32_t(size.W * 7919 + size.H));
    for (const TNamedOp& op : Operations(uint32_t(size.W + size.H))) {
        TImgTabBGR expected;
        {
            // The reference result comes from one thread with no progress bar. It must report
            // nothing.
            TThreadCountScope one(1);
            TRecordingReporter rep;
            expected = op.Run(src, nullptr, &rep);
            EXPECT_TRUE(rep.Entries.empty()) << op.Name << ": " << rep.Last().toStdString();
        }
        for (int threads : kThreadCounts) {
            TThreadCountScope scope(threads);
            TRecordingReporter rep;
            TThreadCheckingProgress bar;
            const TImgTabBGR got = op.Run(src, &bar, &rep);
            EXPECT_TRUE(got == expected) << op.Name << " at " << threads << " threads, " << size.W << "x" << size.H;
            EXPECT_TRUE(rep.Entries.empty()) << op.Name << ": " << rep.Last().toStdString();
            // A progress call from any thread other than the caller counts as foreign.
            EXPECT_EQ(bar.ForeignCalls, 0) << op.Name << " at " << threads << " threads";
            // Where a routine moves the bar, it still reaches its maximum.
            if (!bar.Positions.empty() && bar.Max > 0)
                EXPECT_EQ(*std::max_element(bar.Positions.begin(), bar.Positions.end()), bar.Max)
                    << op.Name << " at " << threads << " threads";
        }
    }
}

// Each instance is named after its picture size.
INSTANTIATE_TEST_SUITE_P(OddSizes, EngineThreads, ::testing::ValuesIn(lumivex::test::kOddSizes),
                         [](const auto& info) { return lumivex::test::SizeName(info.param); });

// A broken row far from the start lies in another worker's slice: the routine still
// fails as a whole, empties its target and says so once.
TEST(EngineThreadsFailure, ABrokenRowInAnotherWorkersSliceFailsTheWholeRoutine) {
    // Row 290 of 300 is emptied. Being near the end, it falls outside the first slice whenever
    // more than one thread runs.
    TImgTabBGR broken = RandomTable(9, 300, 5);
    broken[290].clear();
    for (int threads : kThreadCounts) {
        TThreadCountScope scope(threads);
        TRecordingReporter rep;
        // The targets start non-empty, so the test can see them emptied on failure.
        TImgTabColor colour{{TPixelBGR{1, 2, 3}}};
        TabBRGtoTabColor(broken, colour, &rep);
        EXPECT_TRUE(colour.empty()) << threads;
        // Exactly one message, however many workers met the broken row.
        EXPECT_EQ(rep.Texts(), QStringList{QString::fromUtf8(kMsgTabBRGtoTabColor)}) << threads;

        TRecordingReporter mirrorRep;
        TImgTabBGR mirrored{{1, 2, 3}};
        MirrorToTrgArr(broken, 'H', mirrored, nullptr, &mirrorRep);
        EXPECT_TRUE(mirrored.empty()) << threads;
        EXPECT_EQ(mirrorRep.Texts(), QStringList{QString::fromUtf8(kMsgMirrorToTrgArr)}) << threads;
    }
}

}  // namespace
