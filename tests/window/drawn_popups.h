// The popup cascade as the next frame draws it, recorded instead of drawn, so a test can find
// where a row's label stands and point at it with the real pointer.
#pragma once

#include "app/qx_gui.h"
#include "render/recording_draw_layer.h"

inline RecordingDrawLayer drawnPopupMenus(QX_GUI& gui) {
    RecordingDrawLayer recording;
    gui.drawLayer = &recording;
    gui.drawPopupMenus();
    gui.drawLayer = &gui.glDrawLayer;
    return recording;
}
