#pragma once
// The Achievements page, rebuilt from the game's achievements file when the
// window is built and every time the tab is selected.

void refresh_achievements();
