/*
 * Tests for turning text into outline curves or into block solids, driven through MakeTextOutlines
 * with a mode (0 gives curves, 1 gives blocks), then the indices of the horizontal, vertical and
 * depth axes, and optionally a glyph source. The font comes from TextFont, which the fixture sets
 * before each test. Block mode takes its end types, radius and thickness from the block dialog, so
 * each block test first answers that dialog through Headless() and runs it before making text.
 * Tests that loop call ResetProgramState and SetUp on each pass, so earlier objects are not
 * counted again.
 */
#include "modelling/text_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "closed_solid_checks.h"
#include "curve_fixture.h"
#include "kernel/block_object.h"
#include "kernel/block_solid.h"
#include "modelling/block_dialog.h"
#include "modelling/text_command.h"
#include "platform/glyph_outline.h"
#include "scene/pick_tool.h"
#include "scene/tool_framework.h"
#include "scene/undo_history.h"

namespace {

// Read straight from disk by OpenFontFileGlyphs, so tests that open it need this file at this
// path.
constexpr char kLiberationSerif[] = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";

class TextOutlinesTest : public CurveTest {
 protected:
  // An em of 20 makes the expected scale 0.05 (1/20) from font units to model units, which the
  // curve tests use.
  void SetUp() override {
    CurveTest::SetUp();
    TextFont = {"Liberation Serif", 20, false, false};
  }

  // Blocks come in the order NextObject walks them; the block tests index them as if that follows
  // the string's order.
  static std::vector<CBlockObject*> BlocksIn(int state) {
    std::vector<CBlockObject*> blocks;
    CGeomObject* cursor = nullptr;
    while (CGeomObject* object = NextObject(cursor, state, kKindBlock)) blocks.push_back(static_cast<CBlockObject*>(object));
    return blocks;
  }
};

// Glyphs made up by the test, each code point with the same one.
class MadeUpGlyphs : public GlyphSource {
 public:
  // Any code point gets a copy of the same outline, so only the length of the text decides how
  // often it is placed.
  explicit MadeUpGlyphs(GlyphOutline glyph) : glyph_(std::move(glyph)) {}
  GlyphOutline Glyph(char32_t) override { return glyph_; }

 private:
  GlyphOutline glyph_;
};

// The real font's "o" is read first so its contour starts can be compared with the curves made
// from it.
TEST_F(TextOutlinesTest, TheLetterOIsTwoClosedCurvesRunningAgainstTheFontsContours) {
  const GlyphOutline o = OpenFontFileGlyphs(kLiberationSerif, 20)->Glyph(U'o');
  ASSERT_EQ(o.contours.size(), 2u);
  MakeTextOutlines("o", 0, 0, 1, 2);
  const std::vector<CCurveObject*> curves = CurvesIn(kStateSelected);
  ASSERT_EQ(curves.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const CCurveObject& curve = *curves[i];
    EXPECT_EQ(curve.closed, 1);
    EXPECT_EQ(curve.stepsPerSpan, 0);
    EXPECT_EQ(curve.controlPointsHidden, 1);
    // Reversed: the contour's start comes last, the point the font reaches first comes before it.
    const GlyphPoint start = o.contours[i].start;
    // At the em of 20 a font unit becomes 0.05, so the contour start (x, y) lands at (0.05x,
    // 0.05y, 0).
    ExpectNear(curve.points.back(), {start.x * 0.05f, start.y * 0.05f, 0});
    EXPECT_GT(curve.PointCount(), 8);
    // A closed curve stores its closing point once: no point repeats its neighbour and the last
    // does not repeat the first.
    for (std::size_t k = 1; k < curve.points.size(); ++k) EXPECT_FALSE(VectorsEqual(curve.points[k], curve.points[k - 1]));
    EXPECT_FALSE(VectorsEqual(curve.points.front(), curve.points.back()));
  }
}

TEST_F(TextOutlinesTest, ASpaceMovesThePenOnlyAndOneUndoTakesTheTextAway) {
  const std::unique_ptr<GlyphSource> font = OpenFontFileGlyphs(kLiberationSerif, 20);
  // The second "o" must sit one "o" advance plus one space advance to the right, with the space
  // itself giving no curve.
  const float advance = font->Glyph(U'o').advance + font->Glyph(U' ').advance;
  ResetToPickTool();
  MakeTextOutlines("o o", 0, 0, 1, 2);
  const std::vector<CCurveObject*> curves = CurvesIn(kStateSelected);
  ASSERT_EQ(curves.size(), 4u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Curves 0 and 1 belong to the first "o" and curves 2 and 3 to the second, matched contour by
    // contour.
    ASSERT_EQ(curves[i + 2]->PointCount(), curves[i]->PointCount());
    for (int k = 0; k < curves[i]->PointCount(); ++k) {
      const Vector3 first = curves[i]->points[static_cast<std::size_t>(k)];
      ExpectNear(curves[i + 2]->points[static_cast<std::size_t>(k)],
                 {first.x + 0.05f * advance, first.y, first.z}, 1e-4f);
    }
  }
  // A single undo clears all four curves, so the whole text forms one undo step.
  UndoCommand();
  EXPECT_TRUE(CurvesIn(kStateSelected).empty());
}

TEST_F(TextOutlinesTest, TheTextRunsAlongTheHorizontalAxisAndUpTheVerticalOne) {
  struct Case {
    int horizontal;
    int vertical;
    int depth;
  };
  // Each case maps the text's horizontal and vertical onto a different pair of axes; depth gets
  // the remaining one.
  for (const Case& c : {Case{0, 1, 2}, Case{0, 2, 1}, Case{1, 2, 0}}) {
    ResetProgramState();
    SetUp();
    MakeTextOutlines("l", 0, c.horizontal, c.vertical, c.depth);
    const std::vector<CCurveObject*> curves = CurvesIn(kStateSelected);
    ASSERT_EQ(curves.size(), 1u);
    float top = 0;
    float right = 0;
    for (const Vector3& p : curves[0]->points) {
      const float coordinates[3] = {p.x, p.y, p.z};
      // The outline lies flat in the plane at depth 0, and the text starts at 0 and runs towards
      // positive horizontal.
      EXPECT_EQ(coordinates[c.depth], 0.0f);
      EXPECT_GE(coordinates[c.horizontal], 0.0f);
      top = std::max(top, coordinates[c.vertical]);
      right = std::max(right, coordinates[c.horizontal]);
    }
    // An "l" of a 20-pixel em stands about 14 pixels tall and a few wide.
    EXPECT_GT(top, 0.5f);
    // About 14 pixels times 0.05 gives roughly 0.7, inside these bounds.
    EXPECT_LT(top, 1.0f);
    EXPECT_LT(right, top);
  }
}

TEST_F(TextOutlinesTest, BlockModeMakesOneBlockPerCharacterWithTheBlockDialogsValues) {
  Headless().AnswerDialog(CBlockFromCurvesDlg::kName, [](DialogModel& model) {
    auto& dialog = static_cast<CBlockFromCurvesDlg&>(model);
    // In the order of the assertions below: front end 1, back end 2, radius 0.1, thickness 0.5.
    dialog.values = {1, 2, 0.1f, 0.5f};
    return kAnswerOk;
  });
  ASSERT_EQ(RunBlockFromCurvesDialogModal(), kAnswerOk);
  MakeTextOutlines("AB", 1, 0, 1, 2);
  EXPECT_TRUE(CurvesIn(kStateSelected).empty());
  const std::vector<CBlockObject*> blocks = BlocksIn(kStateSelected);
  ASSERT_EQ(blocks.size(), 2u);
  // A profile count is one outer ring plus one for each hole.
  EXPECT_EQ(blocks[0]->ProfileCount(), 2);  // "A" has one hole
  EXPECT_EQ(blocks[1]->ProfileCount(), 3);  // "B" has two holes
  for (const CBlockObject* block : blocks) {
    EXPECT_EQ(block->frontEndType, 1);
    EXPECT_EQ(block->backEndType, 2);
    EXPECT_EQ(block->thickness, 0.5f);
    EXPECT_EQ(block->radius, 0.1f);
    EXPECT_FALSE(block->surfaces.empty());
  }
  // The second letter's placement has a larger m[12] entry than the first's.
  EXPECT_GT(blocks[1]->placement.m[12], blocks[0]->placement.m[12]);
}

// Block text at an engraving size, flat and with round ends: every letter one closed solid facing
// out, and a flat one as thick as asked over the glyph's area (outline less holes).
TEST_F(TextOutlinesTest, TextBlocksAreClosedSolidsOverTheGlyphsArea) {
  TextFont.emHeight = 16;
  // One pass with flat ends and no radius, one with round ends of radius 0.05; the
  // volume-over-area check applies only to the first.
  for (const BlockFromCurvesParams values : {BlockFromCurvesParams{0, 0, 0.0f, 1.5f},
                                             BlockFromCurvesParams{1, 1, 0.05f, 1.5f}}) {
    SCOPED_TRACE(values.frontEndType);
    Headless().AnswerDialog(CBlockFromCurvesDlg::kName, [&](DialogModel& model) {
      static_cast<CBlockFromCurvesDlg&>(model).values = values;
      return kAnswerOk;
    });
    ASSERT_EQ(RunBlockFromCurvesDialogModal(), kAnswerOk);
    MakeTextOutlines("Io8", 1, 0, 1, 2);
    const std::vector<CBlockObject*> blocks = BlocksIn(kStateSelected);
    ASSERT_EQ(blocks.size(), 3u);
    for (CBlockObject* block : blocks) {
      SCOPED_TRACE(block->ProfileCount());
      const BlockSolid solid = TessellateBlock(*block);
      // No open edges means the tessellated solid is closed; a positive signed volume means its
      // faces point outwards.
      EXPECT_EQ(OpenEdges(solid.points, solid.faceIndices), 0);
      const double volume = SignedVolume(solid.points, solid.faceIndices);
      EXPECT_GT(volume, 0.0);
      if (values.frontEndType != 0) continue;
      // Stored outer rings counter-clockwise and holes clockwise: their signed areas add up.
      double area = 0;
      std::size_t offset = 0;
      for (const std::int32_t size : block->profileSizes) {
        area += ClosedCurveArea({block->profilePoints.data() + offset, static_cast<std::size_t>(size)}, 0);
        offset += static_cast<std::size_t>(size);
      }
      // A flat-ended block is a prism, so its volume must equal profile area times thickness 1.5,
      // within 0.5 %.
      EXPECT_NEAR(volume, area * 1.5, 0.005 * area * 1.5);
      // The second pass keeps the program state, so each flat-pass block is moved from selected to
      // shown; otherwise BlocksIn would also return these three blocks in the round pass.
      block->ObjectState = kStateShown;
    }
  }
}

// An "o" in block mode with round ends, in every order of axes a view can report: the same
// solid, grown by its round ends, whichever way depth runs.
TEST_F(TextOutlinesTest, ARoundedOHasOneVolumeInEveryAxisOrder) {
  struct View {
    int horizontal, vertical, depth;
  };
  double flat = 0, rounded = 0;
  for (const float radius : {0.0f, 0.2f}) {
    // All six orders of the three axes.
    for (const View view : {View{0, 1, 2}, View{0, 2, 1}, View{1, 2, 0}, View{2, 0, 1}, View{2, 1, 0}, View{1, 0, 2}}) {
      SCOPED_TRACE(testing::Message() << "radius " << radius << ", axes " << view.horizontal << view.vertical << view.depth);
      ResetProgramState();
      SetUp();
      TextFont = {"DejaVu Sans", 100, false, false};
      const int end = radius > 0 ? kBlockEndRound : kBlockEndFlat;
      Headless().AnswerDialog(CBlockFromCurvesDlg::kName, [&](DialogModel& model) {
        static_cast<CBlockFromCurvesDlg&>(model).values = {end, end, radius, 1.0f};
        return kAnswerOk;
      });
      ASSERT_EQ(RunBlockFromCurvesDialogModal(), kAnswerOk);
      MakeTextOutlines("o", 1, view.horizontal, view.vertical, view.depth);
      const std::vector<CBlockObject*> blocks = BlocksIn(kStateSelected);
      ASSERT_EQ(blocks.size(), 1u);
      const BlockSolid solid = TessellateBlock(*blocks[0]);
      EXPECT_EQ(OpenEdges(solid.points, solid.faceIndices), 0);
      const double volume = SignedVolume(solid.points, solid.faceIndices);
      // The first volume of each radius becomes the reference that the other axis orders must
      // match within 1e-4 of it.
      double& first = radius > 0 ? rounded : flat;
      if (first == 0) first = volume;
      EXPECT_NEAR(volume, first, 1e-4 * first);
    }
  }
  // Round ends of 0.2 on a glyph 1 thick add about half as much again to its area.
  EXPECT_GT(rounded, 2 * flat);
}

// Whole strings at an engraving size, in a sans and a serif face: the letters' outlines, each
// placed by its unhinted advance, never cross those of another letter, so block text gives
// letter solids that do not overlap.
TEST_F(TextOutlinesTest, LettersOfAStringDoNotCrossTheirNeighbours) {
  // 93 characters; the later size check allows for a few of them giving no block.
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?'\"()[]{}-_/\\&*%$#@+=<>~^|";
  for (const char* family : {"DejaVu Sans", "Liberation Serif"}) {
    SCOPED_TRACE(family);
    ResetProgramState();
    SetUp();
    TextFont = {family, 16, false, false};
    Headless().AnswerDialog(CBlockFromCurvesDlg::kName, [](DialogModel& model) {
      static_cast<CBlockFromCurvesDlg&>(model).values = {0, 0, 0.0f, 1.0f};
      return kAnswerOk;
    });
    ASSERT_EQ(RunBlockFromCurvesDialogModal(), kAnswerOk);
    MakeTextOutlines(text, 1, 0, 1, 2);
    // Each letter's rings where the block places them, in the x-y plane, with their bounds.
    struct Letter {
      std::vector<std::vector<Vector3>> rings;
      Vector3 low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
    };
    std::vector<Letter> letters;
    for (const CBlockObject* block : BlocksIn(kStateSelected)) {
      Letter letter;
      std::size_t offset = 0;
      for (const std::int32_t size : block->profileSizes) {
        std::vector<Vector3> ring;
        for (std::int32_t k = 0; k < size; ++k) {
          // Profile points are local to the block, so its placement moves them to where the letter
          // stands; with depth on z, only x and y matter for the bounds.
          const Vector3 p = TransformPoint(block->profilePoints[offset + static_cast<std::size_t>(k)], block->placement);
          ring.push_back(p);
          letter.low = {std::min(letter.low.x, p.x), std::min(letter.low.y, p.y), 0};
          letter.high = {std::max(letter.high.x, p.x), std::max(letter.high.y, p.y), 0};
        }
        offset += static_cast<std::size_t>(size);
        letter.rings.push_back(std::move(ring));
      }
      letters.push_back(std::move(letter));
    }
    // Fewer blocks would mean many characters went missing and the crossing check would test
    // little.
    ASSERT_GT(letters.size(), 90u);
    // Whether segments ab and cd cross, in double.
    const auto cross = [](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
      const auto side = [](Vector3 p, Vector3 q, Vector3 r) {
        return (double{q.x} - p.x) * (double{r.y} - p.y) - (double{q.y} - p.y) * (double{r.x} - p.x);
      };
      const double s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
      // Only strict sign changes count, so segments that merely touch or run along the same line
      // are not a crossing.
      return ((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) && ((s3 > 0 && s4 < 0) || (s3 < 0 && s4 > 0));
    };
    int crossingPairs = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      for (std::size_t j = i + 1; j < letters.size(); ++j) {
        const Letter &p = letters[i], &q = letters[j];
        // Letters whose bounding boxes are apart cannot cross, so the segment test is skipped for
        // them.
        if (p.high.x < q.low.x || q.high.x < p.low.x || p.high.y < q.low.y || q.high.y < p.low.y) continue;
        bool crossing = false;
        for (const auto& r : p.rings) {
          for (const auto& s : q.rings) {
            for (std::size_t a = 0; a < r.size() && !crossing; ++a) {
              for (std::size_t b = 0; b < s.size() && !crossing; ++b) {
                // The index wraps with the modulo so that each ring's closing edge is tested too.
                crossing = cross(r[a], r[(a + 1) % r.size()], s[b], s[(b + 1) % s.size()]);
              }
            }
          }
        }
        if (crossing) ADD_FAILURE() << "letters " << i << " and " << j << " cross";
        crossingPairs += crossing ? 1 : 0;
      }
    }
    EXPECT_EQ(crossingPairs, 0);
  }
}

TEST_F(TextOutlinesTest, AContourOfCoincidentPointsGivesNoCurve) {
  GlyphOutline dot;
  dot.advance = 5;
  GlyphContour contour;
  contour.start = {1, 1};
  // Every record's points lie within 0.001 of the start, which is 5e-5 after the 0.05 scale, so
  // the contour covers no area.
  contour.records = {{GlyphRecord::Kind::kLine, {{1, 1.001f}, {1.001f, 1}}},
                     {GlyphRecord::Kind::kQuadraticSpline, {{1, 1}, {1, 1}}}};
  dot.contours = {contour};
  MadeUpGlyphs glyphs(dot);
  // Both dots use the made-up glyph, and neither may leave a curve.
  MakeTextOutlines("..", 0, 0, 1, 2, glyphs);
  EXPECT_TRUE(CurvesIn(kStateSelected).empty());
}

}  // namespace
