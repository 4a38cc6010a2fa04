#pragma once
#include <cstdint>
#include <string>

#include "game/formats/PictureScramble.h"
#include "platform/picture/Picture.h"
#include "platform/picture/Rect.h"

// The game's picture operations. Pictures are platform::Picture; rectangles platform::Rect.
using Picture = platform::Picture;
using Rect = platform::Rect;

// Loads "pict\..." (a path as the game writes it) and unscrambles its pixels. False when
// the file is missing or unreadable, or its depth is neither 24 nor 32 bits.
bool LoadPicture(std::string path, Picture& target);

// Blends a source rectangle into a destination rectangle of the target (see platform::Blend).
// An opacity of 255 is drawn as 254; an empty target is first created 32-bit at the
// source's size. False when the source is empty.
bool DrawPicture(const Picture& source, Picture& target, const Rect& sourceRect, const Rect& destRect, int opacity);

// Fills with 0x00BBGGRR; false when the picture is empty.
bool FillPicture(Picture& picture, uint32_t colourBgr);

Rect& MakeRect(int left, int top, int right, int bottom, Rect& rect);
inline Rect MakeRect(int left, int top, int right, int bottom) { return Rect{left, top, right, bottom}; }
Rect HalveRect(const Rect& rect);

// The process-wide 640×480 back buffer every scene draws into.
Picture& BackBuffer();

