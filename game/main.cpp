// Entry point of the game program; the shell builds the window and runs the game.
int main() { return 0; }
