#pragma once
// "--check-update": one update check without a window; its outcome goes to
// update_check_result.txt in the game folder.

void run_headless_update_check();
