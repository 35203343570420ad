#include "app/document_policy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/vorn_doc.h"
#include "current_folder.h"
#include "kernel/block_object.h"
#include "kernel/boolean_object.h"
#include "kernel/curve_object.h"
#include "kernel/gem_object.h"
#include "kernel/mesh_object.h"
#include "kernel/object_list_file.h"
#include "kernel/surface_object.h"
#include "document_fixture.h"
#include "pipe_writer.h"
#include "record_fixture.h"
#include "scene/design_file.h"
#include "services/file_names.h"
#include "services/hotkeys_dialog.h"
#include "services/view_pictures.h"

namespace {

// The main frame's windows: at most one child, whose document shows in one pane.
class FakeFrames : public DocumentFrames {
 public:
  ~FakeFrames() { document.reset(); }
  CVornDoc* ActiveDocument() override { return document.get(); }
  CVornDoc* OpenFirstChildWindow() override {
    ++childWindows;
    document = std::make_unique<CVornDoc>();
    document->AddView(&pane);
    document->SetRecentFileSink([this](const std::string& path) { recent.push_back(path); });
    return document.get();
  }
  void UpdateFrameTitle() override { titles.push_back(document->GetTitle()); }

  CanvasPane pane;
  std::unique_ptr<CVornDoc> document;
  int childWindows = 0;
  std::vector<std::string> recent;
  std::vector<std::string> titles;
};

class DocumentPolicyTest : public DocumentTest {
 protected:
  void TearDown() override {
    frames.reset();
    DocumentTest::TearDown();
  }

  // A design of count curves in the test's folder.
  std::string Design(const std::string& name, int count) {
    return dir.Write(name, DesignFile(std::vector<Bytes>(static_cast<std::size_t>(count), CurveRecord())));
  }

  std::unique_ptr<FakeFrames> frames = std::make_unique<FakeFrames>();
};

TEST_F(DocumentPolicyTest, OpeningASecondDesignKeepsTheOneDocument) {
  const std::string first = Design("first.lxd", 1);
  const std::string second = Design("second.lxd", 2);
  CVornDoc* document = OpenDocumentFile(*frames, first);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetTitle(), "first.lxd");
  const int redraws = frames->pane.redraws;

  OpenOutcome outcome = OpenOutcome::kFailed;
  EXPECT_EQ(OpenDocumentFile(*frames, second, &outcome), document);
  EXPECT_EQ(outcome, OpenOutcome::kOpened);
  EXPECT_EQ(frames->childWindows, 1);
  EXPECT_EQ(document->GetPathName(), second);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(SceneObjectCount(), 2);
  EXPECT_GT(frames->pane.redraws, redraws);
  EXPECT_EQ(frames->recent, (std::vector<std::string>{first, second}));
  EXPECT_EQ(frames->titles, (std::vector<std::string>{"first.lxd", "second.lxd"}));
  EXPECT_TRUE(Headless().messages.empty());
}

TEST_F(DocumentPolicyTest, TheSaveQuestionDecidesWhetherTheNextDesignOpens) {
  const std::string question = "Save changes to first.lxd?";
  // A read-only design is saved under a name asked for; the chosen name lies in no folder when
  // the save is to fail.
  struct Case {
    std::string name;
    int answer;
    bool readOnly;
    std::optional<std::string> chosen;
    bool opens;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"yes", kAnswerYes, false, {}, true, {question}},
      {"no", kAnswerNo, false, {}, true, {question}},
      {"cancel", kAnswerCancel, false, {}, false, {question}},
      {"yes, then no name", kAnswerYes, true, std::nullopt, false, {question}},
      {"yes, failing save", kAnswerYes, true, "missing/first.lxd", false,
       {question, "Cannot write to file!\n" + dir.File("missing/first.lxd")}},
  };
  for (const Case& c : cases) {
    frames = std::make_unique<FakeFrames>();
    std::filesystem::remove(dir.File("first.bak"));
    const std::string first = Design("first.lxd", 1);
    const std::string second = Design("second.lxd", 2);
    CVornDoc* document = OpenDocumentFile(*frames, first);
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(true);
    if (c.readOnly) chmod(first.c_str(), 0444);
    Headless().messages.clear();
    Headless().messageAnswers = {c.answer};
    if (c.readOnly) AnswerFileDialog(c.chosen ? std::optional(dir.File(*c.chosen)) : std::nullopt);

    OpenOutcome outcome = OpenOutcome::kFailed;
    EXPECT_EQ(OpenDocumentFile(*frames, second, &outcome), c.opens ? document : nullptr) << c.name;
    EXPECT_EQ(outcome, c.opens ? OpenOutcome::kOpened : OpenOutcome::kCancelled) << c.name;
    EXPECT_EQ(MessageTexts(), c.messages) << c.name;
    EXPECT_EQ(Headless().messages[0].caption, "Lumidrex 5.1");
    EXPECT_EQ(Headless().messages[0].buttons, kMessageYesNoCancel);
    // Only a save in place leaves the backup of the old design.
    EXPECT_EQ(std::filesystem::exists(dir.File("first.bak")), c.answer == kAnswerYes && !c.readOnly) << c.name;
    EXPECT_EQ(document->GetPathName(), c.opens ? second : first) << c.name;
    EXPECT_EQ(document->IsModified(), !c.opens) << c.name;
    EXPECT_EQ(SceneObjectCount(), c.opens ? 2 : 1) << c.name;
    EXPECT_EQ(frames->childWindows, 1);
    chmod(first.c_str(), 0644);
  }
}

TEST_F(DocumentPolicyTest, FileNewIsUntitledAndSaveNeverOverwritesAFileCalledUntitled) {
  const CurrentFolder folder(dir.path());
  const std::string untitled = dir.Write("Untitled", std::string_view("someone else's file"));
  const Bytes before = ReadWholeFile(untitled);
  CVornDoc* document = OpenDocumentFile(*frames, Design("first.lxd", 1));
  ASSERT_NE(document, nullptr);
  document->SetModifiedFlag(true);
  Headless().messageAnswers = {kAnswerNo};
  const int redraws = frames->pane.redraws;

  OnFileNew(*frames);
  EXPECT_EQ(frames->ActiveDocument(), document);
  EXPECT_EQ(document->GetPathName(), "");
  EXPECT_EQ(document->GetTitle(), "Untitled");
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(SceneObjectCount(), 0);
  EXPECT_GT(frames->pane.redraws, redraws);
  EXPECT_EQ(frames->titles.back(), "Untitled");

  document->SetModifiedFlag(true);
  AnswerFileDialog(std::nullopt);
  OnFileSave(*frames);
  ASSERT_EQ(Headless().fileRequests.size(), 1u);
  EXPECT_EQ(Headless().fileRequests[0].defaultName, "Untitled.lxd");
  EXPECT_EQ(ReadWholeFile(untitled), before);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentPolicyTest, SaveAsAlwaysAsksAndRenamesTheDocument) {
  const std::string first = Design("first.lxd", 1);
  CVornDoc* document = OpenDocumentFile(*frames, first);
  ASSERT_NE(document, nullptr);
  AnswerFileDialog(dir.File("copy"));
  OnFileSaveAs(*frames);
  EXPECT_EQ(document->GetPathName(), dir.File("copy.lxd"));
  EXPECT_EQ(frames->titles.back(), "copy.lxd");
  EXPECT_EQ(frames->recent, (std::vector<std::string>{first, dir.File("copy.lxd")}));
  EXPECT_EQ(ReadWholeFile(dir.File("copy.lxd")), ReadWholeFile(first));
}

// The design on screen as a save would write it.
Bytes SceneBytes() {
  return CaptureWrite([] { WriteObjectList(GetObjectList()); });
}

int ShownObjectCount() {
  int count = 0;
  for (const CGeomObject* object = GetObjectList(); object != nullptr; object = object->next) {
    if (object->ObjectState >= 0) ++count;
  }
  return count;
}

// The open is refused before the save question, so the design on screen, its name and its
// unsaved changes stay; without a window none is made.
TEST_F(DocumentPolicyTest, AFileThatIsNoDesignIsRefusedBeforeTheDesignOnScreenGoes) {
  struct Case {
    std::string name;
    bool withWindow;
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"missing", true, "missing.lxd", "Cannot open file!"},
      {"older version", true, "older.lxd", "Invalid file format!"},
      {"foreign", true, "notes.txt", "Invalid file format!"},
      {"cut inside the magic", true, "cut.lxd", "Invalid file format!"},
      {"a folder", true, "", "Invalid file format!"},
      {"foreign, first window", false, "notes.txt", "Invalid file format!"},
  };
  dir.Write("older.lxd", std::string_view("TALVERNOSIGN0099:#"));
  dir.Write("notes.txt", std::string_view("a letter to a customer, no design at all"));
  dir.Write("cut.lxd", std::string_view("TALVERNO"));
  const std::string first = Design("first.lxd", 2);
  for (const Case& c : cases) {
    frames = std::make_unique<FakeFrames>();
    CVornDoc* document = c.withWindow ? OpenDocumentFile(*frames, first) : nullptr;
    if (c.withWindow) {
      ASSERT_NE(document, nullptr);
      document->SetModifiedFlag(true);
    }
    const Bytes before = SceneBytes();
    const std::vector<std::string> titles = frames->titles;
    Headless().messages.clear();
    const std::string path = c.file.empty() ? dir.path() : dir.File(c.file);

    OpenOutcome outcome = OpenOutcome::kOpened;
    EXPECT_EQ(OpenDocumentFile(*frames, path, &outcome), nullptr) << c.name;
    EXPECT_EQ(outcome, OpenOutcome::kFailed) << c.name;
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message + "\n" + path}) << c.name;
    EXPECT_EQ(frames->document.get(), document) << c.name;
    EXPECT_EQ(frames->childWindows, c.withWindow ? 1 : 0) << c.name;
    EXPECT_EQ(frames->titles, titles) << c.name;
    EXPECT_EQ(frames->recent, c.withWindow ? std::vector<std::string>{first} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(SceneBytes(), before) << c.name;
    if (!c.withWindow) continue;
    EXPECT_EQ(document->GetPathName(), first) << c.name;
    EXPECT_TRUE(document->IsModified()) << c.name;
    EXPECT_EQ(ShownObjectCount(), 2) << c.name;
  }
}

// A design that comes through a pipe is read once, for the check and the open alike: it opens over
// the design on screen, whatever the save question's answer, and input that is no design leaves
// the design on screen as it was, under its name.
TEST_F(DocumentPolicyTest, ADesignThroughAPipeOpensOrLeavesTheDesignOnScreen) {
  const Bytes design = DesignFile(std::vector<Bytes>(3, CurveRecord()));
  struct Case {
    std::string name;
    std::string input;
    int answer;
    bool opens;
  };
  const Case cases[] = {
      {"a design, the one on screen left unsaved", std::string(design.begin(), design.end()), kAnswerNo, true},
      {"a design, the one on screen saved first", std::string(design.begin(), design.end()), kAnswerYes, true},
      {"no design", "a letter to a customer, no design at all", kAnswerYes, false},
  };
  for (const Case& c : cases) {
    frames = std::make_unique<FakeFrames>();
    std::filesystem::remove(dir.File("first.bak"));
    const std::string first = Design("first.lxd", 1);
    CVornDoc* document = OpenDocumentFile(*frames, first);
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(true);
    Headless().messages.clear();
    Headless().messageAnswers = {c.answer};
    PipeWriter pipe(c.input, 0, 0);
    ASSERT_TRUE(pipe.Started());

    OpenOutcome outcome = OpenOutcome::kFailed;
    EXPECT_EQ(OpenDocumentFile(*frames, pipe.Path(), &outcome), c.opens ? document : nullptr) << c.name;
    EXPECT_EQ(outcome, c.opens ? OpenOutcome::kOpened : OpenOutcome::kFailed) << c.name;
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.opens ? "Save changes to first.lxd?"
                                                               : "Invalid file format!\n" + pipe.Path()})
        << c.name;
    EXPECT_EQ(std::filesystem::exists(dir.File("first.bak")), c.opens && c.answer == kAnswerYes) << c.name;
    EXPECT_EQ(SceneObjectCount(), c.opens ? 3 : 1) << c.name;
    EXPECT_EQ(document->GetPathName(), c.opens ? pipe.Path() : first) << c.name;
    EXPECT_EQ(document->IsModified(), !c.opens) << c.name;
  }
}

// A design file, unlike a pipe, is read again after the save question: opening the design on screen
// from its own file, saved at that question, opens what the save wrote.
TEST_F(DocumentPolicyTest, ADesignSavedAtTheQuestionOpensAsSaved) {
  const std::string first = Design("first.lxd", 1);
  CVornDoc* document = OpenDocumentFile(*frames, first);
  ASSERT_NE(document, nullptr);
  SetActiveView(&frames->pane);
  auto curve = std::make_unique<CCurveObject>();
  curve->SetPoints(2, {{0, 0, 0}, {1, 1, 1}});
  ASSERT_NE(AddObject(curve, 1), nullptr);
  document->SetModifiedFlag(true);
  Headless().messageAnswers = {kAnswerYes};
  EXPECT_EQ(OpenDocumentFile(*frames, first), document);
  EXPECT_EQ(SceneObjectCount(), 2);
  EXPECT_FALSE(document->IsModified());
}

// A group of two curves, as its record stands in a design.
Bytes GroupRecord() {
  CBooleanObject group;
  group.SetOperation(kBooleanUnion);
  group.members.Append(ReadRecordAs<CCurveObject>(CurveRecord()));
  group.members.Append(ReadRecordAs<CCurveObject>(CurveRecord({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}})));
  return CaptureWrite([&] { group.Write(); });
}

Bytes Cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// A design cut at any byte after its magic opens, and inserts, with the objects read whole, and
// says after how many of them the file ends: one record missing or all of them alike. Lacking only
// its end byte, it keeps every object and claims no more. Opened so, it stays out of the recent
// files.
TEST_F(DocumentPolicyTest, ADesignCutAnywhereSaysAfterHowManyObjectsItEnds) {
  const Bytes group = GroupRecord();
  const std::vector<Bytes> records = {CurveRecord(), group, CurveRecord()};
  const Bytes whole = DesignFile(records);
  const std::size_t magic = 16;
  // Cut right after one of its members, the group keeps the members read, though it is not whole.
  const std::size_t groupStart = magic + 1 + records[0].size() + 1;
  const std::size_t lastMember = 1 + CurveRecord({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}}).size();
  const std::size_t afterMembers[] = {groupStart + group.size() - 1 - lastMember, groupStart + group.size() - 1};
  const std::string path = dir.File("ring.lxd");
  for (std::size_t keep = magic; keep < whole.size(); ++keep) {
    SCOPED_TRACE(keep);
    // The records the cut leaves whole, each with its ':' in front.
    int readWhole = 0;
    std::size_t end = magic;
    for (const Bytes& record : records) {
      end += 1 + record.size();
      if (end <= keep) ++readWhole;
    }
    const int shown = readWhole + (keep == afterMembers[0] || keep == afterMembers[1] ? 1 : 0);
    const std::vector<std::string> told = {"The file " + path + " ends early: the objects after the first " +
                                           std::to_string(readWhole) + " could not be read"};
    dir.Write("ring.lxd", Cut(whole, keep));
    frames = std::make_unique<FakeFrames>();
    Headless().messages.clear();
    OpenOutcome outcome = OpenOutcome::kFailed;
    CVornDoc* document = OpenDocumentFile(*frames, path, &outcome);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(outcome, OpenOutcome::kOpened);
    EXPECT_EQ(ShownObjectCount(), shown);
    EXPECT_EQ(MessageTexts(), told);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(frames->recent.empty());

    // Inserted into the design just opened, it says the same and adds the same.
    Headless().messages.clear();
    InsertDocumentFile(path);
    EXPECT_EQ(ShownObjectCount(), 2 * shown);
    EXPECT_EQ(MessageTexts(), told);
  }
}

// The same of a design with one object of every kind, each record cut at every byte: no cut is
// taken for a damaged record, and the message names the objects read whole before it.
TEST_F(DocumentPolicyTest, ADesignOfEveryKindCutAnywhereSaysAfterHowManyObjectsItEnds) {
  auto surface = std::make_unique<CSurfaceObject>();
  ASSERT_TRUE(surface->SetGrid(3, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 1, 0},
                                      {0, 2, 0}, {1, 2, 0}, {2, 2, 0}}));
  auto mesh = std::make_unique<CMeshObject>();
  mesh->SetPoints(4, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  mesh->SetFaces({3, 3, 3, 3}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
  auto block = std::make_unique<CBlockObject>();
  block->frontEndType = kBlockEndRound;
  block->thickness = 1;
  block->radius = 0.25f;
  block->SetProfiles({{{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 4}});
  block->Rebuild();
  auto group = std::make_unique<CBooleanObject>();
  group->SetOperation(kBooleanSubtraction);
  group->members.Append(ReadRecordAs<CCurveObject>(CurveRecord()));
  group->members.Append(ReadRecordAs<CCurveObject>(CurveRecord()));
  auto gem = std::make_unique<CGemObject>();
  gem->SetLibraryIndex(2);
  std::vector<Bytes> records;
  for (CGeomObject* object : std::initializer_list<CGeomObject*>{surface.get(), mesh.get(), block.get(), group.get(),
                                                                  gem.get()}) {
    records.push_back(CaptureWrite([object] { object->Write(); }));
  }
  records.push_back(AxisLineRecord(1, 2.0f));
  const Bytes whole = DesignFile(records);
  const std::string path = dir.File("every.lxd");
  for (std::size_t keep = 16; keep < whole.size(); ++keep) {
    SCOPED_TRACE(keep);
    int readWhole = 0;
    std::size_t end = 16;
    for (const Bytes& record : records) {
      end += 1 + record.size();
      if (end <= keep) ++readWhole;
    }
    dir.Write("every.lxd", Cut(whole, keep));
    frames = std::make_unique<FakeFrames>();
    Headless().messages.clear();
    ASSERT_NE(OpenDocumentFile(*frames, path), nullptr);
    const std::vector<std::string> told = {"The file " + path + " ends early: the objects after the first " +
                                           std::to_string(readWhole) + " could not be read"};
    ASSERT_EQ(MessageTexts(), told);
    // A group cut after a member keeps what it read.
    const int opened = ShownObjectCount();
    ASSERT_GE(opened, readWhole);
    ASSERT_LE(opened, readWhole + 1);
    Headless().messages.clear();
    InsertDocumentFile(path);
    ASSERT_EQ(ShownObjectCount(), 2 * opened);
    ASSERT_EQ(MessageTexts(), told);
  }
}

// Records the reader skips as damaged it counts, on Open and Insert alike; after the last of them
// the file may also end early.
TEST_F(DocumentPolicyTest, RecordsOfAnUnknownKindAreCounted) {
  const Bytes unknownKind = Words({77, 1, 2, 3});
  const std::string path = dir.File("ring.lxd");
  const std::string damaged = "2 objects could not be read from " + path + ".";
  for (const bool withEnd : {true, false}) {
    SCOPED_TRACE(withEnd);
    dir.Write("ring.lxd", DesignFile({unknownKind, CurveRecord(), unknownKind, CurveRecord()}, withEnd));
    std::vector<std::string> told = {damaged};
    if (!withEnd) told[0] += "\nThe file " + path + " ends early: the objects after the first 2 could not be read";
    frames = std::make_unique<FakeFrames>();
    Headless().messages.clear();
    ASSERT_NE(OpenDocumentFile(*frames, path), nullptr);
    EXPECT_EQ(ShownObjectCount(), 2);
    EXPECT_EQ(MessageTexts(), told);
    Headless().messages.clear();
    InsertDocumentFile(path);
    EXPECT_EQ(ShownObjectCount(), 4);
    EXPECT_EQ(MessageTexts(), told);
  }

  // A whole design says nothing and is listed.
  Headless().messages.clear();
  const Bytes whole = DesignFile({CurveRecord(), CurveRecord()});
  dir.Write("whole.lxd", whole);
  ASSERT_NE(OpenDocumentFile(*frames, dir.File("whole.lxd")), nullptr);
  EXPECT_TRUE(Headless().messages.empty());
  EXPECT_FALSE(frames->document->ReadLoss().Any());
  EXPECT_EQ(frames->recent, std::vector<std::string>{dir.File("whole.lxd")});
}

// The first plain Save of such a design asks before it writes over the file: Yes writes over it,
// No asks for another name, Cancel writes nothing. Once saved under its own name it asks no more.
TEST_F(DocumentPolicyTest, TheFirstSaveOverADesignCutShortAsksFirst) {
  const Bytes design = DesignFile({CurveRecord(), GroupRecord()});
  const Bytes damaged = Cut(design, design.size() - 10);
  struct Case {
    std::string name;
    int answer;
    bool overwritten;
    bool copied;
  };
  const Case cases[] = {
      {"yes", kAnswerYes, true, false},
      {"no, then a new name", kAnswerNo, false, true},
      {"cancel", kAnswerCancel, false, false},
  };
  for (const Case& c : cases) {
    frames = std::make_unique<FakeFrames>();
    std::filesystem::remove(dir.File("copy.lxd"));
    const std::string path = dir.Write("ring.lxd", damaged);
    CVornDoc* document = OpenDocumentFile(*frames, path);
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(true);
    Headless().messages.clear();
    Headless().messageAnswers = {c.answer};
    if (c.copied) AnswerFileDialog(dir.File("copy.lxd"));

    OnFileSave(*frames);
    ASSERT_EQ(Headless().messages.size(), 1u) << c.name;
    EXPECT_EQ(Headless().messages[0].text, "The file " + path +
                                               " ends early: the objects after the first 1 could not be read\nSave "
                                               "changes to ring.lxd?")
        << c.name;
    EXPECT_EQ(Headless().messages[0].buttons, kMessageYesNoCancel) << c.name;
    EXPECT_EQ(ReadWholeFile(path) != damaged, c.overwritten) << c.name;
    EXPECT_EQ(std::filesystem::exists(dir.File("copy.lxd")), c.copied) << c.name;
    EXPECT_EQ(document->GetPathName(), c.copied ? dir.File("copy.lxd") : path) << c.name;
    EXPECT_EQ(document->IsModified(), c.answer == kAnswerCancel) << c.name;
    if (c.answer == kAnswerCancel) continue;

    // Saved once under its name, the document saves in place without asking.
    Headless().messages.clear();
    document->SetModifiedFlag(true);
    OnFileSave(*frames);
    EXPECT_TRUE(Headless().messages.empty()) << c.name;
    EXPECT_FALSE(document->IsModified()) << c.name;
  }
}

// A design opened without a prompt, as at start-up, from a drop or from the recent files, is
// where a prompt with no folder of its own starts, as Open and Save As do: Save Views, the
// hotkey file.
TEST_F(DocumentPolicyTest, PromptsStartBesideADesignOpenedWithoutOne) {
  Headless().viewArea = Picture::Blank(4, 4);
  std::filesystem::create_directory(dir.File("rings"));
  const std::string ring = dir.Write("rings/ring.lxd", DesignFile({CurveRecord()}));
  CHotkeysDlg hotkeys;
  const std::function<void()> prompts[] = {[] { SaveViewPicture(); }, [&hotkeys] { hotkeys.OnSaveHotkeyFile(); }};
  for (const auto& prompt : prompts) {
    ResetFileDialogMemory();
    frames = std::make_unique<FakeFrames>();
    OpenStartupDocument(*frames, ring);
    Headless().fileRequests.clear();
    Headless().fileAnswers = {std::nullopt};
    prompt();
    ASSERT_EQ(Headless().fileRequests.size(), 1u);
    EXPECT_EQ(Headless().fileRequests[0].initialFolder, dir.File("rings"));
  }
}

TEST_F(DocumentPolicyTest, StartUpOpensTheNamedDesignOrGoesOnWithANewOne) {
  struct Case {
    std::string name, file, title;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"none named", "", "Untitled", {}},
      {"a design", Design("ring.lxd", 2), "ring.lxd", {}},
      {"a bad file", dir.Write("bad.lxd", std::string_view("not a design")), "Untitled",
       {"Invalid file format!\n" + dir.File("bad.lxd")}},
  };
  for (const Case& c : cases) {
    frames = std::make_unique<FakeFrames>();
    Headless().messages.clear();
    OpenStartupDocument(*frames, c.file);
    EXPECT_EQ(frames->childWindows, 1) << c.name;
    EXPECT_EQ(frames->document->GetTitle(), c.title) << c.name;
    EXPECT_EQ(SceneObjectCount(), c.title == "Untitled" ? 0 : 2) << c.name;
    EXPECT_EQ(MessageTexts(), c.messages) << c.name;
  }
}

}  // namespace
