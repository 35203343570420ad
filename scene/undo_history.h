#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kernel/geom_object.h"
#include "scene/tool.h"

class CViewport;

// Record types. Applying a record turns it into its inverse, so the same step redoes what it
// undid.
enum UndoType : std::int32_t {
  kUndoAdded = 0,          // state - 99: the object disappears
  kUndoReadded = 1,        // state + 99: it returns
  kUndoChanged = 2,        // contents swapped with the saved clone
  kUndoMarksChanged = 3,   // the same, for control-point marks and edits recorded alike
  kUndoLevelPushed = 4,    // state + 1
  kUndoLevelPopped = 5,    // state - 1
  kUndoGroupFormed = 6,    // dissolves the group
  kUndoGroupDissolved = 7, // re-forms the group
  kUndoStateChanged = 8,   // state exchanged with the saved one
};

// One record of an undo step.
struct UndoStep {
  // Applies the record and turns it into its inverse.
  void Invert();

  CGeomObject* object = nullptr;
  // Types 2 and 3: the object's contents when the record was made. Its own next stays null.
  std::unique_ptr<CGeomObject> clone;
  std::int32_t type = kUndoAdded;
  // Type 8: the object's state when the record was made. Exchanged like a clone's, so a state that
  // changed unrecorded in between (a layer hidden) comes back as it was, not shifted.
  std::int32_t state = 0;
};

inline constexpr int kUndoSlots = 128;

// The document's ring of undo steps. One slot after the current step always stays empty as the
// boundary between undo and redo, so at most 127 steps can be undone in a row.
class CUndoHistory {
 public:
  CUndoHistory() = default;
  // Leaves no tool bound to the document.
  virtual ~CUndoHistory();
  CUndoHistory(const CUndoHistory&) = delete;
  CUndoHistory& operator=(const CUndoHistory&) = delete;

  // The next view's viewport of the document, made the drawing target; null after the last.
  virtual CViewport* NextView() { return nullptr; }
  virtual void SetModified(int flag) { (void)flag; }

  // Frees every step; the next record opens a new one.
  void Clear();
  void BeginStep() { newStep = 1; }
  // Where the history stands, and taking back every record made since, newest first, so that
  // the objects are as they were then.
  struct Mark {
    std::int32_t index;
    std::size_t records;
    std::int32_t newStep;
    std::uint64_t step;
  };
  Mark CurrentMark() const {
    const auto slot = static_cast<std::size_t>(index);
    return {index, ring[slot].size(), newStep, stepNumbers[slot]};
  }
  // Whether the slot holds the step the mark was taken in, not one that took its slot later.
  bool HoldsMarkedStep(const Mark& mark, int slot) const {
    return slot == mark.index && stepNumbers[static_cast<std::size_t>(slot)] == mark.step;
  }
  // The records made since the mark.
  std::size_t RecordsSince(const Mark& mark) const;
  // Also appends to madeObjects, while its capacity lasts, every object whose addition it takes
  // back: nothing refers to those any more.
  void RollBackTo(const Mark& mark, std::vector<CGeomObject*>* madeObjects = nullptr);
  void Record(CGeomObject* object, int type);
  // Records the object's state alone, however large the object, before a change of state.
  void RecordState(CGeomObject* object);
  // 1 when a step was applied, 0 at the end of the history.
  int Undo();
  int Redo();

  // Each slot holds one step. Its records are applied from the back, and applying a step
  // reverses their order.
  std::array<std::vector<UndoStep>, kUndoSlots> ring;
  // The slot of the current step.
  std::int32_t index = 0;
  // Each slot's step, numbered as steps open, so a roll-back tells the step it began in from one
  // that took its slot after an undo.
  std::array<std::uint64_t, kUndoSlots> stepNumbers{};
  std::uint64_t stepsOpened = 0;
  // Set: the next record opens a new step. A new history starts one with its first record.
  std::int32_t newStep = 1;
  // A tool the history holds for its document.
  std::unique_ptr<CTool> ownedTool;
};

// Exchanges the contents of two objects of the same class; a group also exchanges its members'
// contents pair by pair, so each group keeps its own member objects.
void SwapObjectContents(CGeomObject* a, CGeomObject* b);

// The scene-level entries work on the active viewport's document and do nothing (0) without one.
void RecordUndo(CGeomObject* object, int type);
// Gives the object the state, also without an active viewport, recorded as a change of state
// alone.
void ChangeObjectState(CGeomObject* object, int state);
void BeginUndoStep();
// Takes back the current step, but only once it has received records.
int UndoOpenStep();
// Edit > Undo and Redo of the pick tools: one step, then every view redrawn; at the end of the
// history "No more undo!" or "No more redo!".
int UndoCommand();
int RedoCommand();

// Runs a command or a tool's handling of one event. Running out of memory there ends the work
// with "Not enough memory to perform operations!", never the program: what it had recorded in the
// active document's history is taken back, so the design is as it was, the objects it had made are
// freed, so that the next command has the memory it had before, and the views redraw. A drag's
// move, which first takes back the drag's step, leaves the design as at the drag's start.
void RunWithinMemory(const std::function<void()>& work);
