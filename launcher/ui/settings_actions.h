#pragma once
// "Save Settings" and "Reset Defaults": each tells the player how it went.

// Corrects the graphics choices, saves them and says so, or shows why not.
void save_settings();
// Asks first; backs up velmora2010.toml, writes the installed defaults and
// loads them into the controls.
void reset_settings();
