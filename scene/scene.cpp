/*
 * Keeps the one global scene: a singly linked object list from head, with tailLink at the link
 * where the next append goes. startLink and iterationEnd bound the walks of NextObject. It also
 * holds the default, overlay and secondary tools and the active viewport. SetActiveView and
 * DeleteListedObjects find the tail again by walking the list, while AddObject appends at tailLink
 * with an undo record. Negative object states are deleted levels, which PushDeletedLevel and
 * PopDeletedLevel shift. Boolean groups can be dissolved into the main list and reformed from the
 * links they saved.
 */
#include "scene/scene.h"

#include <algorithm>
#include <functional>

#include "kernel/boolean_object.h"
#include "scene/undo_history.h"
#include "scene/viewport.h"
#include "services/layer_table.h"

Scene TheScene;

// Tools go before the objects: a tool may still hold addresses into them when it is destroyed.
Scene::~Scene() {
  activeViewport = nullptr;
  overlayTool.reset();
  defaultTool.reset();
  DeleteObjectsUpTo(&head, kEveryObjectState);
}

void ResetScene() {
  TheScene.activeViewport = nullptr;
  // secondaryTool is a plain pointer: it is cleared here, not freed, unlike the overlay and
  // default tools.
  TheScene.secondaryTool = nullptr;
  TheScene.overlayTool.reset();
  TheScene.defaultTool.reset();
  DeleteObjectsUpTo(&TheScene.head, kEveryObjectState);
  TheScene.tailLink = TheScene.startLink = TheScene.iterationEnd = &TheScene.head;
  TheScene.nextObjectId = 0;
  TheScene.pickedGroup = nullptr;
}

CViewport* GetActiveView() { return TheScene.activeViewport; }

CViewport* SetActiveView(CViewport* viewport) {
  CViewport* previous = TheScene.activeViewport;
  // Setting the same viewport, or clearing it, leaves the list links as they are.
  if (viewport == previous) return viewport;
  TheScene.activeViewport = viewport;
  if (viewport == nullptr) return previous;

  TheScene.startLink = TheScene.tailLink = &TheScene.head;
  while (*TheScene.tailLink != nullptr) TheScene.tailLink = &(*TheScene.tailLink)->next;

  // One default tool serves every pane of its document.
  CTool* tool = TheScene.defaultTool.get();
  // A default tool owned by another document keeps its bound viewport.
  if (tool != nullptr && tool->ownerHistory == viewport->documentHistory) {
    tool->boundViewport = viewport;
  }
  return previous;
}

CGeomObject* GetObjectList() { return TheScene.head; }

CTool* GetTool(int which) {
  // A secondary tool takes precedence over the overlay tool.
  CTool* transient = TheScene.secondaryTool != nullptr ? TheScene.secondaryTool
                                                       : TheScene.overlayTool.get();
  CTool* defaultTool = TheScene.defaultTool.get();
  switch (which) {
    case 0:
      return transient != nullptr ? transient : defaultTool;
    case 1:
      // which 1 yields the default tool only when it is unbound or bound to the active viewport.
      if (defaultTool != nullptr && defaultTool->boundViewport != nullptr &&
          defaultTool->boundViewport != TheScene.activeViewport) {
        return nullptr;
      }
      return defaultTool;
    case 2:
      return transient;
    default:
      return nullptr;
  }
}

CGeomObject* NextObject(CGeomObject*& cursor, int state, int kind) {
  if (cursor == nullptr) {
    // A first call snapshots the tail link. With A then B, iterationEnd is B's next link, so
    // appending C stores C there and the walk ends after B.
    cursor = *TheScene.startLink;
    TheScene.iterationEnd = TheScene.tailLink;
  } else {
    cursor = cursor->next;
  }
  // The end marker is read afresh on every step: an append or a dissolve during the walk
  // stores its first object there.
  while (cursor != nullptr && cursor != *TheScene.iterationEnd) {
    // A negative state matches any state, and kind 0 matches any kind.
    if ((state < 0 || cursor->ObjectState == state) && (kind == 0 || cursor->GetKind() == kind)) {
      return cursor;
    }
    cursor = cursor->next;
  }
  // The cursor is reset so the next call starts a new walk.
  cursor = nullptr;
  return nullptr;
}

CGeomObject* AddObject(std::unique_ptr<CGeomObject>& object, int withDefaults) {
  // Without an active viewport nothing is appended; ownership stays with the caller's unique_ptr.
  if (TheScene.activeViewport == nullptr) return object.get();
  RecordUndo(object.get(), kUndoAdded);
  CGeomObject* added = object.release();
  // next is cleared so the appended object ends the list.
  added->next = nullptr;
  *TheScene.tailLink = added;
  TheScene.tailLink = &added->next;
  if (withDefaults != 0) {
    // A program constant, never freed.
    static const std::string gold = "Gold";
    added->ObjectState = kStateSelected;
    added->layer = CurrentLayer;
    added->materialName = &gold;
    added->mappingKind = 0;
    added->mappingFrame = kIdentityMatrix;
    added->flags &= ~kFlagNoDeform;
    added->jewel = 0;
    added->subtractor = 0;
    // Ids are given only with defaults; DuplicateObject numbers its copy itself before passing 0.
    added->id = TheScene.nextObjectId++;
  }
  return added;
}

CGeomObject* DuplicateObject(const CGeomObject* object) {
  if (TheScene.activeViewport == nullptr) return nullptr;
  std::unique_ptr<CGeomObject> copy = object->Clone();
  copy->ObjectState = kStateSelected;
  copy->layer = CurrentLayer;
  copy->id = TheScene.nextObjectId++;
  return AddObject(copy, 0);
}

void DeleteObjectsUpTo(CGeomObject** listHead, int limit) {
  CGeomObject** link = listHead;
  while (*link != nullptr) {
    CGeomObject* object = *link;
    // Each object with a state at or below limit is unlinked through the link pointer, so head
    // updates too. tailLink is not touched; NewScene and ResetScene reset it afterwards.
    if (object->ObjectState <= limit) {
      *link = object->next;
      delete object;
    } else {
      link = &object->next;
    }
  }
}

void DeleteListedObjects(std::vector<CGeomObject*> objects) {
  if (objects.empty()) return;
  // Sorted in place: the list may be long, and memory short.
  std::sort(objects.begin(), objects.end(), std::less<>());
  CGeomObject** link = &TheScene.head;
  while (*link != nullptr) {
    CGeomObject* object = *link;
    // Each object is looked up in the sorted copy, so the pass costs n log m for n objects and m
    // targets.
    if (std::binary_search(objects.begin(), objects.end(), object, std::less<>())) {
      *link = object->next;
      if (TheScene.pickedGroup == object) TheScene.pickedGroup = nullptr;
      delete object;
    } else {
      link = &object->next;
    }
  }
  // The tail, or the end of a walk, may have been the next link of a deleted object.
  TheScene.startLink = TheScene.tailLink = &TheScene.head;
  while (*TheScene.tailLink != nullptr) TheScene.tailLink = &(*TheScene.tailLink)->next;
  // iterationEnd moves too, so a walk in progress now ends at the new tail.
  TheScene.iterationEnd = TheScene.tailLink;
}

void PushDeletedLevel() {
  // Every object is visited (-1 matches any state). Only negative states go one level deeper, e.g.
  // -1 to -2, each with an undo record.
  for (CGeomObject* object = nullptr; NextObject(object, -1, 0) != nullptr;) {
    if (object->ObjectState >= 0) continue;
    RecordUndo(object, kUndoLevelPushed);
    object->ObjectState -= 1;
  }
}

void PopDeletedLevel() {
  for (CGeomObject* object = nullptr; NextObject(object, -1, 0) != nullptr;) {
    // Deeper levels rise by one, e.g. -3 to -2; exactly -1 returns to selected.
    if (object->ObjectState < -1) {
      RecordUndo(object, kUndoLevelPopped);
      object->ObjectState += 1;
    } else if (object->ObjectState == -1) {
      ChangeObjectState(object, kStateSelected);
    }
  }
}

namespace {

void DissolveGroup(CBooleanObject* group) {
  // The raised operation code is how ToggleGroupLink later tells a dissolved group. Its members
  // are spliced in at the tail, and savedLink and savedLastMember record where they went.
  group->ObjectState -= kAbsorbedOffset;
  group->SetOperation(group->Operation() + kBooleanDissolvedCode);
  CGeomObject* last = nullptr;
  CGeomObject* first = group->members.Release(&last);
  *TheScene.tailLink = first;
  group->savedLink = TheScene.tailLink;
  group->savedLastMember = last;
  // With no members the tail stays, and savedLastMember stays null, so ReformGroup only restores
  // the codes.
  if (last != nullptr) TheScene.tailLink = &last->next;
}

void ReformGroup(CBooleanObject* group) {
  group->ObjectState += kAbsorbedOffset;
  group->SetOperation(group->Operation() - kBooleanDissolvedCode);
  CGeomObject** link = group->savedLink;
  CGeomObject* last = group->savedLastMember;
  group->savedLink = nullptr;
  group->savedLastMember = nullptr;
  if (last == nullptr) return;
  // Cut after the last member and put whatever followed it back into the saved link, so an
  // object appended while the group was dissolved stays in the list.
  CGeomObject* first = *link;
  CGeomObject* following = last->next;
  *link = following;
  last->next = nullptr;
  group->members.Adopt(first, last);
  // When nothing followed the last member, the saved link is again the tail.
  if (following == nullptr) TheScene.tailLink = link;
}

}  // namespace

void ToggleGroupLink(CGeomObject* object, int dissolve) {
  if (object->GetKind() != kKindBoolean) return;
  auto* group = static_cast<CBooleanObject*>(object);
  const bool dissolved = group->Operation() >= kBooleanDissolvedCode;
  // Repeated calls in the same direction do nothing.
  if (dissolve != 0 && !dissolved) {
    DissolveGroup(group);
  } else if (dissolve == 0 && dissolved) {
    ReformGroup(group);
  }
}

int IsJewelObject(const CGeomObject* object) {
  switch (object->GetKind()) {
    case kKindBoolean: {
      const auto* group = static_cast<const CBooleanObject*>(object);
      const CGeomObject* member = group->members.head();
      // A subtraction is judged by its first member, the body, alone.
      if (group->Operation() == kBooleanSubtraction) return member != nullptr && IsJewelObject(member);
      // Other operations need every member to be a jewel; a group with no members counts as one.
      for (; member != nullptr; member = member->next) {
        if (!IsJewelObject(member)) return 0;
      }
      return 1;
    }
    case kKindCurve:
    case kKindAxisLine:
      return 0;
    case kKindGem:
      return 1;
    default:
      return object->jewel != 0 ? 1 : 0;
  }
}

int IsSuperSubtractor(const CGeomObject* object) { return object->subtractor; }
