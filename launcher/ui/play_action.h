#pragma once
// PLAY: prunes the game's logs, corrects and saves the settings, then starts
// the game with the graphics choices as TARN_ variables. On success the
// launcher's message loop ends; otherwise a message box says why.

void launch_game();
