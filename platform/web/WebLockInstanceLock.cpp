#include "platform/InstanceLock.h"

#include <emscripten.h>

// One running game per browser profile: a Web Lock of the name, held while the page lives
// (the browser drops it when the tab closes or crashes). Where Web Locks are missing (a page
// not served from a secure origin) the pages ask each other over a BroadcastChannel instead:
// a page that runs the game answers every newcomer.
namespace {

EM_ASYNC_JS(int, AcquireWebLock, (const char* nameText), {
  const name = UTF8ToString(nameText);
  if (navigator.locks && navigator.locks.request) {
    return await new Promise((resolve) => {
      navigator.locks.request(name, {ifAvailable: true}, (lock) => {
        if (!lock) {
          resolve(1);
          return undefined;
        }
        resolve(0);
        return new Promise((release) => { Module.releaseInstanceLock = release; });
      }).catch(() => resolve(2));
    });
  }
  if (typeof BroadcastChannel == 'undefined') return 2;
  const channel = new BroadcastChannel('instance-lock:' + name);
  let held = false;
  channel.onmessage = (event) => { if (event.data == 'running?') channel.postMessage('running'); else if (event.data == 'running') held = true; };
  channel.postMessage('running?');
  await new Promise((resolve) => setTimeout(resolve, 200));
  if (held) {
    channel.close();
    return 1;
  }
  channel.onmessage = (event) => { if (event.data == 'running?') channel.postMessage('running'); };
  Module.releaseInstanceLock = () => channel.close();
  return 0;
});

EM_JS(void, ReleaseWebLock, (), {
  if (Module.releaseInstanceLock) Module.releaseInstanceLock();
  Module.releaseInstanceLock = undefined;
});

}  // namespace

namespace platform {

// held_ stands for the lock here: 0 while this page holds it, -1 otherwise.
InstanceLock::~InstanceLock() {
  if (held_ >= 0) ReleaseWebLock();
}

std::string InstanceLock::DefaultFolder() { return {}; }  // locks of a page belong to its origin

InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string&) {
  if (held_ >= 0) return Result::kAcquired;
  switch (AcquireWebLock(name.c_str())) {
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
