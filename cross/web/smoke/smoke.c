// The smallest program of the web edition's kind: SDL2 from the cached prefix, a blocking
// loop that yields to the browser through Asyncify, keys in, frames out. It proves the
// libraries and the browser driver before the game is built.
#include <SDL.h>
#include <stdio.h>

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    printf("smoke: no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 240, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  printf("smoke: ready (%s)\n", info.name);
  Uint8 red = 200, green = 40;
  for (int frame = 0;; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_KEYDOWN) {
        printf("smoke: key %s\n", SDL_GetKeyName(e.key.keysym.sym));
        red = 40, green = 200;
      }
    }
    SDL_SetRenderDrawColor(renderer, red, green, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frame == 60) printf("smoke: 60 frames\n");
    SDL_Delay(10);
  }
}
