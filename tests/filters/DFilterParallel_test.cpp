// The filter gives the same bytes at any thread count, on odd sizes, random kernels
// and scales, and moves the progress only from the calling thread, to its end.
#include <gtest/gtest.h>

#include <string>

#include "DFilterPopular.h"
#include "DFilterService01.h"
#include "EngineImgService01.h"
#include "FilterFixtures.h"
#include "KernelMatrix.h"
#include "Recorders.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using test::kThreadCounts;
using test::TThreadCheckingProgress;
using test::TSize;
using test::TThreadCountScope;

// The filter also meets tables that are too short for it.
std::vector<TSize> FilterSizes() {
    std::vector<TSize> sizes = test::kOddSizes;
    sizes.push_back({4001, 5});
    return sizes;
}

class FilterThreads : public ::testing::TestWithParam<TSize> {};

TEST_P(FilterThreads, RandomKernelsAndScalesGiveTheSameBytesAtAnyThreadCount) {
    const TSize size = GetParam();
    std::mt19937 rng(uint32_t(size.W * 31 + size.H));
    struct TCase {
        TKernelMatrix Kernel;
        int32_t Scale;
        std::string Name;
    };
    std::vector<TCase> cases;
    // The sharpening presets at scale 1 push nearly every pixel of noise out of range.
    for (const char* name : {"H1", "H3", "L1"}) {
        const TKernelMatrix* k = PopFilterByName(name);
        ASSERT_NE(k, nullptr) << name;
        cases.push_back({*k, 1, std::string(name) + " scale 1"});
        cases.push_back({*k, int32_t(WideKernelSum(*k)), std::string(name)});
    }
    std::uniform_int_distribution<int32_t> scales(1, 5000);
    for (int kind = 0; kind < 3; ++kind)
        for (int k = 0; k < 3; ++k)
            cases.push_back({test::RandomKernel(rng, kind), k == 0 ? 1 : scales(rng),
                             "random kind " + std::to_string(kind) + " #" + std::to_string(k)});
    for (int style = 0; style < 2; ++style) {
        const TImgTabColor src = test::RandomTable(rng, size.H, size.W, style);
        for (const TCase& c : cases) {
            TImgTabColor expected;
            {
                TThreadCountScope one(1);
                FilterForTabColor(c.Kernel, c.Scale, src, expected, nullptr);
            }
            for (int threads : kThreadCounts) {
                TThreadCountScope scope(threads);
                // A reused target of another shape, as the filter window hands in.
                TImgTabColor dst(3, std::vector<TPixelBGR>(9, TPixelBGR{9, 9, 9}));
                TThreadCheckingProgress bar;
                FilterForTabColor(c.Kernel, c.Scale, src, dst, &bar);
                EXPECT_TRUE(dst == expected) << c.Name << ", style " << style << ", " << threads << " threads";
                EXPECT_EQ(bar.ForeignCalls, 0) << c.Name;
                if (!bar.Positions.empty())
                    EXPECT_EQ(bar.Positions.back(), std::max(size.H - 6, 0)) << c.Name << ", " << threads << " threads";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OddSizes, FilterThreads, ::testing::ValuesIn(FilterSizes()),
                         [](const auto& info) { return test::SizeName(info.param); });

// A pixel table is filtered as its bytes, without the record tables: the result is
// what the record form gives, at any thread count, and the record tables end empty.
TEST(FilterTabBGR, BytesGiveWhatTheRecordFormGives) {
    std::mt19937 rng(99);
    for (const TSize size : {TSize{4, 4}, TSize{7, 7}, TSize{13, 530}, TSize{301, 40}})
        for (int kind = 0; kind < 3; ++kind) {
            const TImgTabBGR src = test::RandomTable(size.W, size.H, rng());
            const TKernelMatrix kernel = test::RandomKernel(rng, kind);
            const int32_t scale = kind == 0 ? 1 : int32_t(rng() % 3000) + 1;
            TImgTabColor colour, filtered;
            TabBRGtoTabColor(src, colour, nullptr);
            FilterForTabColor(kernel, scale, colour, filtered, nullptr);
            TImgTabBGR expected;
            TabColorToTabBRG(filtered, expected, nullptr);
            for (int threads : {1, 3}) {
                TThreadCountScope scope(threads);
                TImgTabBGR dst{{1, 2, 3}};
                TImgTabColor srcColor{{TPixelBGR{}}}, dstColor{{TPixelBGR{}}};
                test::TRecordingReporter rep;
                ASSERT_TRUE(FilterTabBGR(kernel, scale, src, dst, srcColor, dstColor, nullptr, &rep));
                EXPECT_TRUE(dst == expected) << size.W << "x" << size.H << " kind " << kind << ", " << threads;
                EXPECT_TRUE(srcColor.empty() && dstColor.empty());
                EXPECT_TRUE(rep.Entries.empty());
            }
        }
    // Rows that are not whole pixels lose their odd bytes in the record form: such a
    // table still goes that way.
    TImgTabBGR ragged = test::RandomTable(9, 9, 3);
    for (auto& row : ragged) row.push_back(77);
    TImgTabBGR dst;
    TImgTabColor a, b;
    ASSERT_TRUE(FilterTabBGR(*PopFilterByName("H3"), 1, ragged, dst, a, b, nullptr, nullptr));
    ASSERT_EQ(dst.size(), 9u);
    EXPECT_EQ(dst[4].size(), 27u);
}

}  // namespace
}  // namespace lumivex
