#pragma once

// kestran-forge: makes the game's own data from the sources in assets/.
//   kestran-forge pictures ASSETS_DIR OUT_DIR      every picture, unscrambled PNG, into OUT_DIR/pict
//   kestran-forge sheet ASSETS_DIR OUT.png          contact sheet of every picture, for review
//   kestran-forge audio ASSETS_DIR OUT_DIR          music (plain Ogg) and effects into OUT_DIR/music
//   kestran-forge scripts ASSETS_DIR OUT_DIR        story scripts as CP932 text into OUT_DIR/text
// Each takes the arguments after its own name.
int ForgePictures(int argc, char** argv);
int ForgeSheet(int argc, char** argv);
int ForgeAudio(int argc, char** argv);
int ForgeScripts(int argc, char** argv);
