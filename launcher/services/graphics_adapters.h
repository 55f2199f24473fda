#pragma once
// Graphics adapters offered in "GPU / Graphics Card:".
//
// At start the launcher fills `Adapters` once with ListAdapters()
// (display_modes_win32.h). Position 0 is always the automatic entry (index -1);
// an entry's `index` is what the settings store under "d3d12_adapter".
//
// adapter_list holds the listing rule over the adapters as DXGI describes
// them, so ListAdapters only copies what EnumAdapters1 and GetDesc1 return.

#include <cstdint>
#include <string>
#include <vector>

struct AdapterInfo {
    int32_t index = -1;  // DXGI adapter position; -1 for the automatic entry
    std::string name;    // in the ANSI code page
    uint64_t vramMb = 0;
    bool connected = true;  // false: only the settings name it (add_stored_adapter)
};

extern std::vector<AdapterInfo> Adapters;

inline constexpr const char* kAutomaticAdapterName = "Automatic (let the game choose)";

// One adapter whose description could be read, at its DXGI position.
struct RawAdapter {
    int32_t index = 0;
    std::string name;                   // the description, already converted to the ANSI code page
    uint32_t flags = 0;                 // DXGI_ADAPTER_DESC1::Flags
    uint64_t dedicatedVideoMemory = 0;  // bytes
};

// The automatic entry followed by every hardware adapter, keeping its DXGI
// position as index even when software adapters before it are left out.
std::vector<AdapterInfo> adapter_list(const std::vector<RawAdapter>& described);

// An adapter the settings name (d3d12_adapter, a DXGI index) that is absent
// today, an external GPU unplugged, joins the list as not connected, so that
// a save of another setting keeps it. The entry an earlier call added goes
// first.
void add_stored_adapter(std::vector<AdapterInfo>& adapters, int32_t stored_index);

// The index the game is started with for the chosen (or stored) adapter:
// -1, the automatic choice, for one that is not connected today, whose index
// would name another GPU or none (indices shift when an external GPU is
// unplugged); else the index itself.
int32_t adapter_for_game(const std::vector<AdapterInfo>& adapters, int32_t index);
