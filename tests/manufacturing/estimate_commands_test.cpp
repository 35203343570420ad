/*
 * Tests the volume, weight and centre-of-gravity texts and commands. The text formatters are
 * called directly. The commands run on a scene, and their output is read from the headless
 * platform's message list. Answers to the weight dialog are queued with AnswerDialog before a
 * command runs, and they are taken in the order the dialogs open: in the unit-box test, the first
 * OnWeight gets the answer that types 1000. GridBox builds meshes whose triangle corners are never
 * shared, and a predicate chooses which faces to leave out, so the closed-mesh check sees boxes
 * that are open in known places.
 */
#include "manufacturing/estimate_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "admesh_report.h"
#include "comma_locale.h"
#include "exchange/stl_writers.h"
#include "manufacturing/volume_estimate.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "scene/pick_tool.h"
#include "scene/tool_framework.h"
#include "slice_scene.h"
#include "temp_dir.h"

namespace {

using EstimateTexts = LumidrexTest;

// The weight is volume in cubic mm times specific gravity over 1000, in grams. For example, 1000
// mm³ at 17.5 gives 17.5 grams. At 1000 grams or more it is shown in kilograms, so 1e6 at 1 prints
// "1 kilograms" while 999900 stays at 999.9 grams.
TEST_F(EstimateTexts, MessagesAndTheLeadingNumber) {
  EXPECT_EQ(FormatVolumeMessage(1.0f), "Volume = 1 cubic mm");
  EXPECT_EQ(FormatVolumeMessage(818.25f), "Volume = 818.25 cubic mm");
  struct Case {
    float volume;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {1e6f, "1", "Weight = 1 kilograms"},
      {999900.0f, "1", "Weight = 999.9 grams"},
      // The label says 18.4; the value used is 18.1800698.
      {1000.0f, SpecificGravityItem(SpecificGravityTable[1]), "Weight = 18.1801 grams"},
      {1000.0f, "17.5", "Weight = 17.5 grams"},
      {1000.0f, " -17.5abc", "Weight = -17.5 grams"},
      {1000.0f, "abc", "Weight = 0 grams"},
      {1000.0f, "inf", "Weight = 0 grams"},
      {1000.0f, "nan", "Weight = 0 grams"},
      {1000.0f, "1e999", "Weight = 0 grams"},
      {1000.0f, "", "Weight = 0 grams"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The gravity text is read up to its first non-number, past leading spaces. Text that yields
    // no finite number, such as "abc", inf, nan, an overflow or an empty string, weighs 0 grams.
    EXPECT_EQ(FormatWeightMessage(c.volume, c.text), c.message);
  }
  // Each coordinate gets two decimals in a field eight wide. The float 0.475f is stored just below
  // 0.475, so it prints 0.47.
  EXPECT_EQ(FormatCentreMessage({0.475f, -12.5f, 1234.567f}),
            "Center of Gravity\n\n    X =     0.47\n    Y =   -12.50\n    Z =  1234.57");
}

TEST_F(EstimateTexts, AlloyItemsShowTheValueUsedAndTheLabel) {
  const auto items = CVolumeMassDlg::Items();
  const char* expected[] = {"19.300  [Gold(24K) 19.3]", "18.180  [Gold(22K) 18.4]", "16.477  [Gold(18K) 16.9]",
                            "14.519  [Gold(14K) 15.4]", "12.800  [Gold(9K) 12.8]",  "10.500  [Silver 10.5]",
                            "21.400  [Platinum 21.4]"};
  // Each item is the value used, with three decimals, followed by the table's label in brackets,
  // so a label and its value can differ (18.180 against 18.4).
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], expected[i]);
}

class EstimateCommandsTest : public DesignTest {};

TEST_F(EstimateCommandsTest, VolumeWeightAndCentreOfAUnitBox) {
  AddBox({0, 0, 0}, {1, 1, 1});
  OnVolume();
  // The weight dialog opens on the first alloy each time, whatever was typed at the last OK.
  Headless().AnswerDialog(CVolumeMassDlg::kName, [](DialogModel& model) {
    // Weight with a typed gravity of 1000 for a 1 mm³ box: 1 × 1000 / 1000 = 1 gram.
    auto& dialog = static_cast<CDataDialog&>(model);
    EXPECT_EQ(dialog.texts[CVolumeMassDlg::kGravityEdit], "19.300  [Gold(24K) 19.3]");
    dialog.texts[CVolumeMassDlg::kGravityEdit] = "1000";
    return dialog.Validate() ? kAnswerOk : kAnswerCancel;
  });
  // The second OnWeight must show the first alloy again, which gives 1 × 19.3 / 1000 = 0.0193
  // grams.
  Headless().AnswerDialog(CVolumeMassDlg::kName, [](DialogModel& model) {
    EXPECT_EQ(static_cast<CDataDialog&>(model).texts[CVolumeMassDlg::kGravityEdit], "19.300  [Gold(24K) 19.3]");
    return kAnswerOk;
  });
  OnWeight();
  OnWeight();
  OnCenterOfGravity();
  const std::vector<HeadlessPlatform::Message>& messages = Headless().messages;
  // The four messages are volume, two weights and the centre, in call order.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].text, "Volume = 1 cubic mm");
  EXPECT_EQ(messages[1].text, "Weight = 1 grams");
  EXPECT_EQ(messages[2].text, "Weight = 0.0193 grams");
  EXPECT_EQ(messages[3].text, "Center of Gravity\n\n    X =     0.47\n    Y =     0.47\n    Z =     0.50");
  for (const auto& message : messages) EXPECT_EQ(message.caption, "Lumidrex");
  EXPECT_EQ(GetCurrentToolCursorId(), kPickCommand);
}

TEST_F(EstimateCommandsTest, NothingVisibleShowsNoVolumeOrWeightButAZeroCentre) {
  Headless().AnswerDialog(CVolumeMassDlg::kName, [](DialogModel&) { return kAnswerOk; });
  OnVolume();
  OnWeight();
  // With nothing visible, neither Volume nor Weight shows any message.
  EXPECT_TRUE(Headless().messages.empty());
  OnCenterOfGravity();
  ASSERT_EQ(Headless().messages.size(), 1u);
  EXPECT_EQ(Headless().messages[0].text, "Center of Gravity\n\n    X =     0.00\n    Y =     0.00\n    Z =     0.00");
}

TEST_F(EstimateCommandsTest, TextsAreTheSameUnderACommaLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.active());
  // The leading number stops at the comma even when the locale uses a comma as its decimal point,
  // so "17,5" reads as 17.
  EXPECT_EQ(LeadingNumber("17,5"), 17.0);
  EXPECT_EQ(LeadingNumber("17.5"), 17.5);
  EXPECT_EQ(FormatCentreMessage({0.5f, 1.25f, 2}),
            "Center of Gravity\n\n    X =     0.50\n    Y =     1.25\n    Z =     2.00");
  EXPECT_EQ(SpecificGravityItem(SpecificGravityTable[2]), "16.477  [Gold(18K) 16.9]");
}

// A box 4 x 6 x 4 mm of triangles, each side a 3 x 3 grid of squares, facing out, turned a
// quarter turn about x or y when asked; whichOut leaves out the faces it names.
std::unique_ptr<CMeshObject> GridBox(char turn, const std::function<bool(std::size_t face, Vector3 normal)>& whichOut) {
  // Each side is n × n squares of two triangles, so there are 18 faces per side and 108 in all.
  // The face index counts them side by side, then along u and v.
  constexpr int n = 3;
  const Vector3 size = {4, 6, 4};
  struct Side {
    Vector3 origin, u, v;
  };
  // The cross product u × v of each side points outward. For example, the top has x × y = +z, and
  // the bottom has y × x = −z.
  const Side sides[] = {{{0, 0, size.z}, {size.x, 0, 0}, {0, size.y, 0}}, {{0, 0, 0}, {0, size.y, 0}, {size.x, 0, 0}},
                        {{0, 0, 0}, {size.x, 0, 0}, {0, 0, size.z}},      {{0, size.y, 0}, {0, 0, size.z}, {size.x, 0, 0}},
                        {{0, 0, 0}, {0, 0, size.z}, {0, size.y, 0}},      {{size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z}}};
  // Both turns are proper rotations, so faces keep facing out and the volume stays 4 × 6 × 4 = 96.
  const auto turned = [&](Vector3 p) -> Vector3 {
    if (turn == 'x') return {p.x, -p.z, p.y};
    if (turn == 'y') return {p.z, p.y, -p.x};
    return p;
  };
  std::vector<Vector3> points;
  std::vector<std::int32_t> indices;
  std::size_t face = 0;
  for (const Side& side : sides) {
    const Vector3 normal = VecCross(side.u, side.v);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        const auto at = [&](int a, int b) {
          return turned({side.origin.x + side.u.x * a / n + side.v.x * b / n, side.origin.y + side.u.y * a / n + side.v.y * b / n,
                         side.origin.z + side.u.z * a / n + side.v.z * b / n});
        };
        for (const auto& triangle : {std::array{at(i, j), at(i + 1, j), at(i + 1, j + 1)},
                                     std::array{at(i, j), at(i + 1, j + 1), at(i, j + 1)}}) {
          // whichOut sees the unturned normal. With turn 'x', the side dropped by normal.z < 0
          // ends up facing +y.
          if (!whichOut(face++, normal)) {
            for (const Vector3& p : triangle) {
              indices.push_back(static_cast<std::int32_t>(points.size()));
              points.push_back(p);
            }
          }
        }
      }
    }
  }
  auto mesh = std::make_unique<CMeshObject>();
  const auto count = static_cast<int>(points.size());
  mesh->SetPoints(count, std::move(points));
  std::vector<std::int32_t> sizes(indices.size() / 3, 3);
  EXPECT_TRUE(mesh->SetFaces(std::move(sizes), std::move(indices)));
  return mesh;
}

// The estimate pairs the crossings of each ray, so a mesh with a hole has no volume that means
// anything: with one triangle taken out, or without its bottom, Volume and Weight say so at every
// orientation instead of a figure, also for a mesh inside a Boolean group. The closed box gives
// at each orientation what the estimate gives, as before, and admesh, an outside checker, finds
// the same volume in it.
TEST_F(EstimateCommandsTest, AMeshThatIsNotClosedShowsNoVolume) {
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  const TempDir folder;
  const std::string open = "The mesh is not closed: the volume is not meaningful";
  std::mt19937 random(60);
  // The range covers every face index of GridBox, 0 to 107.
  std::uniform_int_distribution<std::size_t> anyFace(0, 6 * 18 - 1);
  for (const char turn : {'z', 'x', 'y'}) {
    SCOPED_TRACE(turn);
    const std::size_t taken = anyFace(random);
    const std::vector<std::function<bool(std::size_t, Vector3)>> holes = {
        [&](std::size_t face, Vector3) { return face == taken; },
        [](std::size_t, Vector3 normal) { return normal.z < 0; }};
    // k takes one pass per hole, plus a last pass where the box with one triangle missing is the
    // cutter of a Boolean subtraction inside a larger closed box.
    for (std::size_t k = 0; k <= holes.size(); ++k) {
      ResetScene();
      SetActiveView(&view);
      Headless().messages.clear();
      if (k < holes.size()) {
        Add(GridBox(turn, holes[k]));
      } else {
        auto group = std::make_unique<CBooleanObject>();
        group->SetOperation(kBooleanSubtraction);
        std::unique_ptr<CGeomObject> body = BoxMesh({-1, -1, -1}, {5, 7, 5});
        std::unique_ptr<CGeomObject> cutter = GridBox(turn, holes[0]);
        body->ObjectState = cutter->ObjectState = kStateShown;
        group->members.Append(std::move(body));
        group->members.Append(std::move(cutter));
        Add(std::move(group));
      }
      Headless().AnswerDialog(CVolumeMassDlg::kName, [](DialogModel&) { return kAnswerOk; });
      OnVolume();
      OnWeight();
      ASSERT_EQ(Headless().messages.size(), 2u);
      for (const auto& message : Headless().messages) {
        EXPECT_EQ(message.text, open);
        EXPECT_EQ(message.caption, "Lumidrex");
      }
    }

    ResetScene();
    SetActiveView(&view);
    Headless().messages.clear();
    const CMeshObject* closed = Add(GridBox(turn, [](std::size_t, Vector3) { return false; }));
    // This is computed before the commands run, so the messages can be compared with the
    // formatters applied to the same figure.
    const float volume = ComputeVolume(kEstimateResolution, 0);
    Headless().AnswerDialog(CVolumeMassDlg::kName, [](DialogModel&) { return kAnswerOk; });
    OnVolume();
    OnWeight();
    ASSERT_EQ(Headless().messages.size(), 2u);
    EXPECT_EQ(Headless().messages[0].text, FormatVolumeMessage(volume));
    EXPECT_EQ(Headless().messages[1].text, FormatWeightMessage(volume, CVolumeMassDlg::Items().front()));
    const std::string path = folder.File("box.stl");
    ASSERT_TRUE(StlAsciiWriter(closed, path));
    // The tolerance is 0.1% of the box's 96 mm³.
    EXPECT_NEAR(volume, ReportValue(RunAdmesh(path), "Volume"), 1e-3 * 96);
  }
}

}  // namespace

