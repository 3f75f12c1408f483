// The graphics start-up run on every new window: projection and GL state, the two shader
// programs, the font, cursors, panels, user menus, presets, the macro panel, the timer, a
// first state send and repaint, the start-up report and the fixed vertex tables.
#include <GL/glew.h>

#include <cmath>
#include <cstdio>

#include "app/qx_gui.h"
#include "app/text_services.h"
#include "host/cpu_info.h"
#include "qxplatform/runtime.h"
#include "render/flat_program.h"
#include "render/gl_slots.h"
#include "render/shader_programs.h"
#include "render/unit_disc.h"
#include "view/input/person_input.h"

namespace {

// Sixty toolbox rows, in the order the toolbox lists them; rows framed in dashes head a block, and
// setupGraphics copies all of them into chrome.toolboxTexts with a count of 60.
const char* const kToolboxTexts[60] = {"--- show ---",
                                       "rooms",
                                       "targets",
                                       "groups",
                                       "sources",
                                       "cables",
                                       "x-hairs",
                                       "grid",
                                       "annotations",
                                       "--- label ---",
                                       "rooms",
                                       "targets",
                                       "groups",
                                       "sources",
                                       "--- lock ---",
                                       "stage",
                                       "rooms",
                                       "targets",
                                       "groups",
                                       "sources",
                                       "annotations",
                                       "--- midi ---",
                                       "input",
                                       "output",
                                       "cc",
                                       "--- info ---",
                                       "no. sources",
                                       "no. targets",
                                       "no. x-points",
                                       "no. mods",
                                       "X",
                                       "Y",
                                       "-- source --",
                                       "   [mute]   ",
                                       "   [solo]   ",
                                       "-- target --",
                                       "   [mute]   ",
                                       "   [solo]   ",
                                       "-- groups --",
                                       "   [mute]   ",
                                       "   [solo]   ",
                                       "   [rotate]   ",
                                       "   [move]   ",
                                       "-- rooms --",
                                       "   [mute]   ",
                                       "   [solo]   ",
                                       "-- cables --",
                                       "   [mute]   ",
                                       "   [solo]   ",
                                       "- visualise -",
                                       "OFF",
                                       "-- scale --",
                                       "2x",
                                       "1x",
                                       "0.5x",
                                       "-- nav --",
                                       "snap",
                                       "-- clipping --",
                                       "sources",
                                       "targets"};

// Writes four (x, y) corners of a square centred on the origin into out, which must hold 8 floats;
// with half 6 the corners sit at plus and minus 6, a square 12 units on a side.
void fillSquare(float* out, float half) {
    const float corners[8] = {half, half, half, -half, -half, -half, -half, half};
    for (int i = 0; i < 8; ++i) out[i] = corners[i];
}

} // namespace

// Builds the vertex tables the stage glyphs draw from: two source squares of half 6, a group
// square of half 9.5, four small group corner squares, and the unit disc.
void QX_GUI::buildFixedVertexTables() {
    fillSquare(sourceSquare[0], 6.0f);
    fillSquare(sourceSquare[1], 6.0f);
    fillSquare(groupSquare, 9.5f);
    // Each quadrant's signs mirror one corner square; quadrant 0 (-1, -1) gives (-6.65, -6.65),
    // (-6.65, -1.235), (-1.235, -1.235), (-1.235, -6.65), a square from 1.235 to 6.65 off the
    // centre on both axes.
    const float quadrants[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int q = 0; q < 4; ++q) {
        const float sx = quadrants[q][0], sy = quadrants[q][1];
        const float points[8] = {6.65f * sx,  6.65f * sy,  6.65f * sx,  1.235f * sy,
                                 1.235f * sx, 1.235f * sy, 1.235f * sx, 6.65f * sy};
        // Quadrant q fills floats q*8 to q*8+7, so the four quadrants fill all 32 floats of
        // groupCorners.
        for (int i = 0; i < 8; ++i) groupCorners[q * 8 + i] = points[i];
    }
    fillUnitDisc(unitDisc);
    // The count comes from the same constant as fillUnitDisc, not from the 432-float array's size.
    unitDiscCount = kUnitDiscVertices;
}

void QX_GUI::setupGraphics(HWND window, int32_t width, int32_t height) {
    (void)window;
    // Its load of the macro panel is the start-up's, also when a key goes full screen.
    const PersonInputSpan startUp(interaction.personInput, false);
    // The projection and GL state come first because everything drawn or bound below assumes them.
    setPixelProjection(width, height);
    initGlState();

    // The shader files are looked up beside the module; the program must be linked before the
    // uniform locations below can be read from it.
    buildShaderProgram(modulePathWide("QX_GUI.vert"), modulePathWide("QX_GUI.frag"),
                       &uiVertexShader, &uiFragmentShader, &uiProgram, glSlot);
    // glDrawLayer holds pointers to these location fields, so the values set here are the ones
    // every later draw uses; GL gives -1 for a name the program does not use.
    heightLocation = glGetUniformLocation(uiProgram, "height");
    stageLocation = glGetUniformLocation(uiProgram, "stage");
    levelLocation = glGetUniformLocation(uiProgram, "level");
    rgbLocation = glGetUniformLocation(uiProgram, "RGB");
    modeLocation = glGetUniformLocation(uiProgram, "MODE");
    metricsLocation = glGetUniformLocation(uiProgram, "METRICS");
    flatProgram = buildFlatProgram();
    // A flat program of 0 is not queried, and its colour location stays -1.
    flatColourLocation = flatProgram ? glGetAttribLocation(flatProgram, "vertexColour") : -1;
    glEnableClientState(GL_VERTEX_ARRAY);
    glUseProgram(uiProgram);

    buildShaderProgram(modulePathWide("dd_GLTEXT.vert"), modulePathWide("dd_GLTEXT.frag"),
                       &textVertexShader, &textFragmentShader, &textProgram, glSlot);

    // A zero or negative size becomes 1 so the font scales never divide by zero; 2/w is one
    // pixel's span when the width maps to a span of 2, so an 800-pixel window gives 0.0025.
    const float w = width > 0 ? static_cast<float>(width) : 1.0f;
    const float h = height > 0 ? static_cast<float>(height) : 1.0f;
    // The font is loaded after the text program is built, because both the face and its binding
    // take that program.
    font.loadFace(findFontFile("Arial Bold"), 14.0f, 14.0f, 2.0f / w, 2.0f / h,
                  static_cast<int32_t>(textProgram));
    font.setModes(-1, 1);
    font.textBinding.bind(static_cast<int32_t>(textProgram));
    textBinding.bind(static_cast<int32_t>(textProgram));

    updateRoomMembership();

    const LPCWSTR cursorIds[7] = {IDC_ARROW,    IDC_SIZEWE, IDC_SIZENS, IDC_SIZENESW,
                                  IDC_SIZENWSE, IDC_HAND,   IDC_SIZEALL};
    // The cursor order is fixed: index 0 arrow, 1 to 4 the resize arrows, 5 the hand, 6 the
    // four-way move.
    for (int i = 0; i < 7; ++i) cursors[i] = LoadCursorW(nullptr, cursorIds[i]);

    // Stage hover, resize and highlight indices use -1 for none, so a new window starts with
    // nothing hovered, resized or highlighted.
    stage.stageHoverIndex = -1;
    stage.hoveredRoomHandle = -1;
    stage.resizeRoom = -1;
    stage.resizeHandle = -1;
    stage.roomResizing = 0;
    stage.dragSensitivity = -200.0f;
    // Marks the gain matrix for sending, so the first sendStateToDsp below includes it.
    raiseSendFlag(kSendGainMatrix);
    stage.highlightSource = stage.highlightGroup = stage.highlightTarget = -1;
    // Cleared here so the check further down starts a fresh 10 ms timer for every new window.
    timerStarted = 0;

    initPanelWindows();
    bindPanelsToShader();
    placePageGrid(width, height);

    // Every popup menu is emptied and closed before menu 0 is refilled from the MAIN user menu.
    for (PopupMenu& menu : chrome.popupMenus) {
        menu.itemCount = 0;
        menu.open = 0;
    }
    UserMenuTable table = loadUserMenu("USER_MENU.txt");
    for (int i = 0; i < 100; ++i) userMenus[i] = std::move(table.menus[i]);
    userMenuCount = table.count;
    chrome.popupMenus[0] = fillPopupMenuFromUserMenu("MAIN");
    eqPresets = readEqPresetFile("EQ_PRESETS.txt");
    // Runs inside the PersonInputSpan above, so this load counts as the start-up's.
    executeCommandString("LOAD_MACRO MACROS/MACRO_PANEL.txt");

    // The pin is written only when it does not already hold 1.
    if (pinEditorOpen.getValue() != 1) pinEditorOpen.setValue(1);

    if (!timerStarted) {
        // The timer is tied to window_, not the window argument, which this method leaves unused.
        timerId = SetTimer(window_, 0, 10, nullptr);
        timerStarted = 1;
    }

    // Set only once programs, font, panels, menus and timer exist, just before the first send and
    // repaint.
    graphicsReady = 1;
    sendStateToDsp();
    // A null region makes the whole client area repaint, with its background erased.
    if (window_) InvalidateRgn(window_, nullptr, TRUE);

    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    // These report lines go through setStatusMessage, so they reach the console only when
    // console.verbose is 1.
    setStatusMessage("x64 CPU IDENTIFIED");
    char line[64];
    std::snprintf(line, sizeof line, "   LOGICAL PROCESSORS : %i",
                  static_cast<int>(info.dwNumberOfProcessors));
    setStatusMessage(line);
    if (IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE))
        setStatusMessage("   SSE IS AVAILABLE");
    if (IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE))
        setStatusMessage("   SSE2 IS AVAILABLE");
    if (IsProcessorFeaturePresent(PF_SSE3_INSTRUCTIONS_AVAILABLE))
        setStatusMessage("   SSE3 IS AVAILABLE");
    setStatusMessage(cpuInfo().avx() ? "   AVX IS AVAILABLE" : "   AVX IS NOT AVAILABLE");

    if (!pendingMacroName.empty()) {
        // These lines go straight to appendConsoleLine, so they appear whatever the verbose
        // setting.
        appendConsoleLine("NOW RELOAD THE MACRO - ");
        appendConsoleLine(" --> " + pendingMacroName);
        appendConsoleLine("BUT DON'T BECAUSE IT CRASHES ...");
    }

    buildFixedVertexTables();
    initSpectrumTables();

    for (int i = 0; i < 60; ++i) chrome.toolboxTexts[i] = kToolboxTexts[i];
    chrome.toolboxTextCount = 60;
    chrome.toolboxListY = 675.0f;
    chrome.toolboxHoverRow = 0.0f;

    // Runs after the toolbox texts are set, ahead of initPanelOrder.
    initPanelWindows();
    initPanelOrder();

    // Instances 0 to 2 start awake and instance 3 asleep.
    configuration.instances[0].asleep = 0;
    configuration.instances[1].asleep = 0;
    configuration.instances[2].asleep = 0;
    configuration.instances[3].asleep = 1;
    // The automatic timing counts from the end of the graphics start-up.
    autoLastClock = qxplatform::processClock();
}
