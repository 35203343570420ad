#include "kernel/object_list_file.h"

#include <memory>
#include <vector>

#include "kernel/object_kind_registry.h"
#include "kernel/object_stream.h"

namespace {

constexpr unsigned char kRecordStart = ':';
constexpr unsigned char kAltRecordStart = '%';
constexpr unsigned char kEndByte = '#';
constexpr unsigned char kAltEndByte = 0xFF;
// Objects in these states are not read back: removed curves and temporary marks.
constexpr std::int32_t kFirstDroppedState = 4;

bool MagicMatches() {
  for (std::size_t i = 0; i < kDesignFileMagicBytes; ++i) {
    char c = 0;
    // A magic cut short reads as zero bytes, which never match.
    ReadObjectBytes(&c, 1);
    if (c != kDesignFileMagic[i]) return false;
  }
  return true;
}

}  // namespace

int ReadObjectList(CGeomObject** list, int withMagic, ObjectListLoss* loss) {
  *list = nullptr;
  ObjectListLoss ignored;
  if (loss == nullptr) loss = &ignored;
  *loss = {};
  if (withMagic != 0 && !MagicMatches()) return -1;

  std::vector<std::unique_ptr<CGeomObject>> kept;
  // Every pass consumes at least one byte, and the end of the input ends the list. A record that
  // fails the stream leaves nothing more to read: the next pass ends the list there.
  for (;;) {
    unsigned char c = 0;
    if (ReadObjectBytes(&c, 1) == 0) {
      // How much followed the end, the reader cannot know.
      loss->endedEarly = true;
      break;
    }
    if (c == kEndByte || c == kAltEndByte) break;
    if (c != kRecordStart && c != kAltRecordStart) continue;  // stray byte between records
    // An unknown kind code yields nothing and the scan goes on after it; a record that fails
    // comes back as a bad record and is kept as a deleted object.
    std::unique_ptr<CGeomObject> object = ReadObject();
    // Cut short by the end of the input, a record is no damaged one: the file ends there.
    const bool cut = ObjectStreamFailed() || ObjectStreamEndedInRecord();
    const bool whole = !cut && object != nullptr && object->ObjectState != kStateBadRecord;
    if (!whole && !cut) ++loss->damaged;
    if (object == nullptr) continue;
    if (object->ObjectState >= kFirstDroppedState || object->layer < 0) continue;
    if (whole) ++loss->readWhole;
    kept.push_back(std::move(object));
  }

  CGeomObject** link = list;
  for (std::unique_ptr<CGeomObject>& object : kept) {
    *link = object.release();
    link = &(*link)->next;
  }
  *link = nullptr;
  return static_cast<int>(kept.size());
}

void WriteObjectList(CGeomObject* head) {
  WriteObjectBytes(kDesignFileMagic, kDesignFileMagicBytes);
  for (CGeomObject* object = head; object != nullptr; object = object->next) {
    if (object->ObjectState < 0 || !HasObjectRecord(*object)) continue;
    WriteObjectBytes(&kRecordStart, 1);
    object->Write();
  }
  WriteObjectBytes(&kEndByte, 1);
}
