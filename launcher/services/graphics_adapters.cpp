#include "launcher/services/graphics_adapters.h"

std::vector<AdapterInfo> Adapters;

namespace {
constexpr uint32_t kSoftwareAdapterFlag = 2;  // DXGI_ADAPTER_FLAG_SOFTWARE
}

std::vector<AdapterInfo> adapter_list(const std::vector<RawAdapter>& described) {
    std::vector<AdapterInfo> adapters{{-1, kAutomaticAdapterName, 0}};
    for (const RawAdapter& adapter : described) {
        if (adapter.flags & kSoftwareAdapterFlag) continue;
        adapters.push_back({adapter.index, adapter.name, adapter.dedicatedVideoMemory >> 20});
    }
    return adapters;
}
