// Which item each copy editor shows, as text ("DELAY 1:2 FILTERS 1:2 DYNAMICS 1:2"), for
// tests that compare the editors of two instances or of one before and after.
#pragma once

#include <cstdint>
#include <string>

#include "app/qx_gui.h"

inline std::string editorPairText(int32_t kind, int32_t index) {
    return std::to_string(kind) + ":" + std::to_string(index);
}

inline std::string copyEditorItems(const QX_GUI& gui) {
    return "DELAY " +
           editorPairText(gui.delayEditor.delayPanelKind, gui.delayEditor.delayPanelIndex) +
           " FILTERS " +
           editorPairText(gui.filtersEditor.filterPanelKind, gui.filtersEditor.filterPanelIndex) +
           " DYNAMICS " +
           editorPairText(gui.dynamicsEditor.dynamicsPanelKind,
                          gui.dynamicsEditor.dynamicsPanelIndex);
}
