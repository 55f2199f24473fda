#pragma once
// A list or check box and the field of a record it shows. The window moves a
// record to its controls and back through a table of these, one row a control.

#include "launcher/ui/launcher_controls.h"

#include <cstdint>

template <typename Record>
struct BoundControl {
    int id;
    int32_t Record::*position;  // a list: the selected position, -1 for none
    bool Record::*checked;      // a check box
};

template <typename Record>
constexpr BoundControl<Record> bound_list(int id, int32_t Record::*position) {
    return {id, position, nullptr};
}

template <typename Record>
constexpr BoundControl<Record> bound_check(int id, bool Record::*checked) {
    return {id, nullptr, checked};
}

template <typename Record>
void show_bound(const BoundControl<Record>& bound, const Record& record) {
    if (bound.position) {
        select_list_item(bound.id, record.*bound.position);
    } else {
        set_checked(bound.id, record.*bound.checked);
    }
}

template <typename Record>
void read_bound(const BoundControl<Record>& bound, Record& record) {
    if (bound.position) {
        record.*bound.position = list_selection(bound.id);
    } else {
        record.*bound.checked = is_checked(bound.id);
    }
}
