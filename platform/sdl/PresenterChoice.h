#pragma once
#include <SDL.h>

#include <memory>
#include <string_view>

#include "platform/sdl/Presenter.h"

namespace platform {

enum class PresenterKind { kRenderer, kSurface };

// What KESTRAN_RENDERER asks for: "accelerated" keeps SDL's renderer whatever it runs on,
// "software" writes the window's pixels; anything else (or nothing) leaves it to the machine.
enum class PresenterRequest { kChoose, kAccelerated, kSoftware };
PresenterRequest ParsePresenterRequest(const char* value);

// Whether SDL's renderer draws in software: SDL's own software renderer, or OpenGL on one
// of Mesa's software rasterizers (llvmpipe, softpipe, swrast), as on machines with no GPU
// driver, in virtual machines and on virtual X servers. `glRenderer` is OpenGL's name for
// the renderer (empty when the renderer is not OpenGL).
bool RendersInSoftware(Uint32 rendererFlags, std::string_view glRenderer);

// The way to show frames: what was asked, else SDL's renderer where it has a GPU behind it
// and the window surface where it would only emulate one.
PresenterKind ChoosePresenter(PresenterRequest request, Uint32 rendererFlags, std::string_view glRenderer);

// Makes the presenter for `window` as chosen above (KESTRAN_RENDERER read from the
// environment; in a browser always the renderer); null when neither way works on this window.
std::unique_ptr<Presenter> MakePresenter(SDL_Window* window);

}  // namespace platform
