#pragma once
// The message boxes that tell the player a settings file operation failed.
// Each names the file and gives the system's reason; none reports success.

#include <string>

// The system's sentence for an error code, or "Error <code>." without one.
std::string system_error_text(unsigned long code);

// "Settings could not be saved to velmora2010.toml." with the reason; when
// `unread`, the save was refused because the file could not be read.
void show_save_error(unsigned long error, bool unread);
// The settings file exists but could not be read: shown once per failed load.
void show_read_error(unsigned long error);
