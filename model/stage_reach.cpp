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
    // What is held goes to the host too, so a restore does not bring the far value back.
    const auto hold = [&](bool moved, const std::string& name, int32_t sendFlag) {
        if (!moved) return;
        held.push_back(name);
        if (sendFlag >= 0) raiseSendFlag(sendFlag);
    };
    const int32_t liveSources = liveIn(sourceCount, kMaxSources);
    const int32_t liveTargets = liveIn(targetCount, kMaxTargets);
    const int32_t liveGroups = liveIn(groupCount, kMaxGroups);
    const int32_t liveRooms = liveIn(roomCount, kMaxRooms);
    for (int32_t i = 0; i < liveSources; ++i)
        hold(holdPointWithinReach(sources[i].x, sources[i].y), sources[i].name, kSendSources);
    for (int32_t i = 0; i < liveTargets; ++i)
        hold(holdPointWithinReach(targets[i].x, targets[i].y), targets[i].name, kSendTargets);
    for (int32_t i = 0; i < liveGroups; ++i)
        hold(holdPointWithinReach(groups[i].x, groups[i].y), groups[i].name, kSendGroups);
    for (int32_t i = 0; i < liveRooms; ++i) {
        RoomRecord& room = rooms[i];
        hold(holdBoxWithinReach(room.x, room.y, room.width, room.height) ||
                 roomsCarriedToReach.test(static_cast<size_t>(i)),
             room.name, kSendRooms);
    }
    roomsCarriedToReach.reset();
    // Notes and the stage's buttons are hovered through the same integer edges. Their size
    // comes from their text or their line, so they are carried whole, as a moved room is: a
    // note held by its corner would save a centre that moves on every load. A note is carried
    // by the centre its line gives.
    for (int32_t i = 0; i < liveIn(noteCount, static_cast<int32_t>(std::size(notes))); ++i) {
        NoteRecord& note = notes[i];
        hold(carryBoxWithinReach(note.x, note.y, note.width, note.height,
                                 carriedCentredCornerWithinReach),
             "NOTE " + std::to_string(i + 1), kSendNotes);
    }
    AnnotationSet& stageSet = annotations.stageAnnotations;
    for (int32_t i = 0; i < liveIn(stageSet.buttonCount, AnnotationSet::kCapacity); ++i) {
        AnnotationButton& b = stageSet.buttons[i];
        hold(carryBoxWithinReach(b.x, b.y, b.width, b.height, carriedCornerWithinReach),
             "BUTTON " + std::to_string(i + 1), -1); // the buttons cross no pin
    }
    return held;
}

void QX_GUI::holdStageWithinReachAndTell() {
    const std::string reach = std::to_string(static_cast<int32_t>(kStageReach));
    for (const std::string& name : holdStageWithinReach())
        appendConsoleLine(name + " HELD WITHIN THE STAGE : -" + reach + " TO " + reach);
}
