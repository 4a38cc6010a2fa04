#pragma once
#include <cstddef>
#include <cstdint>

// The fixed byte transform of the game's scrambled data files (the music and the first
// story script). The data tool scrambles with ScrambleByte; the game applies the inverse.
namespace bytescramble {

uint8_t ScrambleByte(uint8_t plain);
uint8_t UnscrambleByte(uint8_t scrambled);
void Scramble(uint8_t* data, size_t size);
void Unscramble(uint8_t* data, size_t size);

}  // namespace bytescramble
