#pragma once
#include <memory>

#include "platform/music/AudioDevice.h"

namespace platform {

// The real mixer (SDL2_mixer); the audio driver follows SDL's usual choice (SDL_AUDIODRIVER).
std::unique_ptr<AudioDevice> MakeSdlAudioDevice();

}  // namespace platform
