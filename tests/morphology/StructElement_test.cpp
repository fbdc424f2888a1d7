// The presets hold exactly the offsets of their definitions, and a grid text is read
// or refused by its rules.
#include <gtest/gtest.h>

#include <string>

#include "StructElement.h"

namespace lumivex {
namespace {

// The element as rows of '#' and '.', for readable failures.
std::string Picture(const TStructElement& se) {
    std::string s;
    for (int y = 0; y < se.H; ++y) {
        // Cells is read row by row, so cell (x, y) sits at index y * W + x; for W = 5 the cell x =
        // 2, y = 1 is index 7.
        for (int x = 0; x < se.W; ++x) s += se.Cells[size_t(y * se.W + x)] ? '#' : '.';
        s += '\n';
    }
    return s;
}

// Every odd width up to kSeMaxSide is tried with a few odd heights. At takes offsets from the
// centre, so for w = 5 the loop checks dx from -2 to 2.
TEST(StructElement, PresetsHoldTheOffsetsOfTheirDefinitions) {
    for (int w = 1; w <= kSeMaxSide; w += 2)
        for (int h : {1, 3, 9, 31}) {
            TStructElement se;
            ASSERT_TRUE(MakeRectElement(w, h, se));
            ASSERT_EQ(se.W, w);
            ASSERT_EQ(se.H, h);
            for (int dy = -h / 2; dy <= h / 2; ++dy)
                for (int dx = -w / 2; dx <= w / 2; ++dx) EXPECT_TRUE(se.At(dx, dy)) << w << "x" << h;
        }
    // A cross holds the cells with an offset on an axis. A disk holds those with dx² + dy² ≤ r²:
    // for r = 2, (1, 1) gives 2 and is in, while (2, 1) gives 5 and is out.
    for (int r = 1; r <= kSeMaxRadius; ++r) {
        TStructElement cross, disk;
        ASSERT_TRUE(MakeCrossElement(r, cross));
        ASSERT_TRUE(MakeDiskElement(r, disk));
        ASSERT_EQ(cross.W, 2 * r + 1);
        ASSERT_EQ(disk.H, 2 * r + 1);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                EXPECT_EQ(cross.At(dx, dy), dx == 0 || dy == 0) << "cross " << r << " at " << dx << "," << dy;
                EXPECT_EQ(disk.At(dx, dy), dx * dx + dy * dy <= r * r) << "disk " << r << " at " << dx << "," << dy;
            }
    }
    TStructElement disk2;
    MakeDiskElement(2, disk2);
    // For r = 2 the rows at dy = ±1 keep dx from -1 to 1, since 1 + 1 ≤ 4 but 4 + 1 > 4. The rows
    // at dy = ±2 keep only the centre.
    EXPECT_EQ(Picture(disk2), "..#..\n.###.\n#####\n.###.\n..#..\n");
}

// Each refused preset call must leave its output exactly as it was before the call, so the output
// is preset to a known disk.
TEST(StructElement, PresetsRefuseSizesOutsideTheirRanges) {
    TStructElement se, before;
    MakeDiskElement(3, before);
    se = before;
    // The refused sizes are zero, even, negative and over-long sides, each tried in width and in
    // height.
    for (auto [w, h] : {std::pair{0, 3}, {2, 3}, {3, 4}, {33, 3}, {3, 33}, {-1, 1}, {32, 1}}) {
        EXPECT_FALSE(MakeRectElement(w, h, se)) << w << "x" << h;
        EXPECT_EQ(se, before);
    }
    // The refused radii are zero, negative, and above the largest radius.
    for (int r : {0, -1, 16, 100}) {
        EXPECT_FALSE(MakeCrossElement(r, se)) << r;
        EXPECT_FALSE(MakeDiskElement(r, se)) << r;
        EXPECT_EQ(se, before);
    }
}

TEST(StructElement, GridTextIsReadByItsRules) {
    struct TCase {
        std::string Text;
        TSeTextProblem Problem;
        std::string Picture;  // when read
    };
    // The row has 31 ones separated by single spaces with no leading space. This is the widest row
    // that is read, and one more " 1" makes it even and too wide.
    const std::string row31 = [] {
        std::string s;
        for (int i = 0; i < 31; ++i) s += i ? " 1" : "1";
        return s;
    }();
    // The cases show these rules. Blank and whitespace-only lines are skipped, tabs and runs of
    // spaces separate cells, and CRLF ends a line, but a second \r is a bad cell. "01" and commas
    // are bad cells, an even width or height is refused, and an all-zero grid has no ones.
    const std::vector<TCase> cases = {
        {"1", TSeTextProblem::None, "#\n"},
        {"0 1 1\n", TSeTextProblem::None, ".##\n"},
        {"1 0 0\r\n0 0 0\r\n0 0 1\r\n", TSeTextProblem::None, "#..\n...\n..#\n"},
        {"\n\n1\t0 1\n\r\n   \n0 0 0\n1 1 1", TSeTextProblem::None, "#.#\n...\n###\n"},
        {"  1   0  1  \n", TSeTextProblem::None, "#.#\n"},
        {row31 + "\n", TSeTextProblem::None, std::string(31, '#') + "\n"},
        {row31 + " 1\n", TSeTextProblem::EvenOrTooMany, ""},
        {"1 1\n", TSeTextProblem::EvenOrTooMany, ""},
        {"1\n1\n", TSeTextProblem::EvenOrTooMany, ""},
        {"1 0 1\n1 0\n1 1 1\n", TSeTextProblem::Ragged, ""},
        {"1 2 1\n", TSeTextProblem::BadCell, ""},
        {"1 01\n", TSeTextProblem::BadCell, ""},
        {"1,0,1\n", TSeTextProblem::BadCell, ""},
        {"1 0 1\r\r\n", TSeTextProblem::BadCell, ""},
        {"", TSeTextProblem::NoRows, ""},
        {"\r\n \n\t\n", TSeTextProblem::NoRows, ""},
        {"0 0 0\n0 0 0\n0 0 0\n", TSeTextProblem::NoOnes, ""},
    };
    for (const TCase& c : cases) {
        TStructElement se, before;
        // A refused parse is checked against this cross-2 start, so a failing parse is proven to
        // leave the element untouched.
        MakeCrossElement(2, before);
        se = before;
        EXPECT_EQ(ParseElementText(c.Text, se), c.Problem) << c.Text;
        if (c.Problem == TSeTextProblem::None) EXPECT_EQ(Picture(se), c.Picture) << c.Text;
        else EXPECT_EQ(se, before) << c.Text;
    }
    // 33 rows of one 1 each.
    std::string tall;
    // There are 33 rows, too tall. substr(4) drops the first two "1\n" (4 characters), leaving 31
    // rows, which is the tallest accepted.
    for (int i = 0; i < 33; ++i) tall += "1\n";
    TStructElement se;
    EXPECT_EQ(ParseElementText(tall, se), TSeTextProblem::EvenOrTooMany);
    EXPECT_EQ(ParseElementText(tall.substr(4), se), TSeTextProblem::None);
    EXPECT_EQ(se.H, 31);
}

TEST(StructElement, ReflectionTurnsTheGridHalfATurnAboutItsOrigin) {
    TStructElement se;
    // The 5 × 3 grid's origin is column 2, row 1. Turning it half a turn maps (dx, dy) to (-dx,
    // -dy), so the top row "1 1 0 0 0" becomes the bottom row "...##".
    ASSERT_EQ(ParseElementText("1 1 0 0 0\n0 0 0 0 1\n0 1 0 0 0\n", se), TSeTextProblem::None);
    const TStructElement r = ReflectElement(se);
    EXPECT_EQ(Picture(r), "...#.\n#....\n...##\n");
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(r.At(dx, dy), se.At(-dx, -dy));
    // Reflecting twice gives back the original element.
    EXPECT_EQ(ReflectElement(r), se);
}

TEST(StructElement, RunsCoverEachRowsOnesOnce) {
    TStructElement se;
    ASSERT_EQ(ParseElementText("1 1 0 1 1 1 0\n0 0 0 0 0 0 0\n1 1 1 1 1 1 1\n", se), TSeTextProblem::None);
    // A run is made for each maximal stretch of ones in a row, with Dx at its first cell. In the
    // top row the centre is column 3, giving runs at -3 (length 2) and 0 (length 3). The all-zero
    // middle row gives no run.
    const auto runs = ElementRuns(se);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Dy, -1);
    EXPECT_EQ(runs[0].Dx, -3);
    EXPECT_EQ(runs[0].Length, 2);
    EXPECT_EQ(runs[1].Dx, 0);
    EXPECT_EQ(runs[1].Length, 3);
    EXPECT_EQ(runs[2].Dy, 1);
    EXPECT_EQ(runs[2].Dx, -3);
    EXPECT_EQ(runs[2].Length, 7);
    // The zeros in this grid mean it is not a full rectangle, unlike the rect preset.
    EXPECT_FALSE(IsFullRect(se));
    TStructElement rect;
    MakeRectElement(5, 3, rect);
    EXPECT_TRUE(IsFullRect(rect));
}

}  // namespace
}  // namespace lumivex
