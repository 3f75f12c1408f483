// View switch and zoom verbs: the thirty TOGGLE switches, the toolbox defaults, DISMISS of
// indicators, STEALTH, and the stage view (pan and zoom).
#include <algorithm>
#include <cstdlib>

#include "app/qx_gui.h"
#include "qxplatform/runtime.h"

namespace {

// Any nonzero value becomes 0 and zero becomes 1, so a stored 2 flips to 0, not to 1.
template <typename Flag> void flip(Flag& flag) {
    flag = flag ? 0 : 1;
}

} // namespace

// Each word is compared in turn and no two names are equal, so at most one switch changes; an
// unknown word changes nothing but still raises kSendViewState at the end.
int32_t QX_GUI::cmdToggle(CliObject command) {
    const std::string& w = command.string;
    if (w == "AUTO_SAVE") {
        flip(autoSave);
        // Switching auto save either way restarts autoLastClock from the current process clock.
        autoLastClock = qxplatform::processClock();
    }
    if (w == "AUTO_BACKUP") {
        flip(autoBackupOn);
        autoLastClock = qxplatform::processClock();
    }
    if (w == "ROOM_VISIBILITY") flip(stageView.roomsShown);
    if (w == "TARGET_VISIBILITY") flip(stageView.targetsShown);
    if (w == "GROUP_VISIBILITY") flip(stageView.groupsShown);
    if (w == "SOURCE_VISIBILITY") flip(stageView.sourcesShown);
    if (w == "CABLE_VISIBILITY") flip(stageView.cablesShown);
    if (w == "X_HAIR_VISIBILITY") flip(stageView.crosshairShown);
    if (w == "GRID_VISIBILITY") flip(stageView.gridShown);
    if (w == "ANNOTATION_VISIBILITY") flip(stageView.annotationVisibility);
    if (w == "ROOM_LABELS") flip(stageView.roomLabels);
    if (w == "TARGET_LABELS") flip(stageView.targetLabels);
    if (w == "GROUP_LABELS") flip(stageView.groupLabels);
    if (w == "SOURCE_LABELS") flip(stageView.sourceLabels);
    if (w == "STAGE_LOCKS") flip(view.stageLock);
    if (w == "ROOM_LOCKS") flip(stageView.roomsLocked);
    if (w == "TARGET_LOCKS") flip(stageView.targetsLocked);
    if (w == "GROUP_LOCKS") flip(stageView.groupsLocked);
    if (w == "SOURCE_LOCKS") flip(stageView.sourcesLocked);
    if (w == "ANNOTATION_LOCKS") flip(stageView.annotationLocks);
    if (w == "GUI_SNAP") flip(guiSnap);
    if (w == "VISUALISATIONS") flip(stageView.visualisations);
    // Rotation and movement go through their clock setters with the opposite of the running flag,
    // instead of a plain flip.
    if (w == "ROTATION") setRotationClock(rotationRunning == 0 ? 1 : 0);
    if (w == "MOVEMENT") setMovementClock(movementRunning == 0 ? 1 : 0);
    if (w == "TOOLBOX") flip(chrome.toolboxFolded);
    if (w == "MASTER") flip(chrome.masterHidden);
    if (w == "DEBUG") flip(stageView.debugViewOn);
    if (w == "HEATMAP") {
        // Room membership is refreshed before the heatmap switch changes.
        updateRoomMembership();
        flip(stageView.heatmapOn);
    }
    if (w == "FULLSCREEN") {
        // Full screen is entered or left by the view's own routines, chosen by the current
        // view.fullScreen value.
        if (view.fullScreen == 0)
            enterFullScreenOnOwnScreen();
        else
            leaveFullScreen();
    }
    // STEALTH flips the same chromeHidden field that cmdStealth sets.
    if (w == "STEALTH") flip(chrome.chromeHidden);
    raiseSendFlag(kSendViewState);
    return 0;
}

// Restores the toolbox defaults: every kind and cable shown, labels on, grid on, crosshair and
// annotations hidden, stage and kind locks off, annotation locks on.
int32_t QX_GUI::cmdResetToolbox(CliObject) {
    stageView.roomsShown = stageView.targetsShown = stageView.groupsShown = stageView.sourcesShown =
        stageView.cablesShown = 1;
    stageView.crosshairShown = 0;
    stageView.gridShown = 1;
    stageView.annotationVisibility = 0;
    stageView.roomLabels = stageView.targetLabels = stageView.groupLabels = stageView.sourceLabels =
        1;
    view.stageLock = 0;
    stageView.roomsLocked = stageView.targetsLocked = stageView.groupsLocked =
        stageView.sourcesLocked = 0;
    stageView.annotationLocks = 1;
    guiSnap = 0;
    stageView.visualisations = 0;
    // Both clocks are stopped, all mute and solo states cleared and syndicationMode reset as part
    // of the defaults.
    setRotationClock(0);
    setMovementClock(0);
    clearAllMuteSolo();
    syndicationMode = 0;
    return 0;
}

// Each word clears one kind of indicator; group mutes and solos go through their own routines
// instead of a loop here.
int32_t QX_GUI::cmdDismiss(CliObject command) {
    const std::string& w = command.string;
    if (w == "SOURCE_MUTES")
        for (int32_t i = 0; i < sourceCount; ++i) sources[i].mute = 0;
    if (w == "SOURCE_SOLOS")
        for (int32_t i = 0; i < sourceCount; ++i) sources[i].solo = 0;
    if (w == "TARGET_MUTES")
        for (int32_t i = 0; i < targetCount; ++i) targets[i].mute = 0;
    if (w == "TARGET_SOLOS")
        for (int32_t i = 0; i < targetCount; ++i) targets[i].solo = 0;
    if (w == "GROUP_MUTES") unmuteAllGroups();
    if (w == "GROUP_SOLOS") unsoloAllGroups();
    if (w == "ROOM_MUTES")
        for (int32_t i = 0; i < roomCount; ++i) rooms[i].mute = 0;
    if (w == "ROOM_SOLOS")
        for (int32_t i = 0; i < roomCount; ++i) rooms[i].solo = 0;
    if (w == "CABLE_MUTES") {
        for (int32_t i = 0; i < cableCount; ++i) cables[i].mute = 0;
        // The per-cable flags are cleared together with the cable summary flag, so the two agree.
        anyCableMuted = 0;
    }
    if (w == "CABLE_SOLOS") {
        for (int32_t i = 0; i < cableCount; ++i) cables[i].solo = 0;
        anyCableSoloed = 0;
    }
    if (w == "SOURCE_CLIPPING") {
        // The clipping summary flag is cleared before the per-item clip flags.
        anySourceClipping = 0;
        for (int32_t i = 0; i < sourceCount; ++i) sources[i].clip = 0;
    }
    if (w == "TARGET_CLIPPING") {
        anyTargetClipping = 0;
        for (int32_t i = 0; i < targetCount; ++i) targets[i].clip = 0;
    }
    // FULLSCREEN only leaves full screen; it never enters it.
    if (w == "FULLSCREEN" && view.fullScreen != 0) leaveFullScreen();
    // The summary is recomputed and all nine send flags are raised whatever the word was, even an
    // unknown one.
    updateMuteSoloSummary();
    for (int32_t flag : {kSendSources, kSendTargets, kSendGroups, kSendCables, kSendRooms,
                         kSendPanelLayout, kSendViewState, kSendMixers, kSendGainMatrix})
        raiseSendFlag(flag);
    return 0;
}

int32_t QX_GUI::cmdStealth(CliObject command) {
    // The whole command line is searched, not just the last word, so "ON" or "OFF" anywhere in it
    // counts.
    const std::string& line = command.commandString;
    const bool on = line.find("ON") != std::string::npos;
    const bool off = line.find("OFF") != std::string::npos;
    // OFF is tested first, so a line holding both words shows the chrome; a line with neither
    // flips it.
    if (off)
        chrome.chromeHidden = 0;
    else if (on)
        chrome.chromeHidden = 1;
    else
        flip(chrome.chromeHidden);
    return 0;
}

// With viewZoom at 2, an X of 100 window pixels gives 50 stage units; the result is passed through
// heldPan with the old pan, and only the keys present are used.
int32_t QX_GUI::cmdDisplaceStage(CliObject command) {
    // The keys are window pixels; the pan is in stage units.
    if (command.has(kKeyX))
        view.viewPanX = heldPan(command.named(kKeyX) / view.viewZoom, view.viewPanX);
    if (command.has(kKeyY))
        view.viewPanY = heldPan(command.named(kKeyY) / view.viewZoom, view.viewPanY);
    commitModelChange();
    return 0;
}

// The flat steps reach as far as the F9 drag, farther than the wheel's steps.
int32_t QX_GUI::cmdFlatZoomOut(CliObject) {
    // The factor is close to 1/1.1, so one flat step out roughly undoes one flat step in; no
    // snapping is applied here.
    view.viewZoom = heldZoom(view.viewZoom * 0.90909088f, view.viewZoom);
    return 0;
}

int32_t QX_GUI::cmdFlatZoomIn(CliObject) {
    view.viewZoom = heldZoom(view.viewZoom * 1.1f, view.viewZoom);
    return 0;
}

// Zooms while keeping the stage point under the pointer fixed; with the pointer 100 pixels right
// of centre, zoom 1 and pan 0, a is 100, and after a factor of 1.1 the pan becomes 100/1.1 - 100,
// about -9.09, so 100 stays under the pointer.
void QX_GUI::zoomAboutMouse(double factor) {
    const float sx = static_cast<float>(interaction.pointerPixelX) - windowWidth / 2.0f;
    const float sy = static_cast<float>(interaction.pointerPixelY) - windowHeight / 2.0f;
    // a and b are the stage coordinates under the pointer at the old zoom, needed to rebuild the
    // pan after the zoom changes.
    const float a = (sx - view.viewPanX * view.viewZoom) / view.viewZoom;
    const float b = (sy - view.viewPanY * view.viewZoom) / view.viewZoom;
    double z = static_cast<double>(view.viewZoom) * factor;
    // The clamps are tested before the snaps; a result near 2, 1 or 0.5 snaps to it, so 1.8 times
    // 1.1, giving 1.98, becomes 2.0.
    if (z > kZoomStepHighest)
        z = kZoomStepHighest;
    else if (z < kZoomStepLowest)
        z = kZoomStepLowest;
    else if (z > 1.9 && z < 2.2)
        z = 2.0;
    else if (z > 0.95 && z < 1.1)
        z = 1.0;
    else if (z > 0.46 && z < 0.53)
        z = 0.5;
    view.viewZoom = static_cast<float>(z);
    // The pan is solved from the new zoom so that sx / zoom minus the pan equals the saved a
    // again.
    view.viewPanX = heldPan(sx / view.viewZoom - a, view.viewPanX);
    view.viewPanY = heldPan(sy / view.viewZoom - b, view.viewPanY);
}

// The step that first reaches the lowest zoom also returns 1 with the error, because the test
// follows the zoom.
int32_t QX_GUI::cmdZoomOut(CliObject) {
    zoomAboutMouse(1.0 / 1.1);
    if (view.viewZoom == kZoomStepLowest) {
        console.pendingError = "ZOOMED OUT AS FAR AS POSSIBLE";
        return 1;
    }
    return 0;
}

// As with zooming out, the error is set whenever the zoom ends on the highest step.
int32_t QX_GUI::cmdZoomIn(CliObject) {
    zoomAboutMouse(1.1);
    if (view.viewZoom == kZoomStepHighest) {
        console.pendingError = "ZOOMED IN AS FAR AS POSSIBLE";
        return 1;
    }
    return 0;
}

int32_t QX_GUI::cmdZoomLevel(CliObject command) {
    // A word that is no number reads as 0 and, like any value outside 0.2 to 4.1, leaves the zoom
    // unchanged; kSendViewState is raised anyway.
    const double v = std::atof(command.string.c_str());
    if (v > 0.2 && v < 4.1) view.viewZoom = static_cast<float>(v);
    raiseSendFlag(kSendViewState);
    return 0;
}
