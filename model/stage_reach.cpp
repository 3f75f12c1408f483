// Keeping the stage within its reach, after every line, drag step, motion tick and stage pin.
#include <iterator>
#include <string>
#include <vector>

#include "app/qx_gui.h"
#include "model/stage_reach.h"

namespace {

int32_t liveIn(int32_t count, int32_t capacity) {
    return std::clamp(count, 0, capacity);
}

} // namespace

std::vector<std::string> QX_GUI::holdStageWithinReach() {
    std::vector<std::string> held;
    const int32_t liveSources = liveIn(sourceCount, kMaxSources);
    const int32_t liveTargets = liveIn(targetCount, kMaxTargets);
    const int32_t liveGroups = liveIn(groupCount, kMaxGroups);
    const int32_t liveRooms = liveIn(roomCount, kMaxRooms);
    for (int32_t i = 0; i < liveSources; ++i)
        if (holdPointWithinReach(sources[i].x, sources[i].y)) held.push_back(sources[i].name);
    for (int32_t i = 0; i < liveTargets; ++i)
        if (holdPointWithinReach(targets[i].x, targets[i].y)) held.push_back(targets[i].name);
    for (int32_t i = 0; i < liveGroups; ++i)
        if (holdPointWithinReach(groups[i].x, groups[i].y)) held.push_back(groups[i].name);
    for (int32_t i = 0; i < liveRooms; ++i) {
        RoomRecord& room = rooms[i];
        if (holdBoxWithinReach(room.x, room.y, room.width, room.height)) held.push_back(room.name);
    }
    // Notes and the stage's buttons are hovered through the same integer edges.
    for (int32_t i = 0; i < liveIn(noteCount, static_cast<int32_t>(std::size(notes))); ++i) {
        NoteRecord& note = notes[i];
        if (holdBoxWithinReach(note.x, note.y, note.width, note.height))
            held.push_back("NOTE " + std::to_string(i + 1));
    }
    AnnotationSet& stageSet = annotations.stageAnnotations;
    for (int32_t i = 0; i < liveIn(stageSet.buttonCount, AnnotationSet::kCapacity); ++i) {
        AnnotationButton& b = stageSet.buttons[i];
        if (holdBoxWithinReach(b.x, b.y, b.width, b.height))
            held.push_back("BUTTON " + std::to_string(i + 1));
    }
    return held;
}

void QX_GUI::holdStageWithinReachAndTell() {
    const std::string reach = std::to_string(static_cast<int32_t>(kStageReach));
    for (const std::string& name : holdStageWithinReach())
        appendConsoleLine(name + " HELD WITHIN THE STAGE : -" + reach + " TO " + reach);
}
