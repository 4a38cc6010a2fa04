#include "game/graphics/Text.h"

// Placeholder until the text renderer lands: draws nothing.
void DrawTextWrapped(Picture&, const Rect&, std::string) {}
void DrawTextCentered(Picture&, const Rect&, std::string) {}
void DrawTextBoxed(Picture&, const Rect&, std::string) {}
void DrawTextRight(Picture&, const Rect&, std::string) {}
void DrawTextRightSmall(Picture&, const Rect&, std::string) {}
