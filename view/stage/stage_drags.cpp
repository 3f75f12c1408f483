// One drag per interaction mode: moves write positions, levels, sizes and group motion straight
// into the model and raise the send flags; they run no command line. A drag whose picked item
// is no longer inside its table's count changes nothing.
#include <cmath>
#include <cstdio>

#include "app/qx_gui.h"
#include "model/checked_number.h"
#include "model/global_radius.h"
#include "model/stage_reach.h"
#include "view/input/interaction_modes.h"
#include "view/input/key_predicates.h"

namespace {

constexpr int32_t kCursorFourWay = 6;

// True only for 0 <= index < count, so -1 (nothing picked), a stale index past the live count, and
// every index when the count is zero are refused.
bool inCount(int32_t index, int32_t count) {
    return index >= 0 && index < count;
}

// Applies the lower bound first and the upper bound last, so if lo exceeded hi the result would be
// hi; for example clampTo(5, 0, 3) gives 3 and clampTo(-1, 0, 3) gives 0.
float clampTo(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

} // namespace

// Runs once per pointer event. x and y are window pixels and p is the same pointer in stage
// coordinates. Level and size modes read only y, spin and rotate modes only x, and an unlisted
// mode does nothing.
void QX_GUI::dragInMode(int32_t x, int32_t y, StagePoint p) {
    const StageState& m = stage;
    switch (interaction.stageInteractionMode) {
    case kModeSourceMove:
        if (!inCount(m.pickedSource, sourceCount)) return;
        dragSourceTo(m.pickedSource, p);
        updateRoomMembership();
        return;
    case kModeGroupMove:
        if (!inCount(m.pickedGroup, groupCount)) return;
        // With no SHIFT, the members follow clamped. With SHIFT alone, they follow unclamped. With
        // SHIFT and CTRL together, the group moves without its members.
        if (!isKeyDownShift())
            dragGroupTo(m.pickedGroup, p, true, true);
        else
            dragGroupTo(m.pickedGroup, p, !isKeyDownCtrl(), false);
        updateRoomMembership();
        return;
    case kModeTargetMove:
        if (!inCount(m.pickedTarget, targetCount)) return;
        dragTargetTo(m.pickedTarget, p);
        updateRoomMembership();
        return;
    case kModeRoomMove:
        // No index check here, because dragRoomTo checks the picked room itself.
        return dragRoomTo(p);
    case kModeSelectionMove:
        return dragMarqueeList(p);
    case kModeMarqueeMove:
        return dragMarquee(p);
    case kModeAnnotationMove:
        // Reads the pointer from the stage state rather than from p.
        return dragAnnotation();
    case kModeCableLevel:
    case kModeSourceLevel:
    case kModeGroupLevel:
    case kModeRoomLevel:
    case kModeTargetLevel:
    case kModeFeedbackGain:
        // All six level modes share one handler, which switches on the mode again to choose the
        // record it writes.
        return dragLevel(y);
    case kModeSourceSize:
        return dragSourceSize(y);
    case kModeGroupScale:
        return dragGroupScale(y, false);
    case kModeTargetRadius:
        return dragTargetRadius(y);
    case kModeGroupSpin:
        return dragGroupRotationSpeed(x);
    case kModeGroupRotate:
        return dragGroupRotate(x, false);
    case kModeGroupNudge:
        return dragGroupMovement(x, y);
    case kModeInfoBoxSpin:
        return dragGroupBoxSpeed(x);
    case kModeInfoBoxMovement:
        return dragGroupBoxMovement(x, y);
    case kModeMarqueeScale:
        return dragGroupScale(y, true);
    case kModeMarqueeRotate:
        return dragGroupRotate(x, true);
    case kModePan:
        return dragPan(x, y);
    default:
        return;
    }
}

// ---- Positions -----------------------------------------------------------------------------

void QX_GUI::dragSourceTo(int32_t s, StagePoint p) {
    sources[s].dragClamped(p.x, p.y);
    // Snapping happens only when guiSnap is exactly 1, and it is applied after the clamped move.
    if (guiSnap == 1) sources[s].snapToGrid();
    // Only marks the sources for sending; nothing is transmitted here.
    raiseSendFlag(kSendSources);
}

void QX_GUI::dragTargetTo(int32_t t, StagePoint p) {
    targets[t].dragClamped(p.x, p.y);
    if (guiSnap == 1) targets[t].snapToGrid();
    raiseSendFlag(kSendTargets);
}

// The group moves first. Each listed member inside sourceCount then follows when membersFollow is
// set. The sources flag is raised even when no member moved.
void QX_GUI::dragGroupTo(int32_t g, StagePoint p, bool membersFollow, bool membersClamped) {
    GroupRecord& group = groups[g];
    group.dragTo(p.x, p.y);
    if (guiSnap == 1) group.snapToGrid();
    // membersFollow sits in the loop condition, so a false value skips the member loop entirely.
    // The member list is read only up to kMaxLiveItems.
    for (int32_t k = 0; membersFollow && k < std::min(group.memberCount, kMaxLiveItems); ++k) {
        const int32_t s = group.memberList[k];
        if (!inCount(s, sourceCount)) continue;
        if (membersClamped)
            sources[s].dragClamped(p.x, p.y);
        else
            sources[s].dragTo(p.x, p.y);
        if (guiSnap == 1) sources[s].snapToGrid();
    }
    raiseSendFlag(kSendGroups);
    raiseSendFlag(kSendSources);
}

void QX_GUI::dragRoomTo(StagePoint p) {
    // The cursor is set before the index check, so it changes even when the picked room is stale.
    setCursorById(kCursorFourWay);
    const int32_t r = stage.pickedRoom;
    if (!inCount(r, roomCount)) return;
    RoomRecord& room = rooms[r];
    room.dragTo(p.x, p.y);
    // The corner is corrected after dragTo and before the member loops, so members follow the
    // corrected corner, not the raw pointer position.
    room.x = carriedCornerWithinReach(room.x, room.width);
    room.y = carriedCornerWithinReach(room.y, room.height);
    // With CTRL, members keep their positions and only their offsets from the new corner are
    // rewritten. Otherwise each member is carried along through dragClamped.
    const bool membersStay = isKeyDownCtrl();
    for (int32_t s = 0; s < std::min(sourceCount, kMaxLiveItems); ++s) {
        // Only a flag of exactly 1 marks a member. The flag tables are scanned up to the lower of
        // the live count and kMaxLiveItems.
        if (room.sourceFlags[s] != 1) continue;
        SourceRecord& source = sources[s];
        if (membersStay) {
            source.dragOffsetX = room.x - source.x;
            source.dragOffsetY = room.y - source.y;
        } else {
            source.dragClamped(room.x, room.y);
        }
    }
    for (int32_t t = 0; t < std::min(targetCount, kMaxLiveItems); ++t) {
        if (room.targetFlags[t] != 1) continue;
        TargetRecord& target = targets[t];
        if (membersStay) {
            target.dragOffsetX = room.x - target.x;
            target.dragOffsetY = room.y - target.y;
        } else {
            target.dragClamped(room.x, room.y);
        }
    }
    // The dragged room becomes the current room.
    currentRoom = r;
    for (int32_t flag : {kSendRooms, kSendSources, kSendTargets}) raiseSendFlag(flag);
}

// Every item of the selection list follows; a group's members follow clamped with no key,
// unclamped with CTRL, and stay with SHIFT alone.
void QX_GUI::dragMarqueeList(StagePoint p) {
    const bool shift = isKeyDownShift();
    const bool ctrl = isKeyDownCtrl();
    // At most 255 selection entries are processed per event.
    for (int32_t i = 0; i < std::min(selectedCount, 255); ++i) {
        const ItemSnapshot item = makeItemSnapshot(selectedNames[i]);
        if (item.type == kKindSource && inCount(item.index, sourceCount))
            dragSourceTo(item.index, p);
        if (item.type == kKindTarget && inCount(item.index, targetCount))
            dragTargetTo(item.index, p);
        // With SHIFT and CTRL together, CTRL wins: the members follow, unclamped.
        if (item.type == kKindGroup && inCount(item.index, groupCount))
            dragGroupTo(item.index, p, ctrl || !shift, !ctrl);
    }
    // Membership is recomputed once, after every item has moved.
    updateRoomMembership();
}

// The marquee and the items taken at the press move by the pointer's travel; with SHIFT only
// the marquee moves.
void QX_GUI::dragMarquee(StagePoint p) {
    setCursorById(kCursorFourWay);
    const StageState& m = stage;
    // The travel is measured from the grab point, and every item is placed at its press-time
    // anchor plus that travel, so events never accumulate. For example, an anchor of 100, a grab
    // offset of 40 and a p.x of 55 give dx 15 and a new x of 115.
    const float dx = p.x - m.grabOffsetX;
    const float dy = p.y - m.grabOffsetY;
    if (!isKeyDownShift()) {
        // Each marquee list is read up to 64 entries.
        for (int32_t i = 0; i < std::min(m.marqueeTargetCount, 64); ++i) {
            const int32_t t = m.marqueeTargetList[i];
            if (inCount(t, targetCount))
                targets[t].setPosition(m.marqueeTargetAnchors[i][0] + dx,
                                       m.marqueeTargetAnchors[i][1] + dy);
        }
        for (int32_t i = 0; i < std::min(m.marqueeSourceCount, 64); ++i) {
            const int32_t s = m.marqueeSourceList[i];
            if (inCount(s, sourceCount))
                sources[s].setPosition(m.marqueeSourceAnchors[i][0] + dx,
                                       m.marqueeSourceAnchors[i][1] + dy);
        }
        for (int32_t i = 0; i < std::min(m.marqueeGroupCount, 64); ++i) {
            const int32_t g = m.marqueeGroupList[i];
            if (!inCount(g, groupCount)) continue;
            // Groups are written directly, and this loop does not move a group's members; only the
            // sources in the marquee's own list move.
            groups[g].x = m.marqueeGroupAnchors[i][0] + dx;
            groups[g].y = m.marqueeGroupAnchors[i][1] + dy;
        }
    }
    // A corner may lie at either end of the int32 range: the sides are measured in 64 bits and
    // the moved corners held within the range.
    const int64_t width = static_cast<int64_t>(marqueeRect[2]) - marqueeRect[0];
    const int64_t height = static_cast<int64_t>(marqueeRect[3]) - marqueeRect[1];
    // The new corner comes from the corner saved at the press plus the travel, and it is saturated
    // into the int32 range.
    marqueeRect[0] = saturatingInt(m.marqueeGrabCornerX + dx);
    marqueeRect[1] = saturatingInt(m.marqueeGrabCornerY + dy);
    // The int32 corner is widened to int64 before the width is added, so the sum cannot overflow.
    // For example, with a width of 100 and a left edge of 2147483600, the right edge saturates at
    // the int32 maximum.
    marqueeRect[2] = saturatingInt(static_cast<double>(marqueeRect[0] + width));
    marqueeRect[3] = saturatingInt(static_cast<double>(marqueeRect[1] + height));
    updateRoomMembership();
    // Unlike the single-item moves, the marquee move also raises the rooms and gain-matrix flags.
    for (int32_t flag : {kSendSources, kSendTargets, kSendGroups, kSendRooms, kSendGainMatrix})
        raiseSendFlag(flag);
}

void QX_GUI::dragAnnotation() {
    // The note index is read from pickedTarget, and it is accepted only below both noteCount and
    // 256.
    const int32_t a = stage.pickedTarget;
    if (!inCount(a, std::min(noteCount, 256))) return;
    NoteRecord& note = notes[a];
    // The corner as NOTE takes it from a centre, so a save of the centre gives it back.
    note.x = (stage.pointerStageX - stage.grabOffsetX) - note.width / 2.0f;
    note.y = (stage.pointerStageY - stage.grabOffsetY) - note.height / 2.0f;
    raiseSendFlag(kSendNotes);
}

// ---- Levels and sizes ----------------------------------------------------------------------

// The fader law on the total travel since the press: up raises the level; SHIFT is four times
// finer; the result stays in 0 .. 4.0 and snaps to unity just around it.
float QX_GUI::levelFromDrag(float startLevel, float dy) {
    // The fine factor is stored in the interaction state as a side effect of each call. For
    // example, dy 40 with sensitivity 200, SHIFT held and dragSpeed 1 passes 40 / 800 = 0.05 to
    // the law.
    interaction.dragFineFactor = isKeyDownShift() ? 4.0f : 1.0f;
    return faderLaw.levelAfterDrag(
        startLevel, dy / (stage.dragSensitivity * interaction.dragFineFactor) * faderLaw.dragSpeed);
}

void QX_GUI::dragLevel(int32_t y) {
    const StageState& m = stage;
    const float start = interaction.dragStartValue;
    // The travel is measured from the press row, so each event recomputes the level from the start
    // value instead of adding to the last one.
    const float dy = static_cast<float>(y) - interaction.dragStartPixelY;
    switch (interaction.stageInteractionMode) {
    case kModeCableLevel:
        if (!inCount(m.pickedCable, cableCount)) return;
        cables[m.pickedCable].level = levelFromDrag(start, dy);
        raiseSendFlag(kSendCables);
        break;
    case kModeSourceLevel:
        if (!inCount(m.pickedSource, sourceCount)) return;
        sources[m.pickedSource].level = levelFromDrag(start, dy);
        raiseSendFlag(kSendSources);
        break;
    case kModeGroupLevel:
        if (!inCount(m.pickedGroup, groupCount)) return;
        groups[m.pickedGroup].level = levelFromDrag(start, dy);
        raiseSendFlag(kSendGroups);
        break;
    case kModeRoomLevel:
        if (!inCount(m.pickedRoom, roomCount)) return;
        rooms[m.pickedRoom].level = levelFromDrag(start, dy);
        raiseSendFlag(kSendRooms);
        break;
    case kModeTargetLevel:
        if (!inCount(m.pickedTarget, targetCount)) return;
        targets[m.pickedTarget].level = levelFromDrag(start, dy);
        raiseSendFlag(kSendTargets);
        break;
    case kModeFeedbackGain: {
        // The entry belongs to the mix of the source's virtual input channel, as drawn.
        const int32_t channel = feedbackMixChannelOf(m.pickedSource);
        // A negative channel means the source has no mix. The entry index must lie in 0..63.
        if (channel < 0 || !inCount(m.pickedFeedbackEntry, 64)) return;
        // The travel is measured from the feedback press row, not from dragStartPixelY.
        const float fy = static_cast<float>(y - m.feedbackPressPixelY);
        feedbackMixes[channel].gains[m.pickedFeedbackEntry] = levelFromDrag(start, fy);
        raiseSendFlag(kSendFeedbackMixes);
        // Returns early, so a feedback gain raises only its own flag and never the gain-matrix
        // flag.
        return;
    }
    default:
        return;
    }
    // Only the five item level cases reach this line.
    raiseSendFlag(kSendGainMatrix);
}

void QX_GUI::dragSourceSize(int32_t y) {
    const StageState& m = stage;
    if (!inCount(m.pickedSource, sourceCount)) return;
    const float fine = isKeyDownShift() ? 2.0f : 1.0f;
    const float dy = static_cast<float>(y) - interaction.dragStartPixelY;
    // For example, a start of 1.0, dy 50 and sensitivity 100 without SHIFT give 1 + 0.5 × 3 = 2.5.
    // SHIFT halves the travel's effect, and the result is clamped to 0..3.
    const float size = interaction.dragStartValue + dy / (fine * m.dragSensitivity) * 3.0f;
    sources[m.pickedSource].size = clampTo(size, 0.0f, 3.0f);
    raiseSendFlag(kSendSources);
    raiseSendFlag(kSendGainMatrix);
}

void QX_GUI::dragTargetRadius(int32_t y) {
    const StageState& m = stage;
    if (!inCount(m.pickedTarget, targetCount)) return;
    // For example, a start of 100, dy 20 and sensitivity 100 without SHIFT give 100 + 20 × 500 /
    // 200 = 150, clamped to 0..1000. SHIFT halves the rate.
    const float fine = isKeyDownShift() ? 4.0f : 2.0f;
    const float dy = static_cast<float>(y) - interaction.dragStartPixelY;
    const float radius = clampTo(
        interaction.dragStartValue + dy * 500.0f / (fine * m.dragSensitivity), 0.0f, 1000.0f);
    TargetRecord& target = targets[m.pickedTarget];
    // When this test holds, the one global radius is written instead of the target's own, and the
    // view state is marked for sending.
    if (usesGlobalRadiusWhenOne(target)) {
        viewSettings.globalRadius = radius;
        raiseSendFlag(kSendViewState);
    } else {
        target.ownRadius = radius;
        raiseSendFlag(kSendTargets);
    }
    raiseSendFlag(kSendGainMatrix);
}

// ---- Groups --------------------------------------------------------------------------------

// Members move about the group position: SHIFT scales x only, CTRL y only, neither both.
void QX_GUI::scaleGroupMembers(int32_t g, float factor) {
    const GroupRecord& group = groups[g];
    const bool shift = isKeyDownShift();
    const bool ctrl = isKeyDownCtrl();
    const bool scaleX = shift || !ctrl;
    // With both SHIFT and CTRL held, both axes are scaled, the same as with neither.
    const bool scaleY = ctrl || !shift;
    for (int32_t k = 0; k < std::min(group.memberCount, kMaxLiveItems); ++k) {
        const int32_t s = group.memberList[k];
        if (!inCount(s, sourceCount)) continue;
        // Each coordinate's distance from the group is scaled. For example, a member at x 120 in a
        // group at x 100 with factor 0.97 moves to 119.4.
        if (scaleX) sources[s].x = (sources[s].x - group.x) * factor + group.x;
        if (scaleY) sources[s].y = (sources[s].y - group.y) * factor + group.y;
    }
}

// Each event grows the members when the pointer rose by a pixel or more, else shrinks them.
void QX_GUI::dragGroupScale(int32_t y, bool wholeMarquee) {
    StageState& m = stage;
    if (!wholeMarquee && !inCount(m.pickedGroup, groupCount)) return;
    // The grow factor is close to 1/0.97, so one grow step and one shrink step roughly cancel. A
    // pointer that rose by less than one pixel, stayed still or fell shrinks the members.
    const float factor =
        interaction.dragStartPixelY - static_cast<float>(y) >= 1.0f ? 1.0309278f : 0.97f;
    if (wholeMarquee) {
        // A group is included only when its truncated position lies strictly inside the marquee; a
        // group on an edge is left out.
        for (int32_t g = 0; g < std::min(groupCount, kMaxGroups); ++g) {
            const int32_t gx = static_cast<int32_t>(groups[g].x);
            const int32_t gy = static_cast<int32_t>(groups[g].y);
            if (marqueeRect[0] < gx && gx < marqueeRect[2] && marqueeRect[1] < gy &&
                gy < marqueeRect[3])
                scaleGroupMembers(g, factor);
        }
    } else {
        scaleGroupMembers(m.pickedGroup, factor);
    }
    // The reference row is reset on every event, so each factor depends only on the last step.
    interaction.dragStartPixelY = static_cast<float>(y);
    updateRoomMembership();
    for (int32_t flag : {kSendGainMatrix, kSendGroups, kSendSources}) raiseSendFlag(flag);
}

void QX_GUI::dragGroupRotationSpeed(int32_t x) {
    StageState& m = stage;
    if (!inCount(m.pickedGroup, groupCount)) return;
    GroupRecord& group = groups[m.pickedGroup];
    // The speed changes incrementally by 0.0001 per pixel since the last event. For example, 20
    // pixels to the right adds 0.002, and the total stays within ±0.05.
    group.rotationSpeed += (static_cast<float>(x) - interaction.dragStartPixelX) * 0.0001f;
    group.rotationSpeed = clampTo(group.rotationSpeed, -0.05f, 0.05f);
    interaction.dragStartPixelX = static_cast<float>(x);
    raiseSendFlag(kSendGroups);
    raiseSendFlag(kSendGainMatrix);
}

void QX_GUI::dragGroupRotate(int32_t x, bool wholeMarquee) {
    StageState& m = stage;
    if (!wholeMarquee && !inCount(m.pickedGroup, groupCount)) return;
    const float px = static_cast<float>(x);
    // Only the direction counts: each event rotates by +50, −50 or 0, however far the pointer
    // moved.
    const int32_t sign =
        px > interaction.dragStartPixelX ? 1 : (px < interaction.dragStartPixelX ? -1 : 0);
    if (wholeMarquee) {
        for (int32_t g = 0; g < std::min(groupCount, kMaxGroups); ++g) {
            const int32_t gx = static_cast<int32_t>(groups[g].x);
            const int32_t gy = static_cast<int32_t>(groups[g].y);
            if (marqueeRect[0] < gx && gx < marqueeRect[2] && marqueeRect[1] < gy &&
                gy < marqueeRect[3])
                rotateGroup(g, static_cast<float>(sign * 50));
        }
    } else {
        rotateGroup(m.pickedGroup, static_cast<float>(sign * 50));
    }
    interaction.dragStartPixelX = px;
    for (int32_t flag : {kSendGainMatrix, kSendGroups, kSendSources}) raiseSendFlag(flag);
}

void QX_GUI::dragGroupMovement(int32_t x, int32_t y) {
    setCursorById(kCursorFourWay);
    StageState& m = stage;
    if (!inCount(m.pickedGroup, groupCount)) return;
    GroupRecord& group = groups[m.pickedGroup];
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    // Each event steps 0.05 per axis regardless of distance, and no motion counts as the positive
    // direction. Both values stay within ±4.
    group.movementX = clampTo(
        group.movementX + (px >= interaction.dragStartPixelX ? 0.05f : -0.05f), -4.0f, 4.0f);
    group.movementY = clampTo(
        group.movementY + (py >= interaction.dragStartPixelY ? 0.05f : -0.05f), -4.0f, 4.0f);
    interaction.dragStartPixelX = px;
    interaction.dragStartPixelY = py;
    for (int32_t flag : {kSendGainMatrix, kSendGroups, kSendSources}) raiseSendFlag(flag);
}

void QX_GUI::dragGroupBoxSpeed(int32_t x) {
    // The info-box drags act on currentGroup, not on the picked group.
    if (!inCount(currentGroup, groupCount)) return;
    const StageState& m = stage;
    groups[currentGroup].rotationSpeed = clampTo(
        m.groupSpeedStart + static_cast<float>(x - m.groupSpeedPressX) * 0.00025f, -0.1f, 0.1f);
    raiseSendFlag(kSendGainMatrix);
    raiseSendFlag(kSendGroups);
}

void QX_GUI::dragGroupBoxMovement(int32_t x, int32_t y) {
    if (!inCount(currentGroup, groupCount)) return;
    const StageState& m = stage;
    GroupRecord& group = groups[currentGroup];
    group.movementX =
        clampTo(m.groupMoveStartX + static_cast<float>(x - m.groupMovePressX) * 0.02f, -4.0f, 4.0f);
    group.movementY =
        clampTo(m.groupMoveStartY + static_cast<float>(y - m.groupMovePressY) * 0.02f, -4.0f, 4.0f);
    for (int32_t flag : {kSendGainMatrix, kSendGroups, kSendSources}) raiseSendFlag(flag);
}

// ---- The view ------------------------------------------------------------------------------

void QX_GUI::dragPan(int32_t x, int32_t y) {
    setCursorById(kCursorFourWay);
    const StageState& m = stage;
    // The pan is computed from the pan saved at the press plus the travel divided by the zoom. For
    // example, a saved pan of 10, a travel of 50 and a zoom of 2 give 35. heldPan also receives
    // the current value.
    view.viewPanX = heldPan(m.savedPanX + (static_cast<float>(x) - m.grabOffsetX) / view.viewZoom,
                            view.viewPanX);
    view.viewPanY = heldPan(m.savedPanY + (static_cast<float>(y) - m.grabOffsetY) / view.viewZoom,
                            view.viewPanY);
    char line[96];
    // snprintf truncates the text to the buffer, and the status line shows both offsets with two
    // decimals.
    std::snprintf(line, sizeof line, "OFFSET = X%.2f Y%.2f", view.viewPanX, view.viewPanY);
    setStatusMessage(line);
}
