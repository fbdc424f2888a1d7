// Erosion, dilation and the operations made of them against a plain transcription of
// their definitions: tiny pictures, elements larger than the picture, elements that
// are not symmetric about their origin, both ways of building row minima, and every
// thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "Morphology.h"
#include "TestThreads.h"

namespace lumivex {
namespace {

using test::kThreadCounts;
using test::RandomTable;
using test::TThreadCountScope;

// in(x, y) of channel C, or Outside beyond the picture.
int Value(const TImgTabBGR& t, int x, int y, int c, int outside) {
    // Any read past the picture yields the caller's value: 255 for erosion and 0 for dilation, so
    // the border never decides the result. In the pixel test, -1 marks a cell that points outside.
    if (y < 0 || y >= int(t.size()) || x < 0 || x >= int(t[0].size() / 3)) return outside;
    return t[size_t(y)][size_t(3 * x + c)];
}

// The definitions, cell by cell of the grid.
TImgTabBGR NaiveErode(const TImgTabBGR& in, const TStructElement& se) {
    // The input is copied only to get the shape; every byte is then written.
    TImgTabBGR out = in;
    for (int y = 0; y < int(in.size()); ++y)
        for (int x = 0; x < int(in[0].size() / 3); ++x)
            for (int c = 0; c < 3; ++c) {
                int m = 255;
                // Offsets run from -H/2 to H/2 and from -W/2 to W/2, centring the element on the
                // pixel. This needs the odd sizes that valid elements have.
                for (int dy = -se.H / 2; dy <= se.H / 2; ++dy)
                    for (int dx = -se.W / 2; dx <= se.W / 2; ++dx)
                        if (se.At(dx, dy)) m = std::min(m, Value(in, x + dx, y + dy, c, 255));
                out[size_t(y)][size_t(3 * x + c)] = uint8_t(m);
            }
    return out;
}

TImgTabBGR NaiveDilate(const TImgTabBGR& in, const TStructElement& se) {
    TImgTabBGR out = in;
    for (int y = 0; y < int(in.size()); ++y)
        for (int x = 0; x < int(in[0].size() / 3); ++x)
            for (int c = 0; c < 3; ++c) {
                int m = 0;
                for (int dy = -se.H / 2; dy <= se.H / 2; ++dy)
                    for (int dx = -se.W / 2; dx <= se.W / 2; ++dx)
                        if (se.At(dx, dy)) m = std::max(m, Value(in, x - dx, y - dy, c, 0));
                out[size_t(y)][size_t(3 * x + c)] = uint8_t(m);
            }
    return out;
}

TImgTabBGR NaiveMinus(const TImgTabBGR& a, const TImgTabBGR& b) {
    TImgTabBGR out = a;
    for (size_t r = 0; r < a.size(); ++r)
        for (size_t i = 0; i < a[r].size(); ++i) out[r][i] = uint8_t(std::max(0, int(a[r][i]) - int(b[r][i])));
    return out;
}

TImgTabBGR Naive(TMorphOp op, const TImgTabBGR& in, const TStructElement& se) {
    switch (op) {
    case TMorphOp::Erode: return NaiveErode(in, se);
    case TMorphOp::Dilate: return NaiveDilate(in, se);
    // Opening is erosion then dilation, and closing is the reverse. The gradient, the two hats and
    // the boundary are differences of these results with each other or with the input.
    case TMorphOp::Open: return NaiveDilate(NaiveErode(in, se), se);
    case TMorphOp::Close: return NaiveErode(NaiveDilate(in, se), se);
    case TMorphOp::Gradient: return NaiveMinus(NaiveDilate(in, se), NaiveErode(in, se));
    case TMorphOp::TopHat: return NaiveMinus(in, NaiveDilate(NaiveErode(in, se), se));
    case TMorphOp::BlackHat: return NaiveMinus(NaiveErode(NaiveDilate(in, se), se), in);
    case TMorphOp::Boundary: return NaiveMinus(in, NaiveErode(in, se));
    }
    return {};
}

TStructElement Grid(const char* text) {
    TStructElement se;
    // Parses the text grid. A parse problem fails the test, but the element is still returned to
    // the caller.
    EXPECT_EQ(ParseElementText(text, se), TSeTextProblem::None) << text;
    return se;
}

struct TNamedElement {
    std::string Name;
    TStructElement Se;
};

std::vector<TNamedElement> Elements() {
    std::vector<TNamedElement> out;
    const auto rect = [&](int w, int h) {
        TStructElement se;
        MakeRectElement(w, h, se);
        out.push_back({"rect " + std::to_string(w) + "x" + std::to_string(h), se});
    };
    // Widths up to 31 and 31x31 squares reach far past the smallest pictures.
    for (auto [w, h] : {std::pair{1, 1}, {3, 3}, {5, 1}, {1, 7}, {3, 5}, {9, 3}, {15, 15}, {17, 3}, {31, 31}, {31, 1}})
        rect(w, h);
    for (int r : {1, 4}) {
        TStructElement se;
        MakeCrossElement(r, se);
        out.push_back({"cross " + std::to_string(r), se});
    }
    for (int r : {1, 3, 7, 15}) {
        TStructElement se;
        MakeDiskElement(r, se);
        out.push_back({"disk " + std::to_string(r), se});
    }
    // Not symmetric about the origin: the dilation's reflection shows.
    out.push_back({"corner", Grid("1 1 0\n0 0 0\n0 0 0\n")});
    // The origin is the centre cell, so the set cells lie at dx 0, 1 and 2.
    out.push_back({"right arm, origin 0", Grid("0 0 1 1 1\n")});
    // The set cells lie at dy 1 and 2 only, below the origin.
    out.push_back({"down pair", Grid("0\n0\n0\n1\n1\n")});
    out.push_back({"scatter", Grid("1 0 0 0 1 1 1\n0 0 0 0 0 0 0\n0 1 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 1 0 1\n")});
    return out;
}

struct TSize {
    int W, H;
};
const TSize kSizes[] = {{1, 1}, {2, 3}, {3, 2}, {1, 9}, {9, 1}, {5, 7}, {17, 13}, {40, 6}};

// Every operation, element and size against the definitions, with the row minima
// built both by doubling and by van Herk's blocks.
TEST(Morphology, EveryOperationMatchesItsDefinition) {
    // The global is saved here and set back at the end, so later tests see the value they had.
    const int saved = gMorphDoublingMaxWidth;
    const auto elements = Elements();
    uint32_t seed = 1;
    // The two values choose between the two ways of building row minima named in the comment
    // above.
    for (int doublingMax : {0, 1000}) {
        gMorphDoublingMaxWidth = doublingMax;
        for (const TSize& size : kSizes) {
            const TImgTabBGR in = RandomTable(size.W, size.H, seed++);
            for (const TNamedElement& e : elements)
                for (const TMorphOpName& op : kMorphOps) {
                    TImgTabBGR out;
                    ASSERT_TRUE(MorphTab(op.Op, e.Se, in, out));
                    EXPECT_TRUE(out == Naive(op.Op, in, e.Se))
                        << op.Name << " " << e.Name << " on " << size.W << "x" << size.H << ", doubling up to "
                        << doublingMax;
                }
        }
    }
    gMorphDoublingMaxWidth = saved;
}

// in(x - dx, y - dy): a single bright pixel dilated with an element that is not
// symmetric draws the element as it stands; a single dark pixel eroded draws it
// turned half a turn.
TEST(Morphology, ADilatedPointDrawsTheElementAndAnErodedHoleItsReflection) {
    // Dilating the bright point at (2, 2) lights every (x, y) where (x - dx, y - dy) = (2, 2):
    // that is (1, 1), (2, 1) and (3, 3), as the first picture shows.
    const TStructElement se = Grid("1 1 0\n0 0 0\n0 0 1\n");  // (-1,-1), (0,-1), (1,1)
    TImgTabBGR in(5, std::vector<uint8_t>(15, 0));
    in[2][6] = in[2][7] = in[2][8] = 200;  // (2, 2)
    TImgTabBGR out;
    ASSERT_TRUE(DilateTab(in, se, out));
    std::string lit;
    for (const auto& row : out) {
        for (size_t x = 0; x < 5; ++x) lit += row[3 * x] ? '#' : '.';
        lit += '\n';
    }
    EXPECT_EQ(lit, ".....\n.##..\n.....\n...#.\n.....\n") << lit;
    // Inverted, the point becomes the one dark pixel. Erosion darkens every (x, y) where (x + dx,
    // y + dy) = (2, 2): that is (3, 3), (2, 3) and (1, 1).
    for (auto& row : in)
        for (auto& b : row) b = uint8_t(255 - b);
    ASSERT_TRUE(ErodeTab(in, se, out));
    lit.clear();
    for (const auto& row : out) {
        for (size_t x = 0; x < 5; ++x) lit += row[3 * x] == 255 ? '.' : '#';
        lit += '\n';
    }
    EXPECT_EQ(lit, ".....\n.#...\n.....\n..##.\n.....\n") << lit;
}

// Outside the picture erosion sees 255 and dilation 0: an element reaching only
// outside leaves those values.
TEST(Morphology, AnElementReachingOnlyOutsideGivesTheOutsideValue) {
    // The grid is eleven wide, so the origin sits in column 5 and the only cell is at dx 5. In a
    // 4-wide picture, x + 5 is always outside.
    const TStructElement se = Grid("0 0 0 0 0 0 0 0 0 0 1\n");  // (5, 0)
    const TImgTabBGR in = RandomTable(4, 3, 77);
    TImgTabBGR out;
    ASSERT_TRUE(ErodeTab(in, se, out));
    for (const auto& row : out)
        for (uint8_t b : row) EXPECT_EQ(b, 255);
    ASSERT_TRUE(DilateTab(in, se, out));
    for (const auto& row : out)
        for (uint8_t b : row) EXPECT_EQ(b, 0);
}

// A clicked pixel's numbers agree with the whole picture's, and name a cell of the
// element that holds the value.
TEST(Morphology, OnePixelsPickAgreesWithTheWholePicture) {
    const TImgTabBGR in = RandomTable(9, 7, 31);
    for (const TNamedElement& e : Elements()) {
        TImgTabBGR eroded, dilated;
        ASSERT_TRUE(ErodeTab(in, e.Se, eroded));
        ASSERT_TRUE(DilateTab(in, e.Se, dilated));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                for (int c = 0; c < 3; ++c) {
                    const TMorphPixel ep = ErodePixel(in, e.Se, x, y, c);
                    const TMorphPixel dp = DilatePixel(in, e.Se, x, y, c);
                    ASSERT_EQ(ep.Value, eroded[size_t(y)][size_t(3 * x + c)]) << e.Name;
                    ASSERT_EQ(dp.Value, dilated[size_t(y)][size_t(3 * x + c)]) << e.Name;
                    // When a cell is named, it must be set in the element and, read with -1
                    // outside, must point inside the picture at the value given.
                    if (ep.At) {
                        ASSERT_TRUE(e.Se.At(ep.Dx, ep.Dy));
                        ASSERT_EQ(ep.Value, Value(in, x + ep.Dx, y + ep.Dy, c, -1)) << e.Name;
                    }
                    if (dp.At) {
                        ASSERT_TRUE(e.Se.At(dp.Dx, dp.Dy));
                        ASSERT_EQ(dp.Value, Value(in, x - dp.Dx, y - dp.Dy, c, -1)) << e.Name;
                    }
                }
    }
    const TStructElement far = Grid("0 0 0 0 0 0 0 0 0 0 1\n");
    const TMorphPixel p = ErodePixel(in, far, 4, 3, 0);
    // The far cell never reaches inside, so no cell is named and the outside value is returned.
    EXPECT_FALSE(p.At);
    EXPECT_EQ(p.Value, 255);
    EXPECT_EQ(DilatePixel(in, far, 4, 3, 0).Value, 0);
}

TEST(Morphology, TablesThatAreNotPicturesAreRefusedAndTheTargetKept) {
    TStructElement se;
    MakeRectElement(3, 3, se);
    const TImgTabBGR keep = RandomTable(2, 2, 5);
    // The cases are an empty table, one empty row, rows of different lengths, and a row whose
    // length is not a multiple of three.
    const std::vector<TImgTabBGR> bad = {{}, {{}}, {{1, 2, 3}, {1, 2, 3, 4, 5, 6}}, {{1, 2, 3, 4}}};
    for (const TImgTabBGR& in : bad)
        for (const TMorphOpName& op : kMorphOps) {
            TImgTabBGR out = keep;
            EXPECT_FALSE(MorphTab(op.Op, se, in, out)) << op.Name;
            EXPECT_EQ(out, keep) << op.Name;
        }
}

TEST(Morphology, ElementsThatAreNotValidAreRefusedAndTheTargetKept) {
    const TImgTabBGR in = RandomTable(4, 4, 6), keep = RandomTable(2, 2, 5);
    // The cases are an even width, data shorter than W * H, a width of 33, and no data at all.
    TStructElement even{2, 1, {1, 1}}, short_{3, 3, {1, 1, 1}}, wide{33, 1, std::vector<uint8_t>(33, 1)}, none{1, 1, {}};
    for (const TStructElement& se : {even, short_, wide, none}) {
        EXPECT_FALSE(IsValidElement(se));
        for (const TMorphOpName& op : kMorphOps) {
            TImgTabBGR out = keep;
            EXPECT_FALSE(MorphTab(op.Op, se, in, out)) << op.Name << " " << se.W << "x" << se.H;
            EXPECT_EQ(out, keep) << op.Name;
        }
        // A single pixel asked of a refused element names no cell.
        EXPECT_FALSE(ErodePixel(in, se, 1, 1, 0).At);
    }
    TStructElement ok;
    MakeDiskElement(15, ok);
    // A disk of radius 15 is accepted, though a width of 33 is not.
    EXPECT_TRUE(IsValidElement(ok));
}

TEST(Morphology, OperationsAreFoundByTheirNames) {
    for (const TMorphOpName& op : kMorphOps) EXPECT_EQ(MorphOpByName(op.Name), op.Op);
    // Names must match exactly: case, spelling and trailing spaces all count.
    for (const char* name : {"", "Erode", "opening", "erode "}) EXPECT_FALSE(MorphOpByName(name)) << name;
}

// The same bytes at any thread count, with slices far shorter than the element's
// reach: the rows read ahead and behind each slice are built again in it.
TEST(Morphology, TheSameBytesAtAnyThreadCount) {
    const auto elements = Elements();
    // 61 rows split over several threads give slices shorter than the reach of the tallest
    // elements.
    const TImgTabBGR in = RandomTable(23, 61, 99);
    for (const TNamedElement& e : elements)
        for (TMorphOp op : {TMorphOp::Erode, TMorphOp::Dilate, TMorphOp::Gradient}) {
            const TImgTabBGR expected = Naive(op, in, e.Se);
            for (int threads : kThreadCounts) {
                TThreadCountScope scope(threads);
                // The target starts with another shape and must be reshaped to the input's.
                TImgTabBGR out(2, std::vector<uint8_t>(9, 1));  // a reused target of another shape
                ASSERT_TRUE(MorphTab(op, e.Se, in, out));
                EXPECT_TRUE(out == expected) << e.Name << ", " << threads << " threads";
            }
        }
}

}  // namespace
}  // namespace lumivex
