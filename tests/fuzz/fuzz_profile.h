#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/qt/qt_settings_store.h"

// The user's profile as any program may have left it: the input is the whole settings file, read
// through Qt's settings, whose store is installed over the headless services as at start-up, on a
// running QApplication. The application, the store and the profile's file are made once: each
// input rewrites the file with a modification time of its own, so that Qt reads it afresh instead
// of serving the input before from its cache.
class FuzzProfile {
 public:
  FuzzProfile(const std::uint8_t* data, std::size_t size);
  ~FuzzProfile();
  FuzzProfile(const FuzzProfile&) = delete;
  FuzzProfile& operator=(const FuzzProfile&) = delete;

  QtSettingsStore& settings() { return store_; }

 private:
  QtSettingsStore& store_;
};
