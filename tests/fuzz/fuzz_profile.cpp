#include "fuzz_profile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QSettings>

#include <ctime>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/platform_services.h"

namespace {

// The profile's folder, set as Qt's user settings folder once a QApplication runs; made once and
// kept until the process ends: Qt's own globals may be gone by static destruction.
const std::string& ProfileFolder() {
  static const std::string folder = [] {
    static int argc = 1;
    static char name[] = "lumidrex-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    const std::string path = FuzzProgramFolder() + "profile";
    std::filesystem::create_directories(path + "/Kelmora");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(path));
    return path;
  }();
  return folder;
}

// Writes the input as the profile's file, its time a second later than the input before's.
void WriteProfile(const std::uint8_t* data, std::size_t size) {
  static std::time_t inputTime = 0;
  const std::string path = WriteFuzzFile("profile/Kelmora/Lumidrex.conf", data, size);
  const timespec times[2] = {{++inputTime, 0}, {inputTime, 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) FuzzCheckFailed("cannot date the profile");
}

QtSettingsStore& Store() {
  static QtSettingsStore* store = new QtSettingsStore;
  return *store;
}

}  // namespace

FuzzProfile::FuzzProfile(const std::uint8_t* data, std::size_t size) : store_((ProfileFolder(), Store())) {
  WriteProfile(data, size);
  store_.Sync();
  InstallPlatformServices({nullptr, nullptr, &store_, nullptr, nullptr});
}

FuzzProfile::~FuzzProfile() {
  InstallPlatformServices({});
  // What the input wrote goes into the file now, so that nothing of it is left to mix into the
  // next input's profile.
  store_.Sync();
  // No event loop runs between inputs: what the input's widgets left for deletion goes now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
