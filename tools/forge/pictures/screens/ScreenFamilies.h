#pragma once
// The families of screen pictures; ForgeScreenPictures runs them all in this order.
#include <string>

#include "tools/forge/pictures/Canvas.h"

namespace forge::screens {

void ForgeLogoTitleLoading(PictureSink& sink);                          // hexalith, title, highlights, loading
void ForgePrologue(const std::string& assetsDir, PictureSink& sink);    // prologue_back, prologue
void ForgeStoryBackgrounds(PictureSink& sink);                          // back1..6, title_back, title cards
void ForgePortraits(PictureSink& sink);                                 // chara_*, *_mini
void ForgeMessageWindow(PictureSink& sink);                             // message, next
void ForgeShop(PictureSink& sink);                                      // buki_frame, buki_frame2, buki_btn
void ForgeIconsAndBanner(PictureSink& sink);                            // banner.png, icons/*

}  // namespace forge::screens
