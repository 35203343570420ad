/*
 * Keeps the program-wide table of platform backends, first filled with one headless backend for
 * every service. Installing replaces the table and fills each null service from that backend, so
 * Platform() hands out no null service. Resetting makes a new headless backend, rebuilds the table
 * from it and returns the command queue, folders, codecs and stream wait to their defaults.
 */
#include "platform/platform_services.h"

#include <memory>

#include "platform/command_queue.h"
#include "platform/file_handle.h"
#include "platform/headless_platform.h"
#include "platform/picture_file.h"
#include "platform/program_folder.h"

namespace {

std::unique_ptr<HeadlessPlatform>& HeadlessInstance() {
  static std::unique_ptr<HeadlessPlatform> instance = std::make_unique<HeadlessPlatform>();
  return instance;
}

PlatformServices HeadlessServices() {
  HeadlessPlatform* headless = HeadlessInstance().get();
  // The one headless object fills all five slots, as each service type.
  return {headless, headless, headless, headless, headless};
}

PlatformServices& Installed() {
  static PlatformServices services = HeadlessServices();
  return services;
}

}  // namespace

const PlatformServices& Platform() { return Installed(); }

void InstallPlatformServices(const PlatformServices& services) {
  const PlatformServices headless = HeadlessServices();
  // Each slot is chosen on its own.
  Installed() = {services.ui != nullptr ? services.ui : headless.ui,
                 services.dialogs != nullptr ? services.dialogs : headless.dialogs,
                 services.settings != nullptr ? services.settings : headless.settings,
                 services.launcher != nullptr ? services.launcher : headless.launcher,
                 services.input != nullptr ? services.input : headless.input};
}

HeadlessPlatform& Headless() { return *HeadlessInstance(); }

void ResetPlatformState() {
  // This destroys the old backend the table still points into, so the table is rebuilt straight
  // after.
  HeadlessInstance() = std::make_unique<HeadlessPlatform>();
  Installed() = HeadlessServices();
  ProgramCommandQueue().Reset();
  SetProgramDirOverride("");
  SetUserDataDirOverride("");
  ResetExchangeFolder();
  ClearPictureCodecs();
  StreamWaitMilliseconds = kStreamWaitMilliseconds;
}
