#include "platform/system/InstanceLock.h"

#include <emscripten.h>

// One running game per browser profile (InstanceLock.js: a Web Lock, or a lease in the save
// database where the browser has no Web Locks). The page takes the lock when the player
// starts the game, before the save folder is read and before the program runs, so the game
// only learns here what the page got; a program started without the page takes it now.
namespace {

EM_ASYNC_JS(int, TakePageLock, (const char* nameText), {
  const name = UTF8ToString(nameText);
  const got = Module.openSaveFolder ? (await Module.openSaveFolder(name)).lock : await Module.takeInstanceLock(name);
  return got == 'held' ? 0 : got == 'elsewhere' ? 1 : 2;
});

EM_JS(void, ReleasePageLock, (), {
  if (Module.releaseInstanceLock) Module.releaseInstanceLock();
});

}  // namespace

namespace platform {

// held_ stands for the lock here: 0 while this page holds it, -1 otherwise.
InstanceLock::~InstanceLock() {
  if (held_ >= 0) ReleasePageLock();
}

// A page's lock belongs to its origin, whatever the folder.
InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string&) {
  if (held_ >= 0) return Result::kAcquired;
  switch (TakePageLock(name.c_str())) {
    case 0:
      held_ = 0;
      return Result::kAcquired;
    case 1:
      return Result::kHeldElsewhere;
    default:
      return Result::kFailed;
  }
}

}  // namespace platform
