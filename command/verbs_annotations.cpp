// Annotation verbs: texts, rectangles and buttons on the stage or in the MACROS panel, the
// paint and ink colours, notes, and the dispatcher's anchor and layer verbs.
#include <cmath>
#include <cstring>

#include "app/qx_gui.h"
#include "command/text_utils.h"
#include "model/checked_number.h"
#include "render/note_width.h"

namespace {

// The text between the first double quote of the raw line and the next one (or the end of
// the line); the whole line when it holds no double quote.
std::string quotedText(const std::string& raw, bool* quoted = nullptr) {
    // Only the first pair of quotes counts. Example: for BUTTON "GO" X:1 the opening quote is at 7
    // and the closing one at 10, so substr(8, 2) gives GO. The flag lets a caller tell an unquoted
    // line from one with empty quotes.
    const size_t open = raw.find('"');
    if (quoted) *quoted = open != std::string::npos;
    if (open == std::string::npos) return raw;
    const size_t close = raw.find('"', open + 1);
    // With no closing quote, a length of npos keeps everything after the opening quote.
    return raw.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

// This is a plain substring test, so a word also matches inside a longer word anywhere in the
// line.
bool holds(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Red, green and blue are taken whether or not the line gives them. Alpha keeps its earlier value
// unless L is given.
void takeColour(const CliObject& command, AnnotationColour& colour) {
    colour.red = command.named(kKeyRed);
    colour.green = command.named(kKeyGreen);
    colour.blue = command.named(kKeyBlue);
    if (command.has(kKeyL)) colour.alpha = command.named(kKeyL);
}

} // namespace

// The paint colour is copied into each RECT fill and BUTTON made afterwards. Items made earlier
// keep their colour.
int32_t QX_GUI::cmdPaint(CliObject command) {
    takeColour(command, annotations.paintColour);
    return 0;
}

// The ink colour is copied into each RECT outline and TEXT made afterwards.
int32_t QX_GUI::cmdInk(CliObject command) {
    takeColour(command, annotations.inkColour);
    return 0;
}

// The target set is chosen by annotationInMacro, which cmdDrawInMacro sets.
int32_t QX_GUI::cmdRect(CliObject command) {
    AnnotationSet& set =
        annotations.annotationInMacro ? annotations.macroAnnotations : annotations.stageAnnotations;
    // The count is checked before it is raised, so a set holds at most kCapacity rectangles. A
    // full set returns 1 and is left unchanged.
    if (set.rectCount >= AnnotationSet::kCapacity) {
        console.pendingError = "RECT - NO ROOM FOR MORE RECTANGLES (256)";
        return 1;
    }
    AnnotationRect& rect = set.rects[set.rectCount++];
    // Positions are relative to the anchor. Example: anchor (100, 50) with X:10 Y:-5 gives (110,
    // 45).
    rect.x = command.named(kKeyX) + annotations.annotationAnchorX;
    rect.y = command.named(kKeyY) + annotations.annotationAnchorY;
    rect.width = command.named(kKeyW);
    rect.height = command.named(kKeyH);
    rect.fill = annotations.paintColour;
    rect.line = annotations.inkColour;
    return 0;
}

int32_t QX_GUI::cmdText(CliObject command) {
    AnnotationSet& set =
        annotations.annotationInMacro ? annotations.macroAnnotations : annotations.stageAnnotations;
    if (set.textCount >= AnnotationSet::kCapacity) {
        console.pendingError = "TEXT - NO ROOM FOR MORE TEXTS (256)";
        return 1;
    }
    AnnotationText& text = set.texts[set.textCount++];
    const std::string& line = command.commandString;
    // The markers are searched in the processed line, and a later test overrides an earlier one:
    // _RIGHT_ beats _CENTRE_, which beats _LEFT_. With no marker, the reused slot keeps the
    // alignment it had.
    if (holds(line, "_LEFT_")) text.alignment = 0;
    if (holds(line, "_CENTRE_")) text.alignment = 1;
    if (holds(line, "_RIGHT_")) text.alignment = 2;
    text.ink = annotations.inkColour;
    // A missing X or Y puts the text on the anchor itself along that axis.
    text.x = annotations.annotationAnchorX + (command.has(kKeyX) ? command.named(kKeyX) : 0.0f);
    text.y = annotations.annotationAnchorY + (command.has(kKeyY) ? command.named(kKeyY) : 0.0f);
    // The text is read from rawCommandText rather than commandString.
    text.text = quotedText(rawCommandText);
    // Size is set only when given; otherwise the slot keeps its earlier value. The same holds for
    // a button's width and height.
    if (command.has(kKeyS)) text.size = command.named(kKeyS);
    return 0;
}

int32_t QX_GUI::cmdButton(CliObject command) {
    AnnotationSet& set =
        annotations.annotationInMacro ? annotations.macroAnnotations : annotations.stageAnnotations;
    if (set.buttonCount >= AnnotationSet::kCapacity) {
        console.pendingError = "BUTTON - NO ROOM FOR MORE BUTTONS (256)";
        return 1;
    }
    AnnotationButton& button = set.buttons[set.buttonCount++];
    button.x = annotations.annotationAnchorX + (command.has(kKeyX) ? command.named(kKeyX) : 0.0f);
    button.y = annotations.annotationAnchorY + (command.has(kKeyY) ? command.named(kKeyY) : 0.0f);
    if (command.has(kKeyW)) button.width = command.named(kKeyW);
    if (command.has(kKeyH)) button.height = command.named(kKeyH);
    button.colour = annotations.paintColour;
    bool quoted = false;
    const std::string text = quotedText(rawCommandText, &quoted);
    // A line with no quotes, or with empty ones, stores the placeholder command, so a button never
    // holds an empty command.
    button.command = quoted && !text.empty() ? text : "EMPTY_BUTTON_COMMAND";
    return 0;
}

int32_t QX_GUI::cmdNote(CliObject command) {
    // Notes use their own fixed array and counter. They are independent of the annotation sets and
    // of annotationInMacro.
    if (noteCount >= 256) {
        console.pendingError = "NOTE - NO ROOM FOR MORE NOTES (256)";
        return 1;
    }
    std::string text = quotedText(rawCommandText);
    // This check runs before any slot is written, so a refused note leaves notes and noteCount
    // unchanged.
    if (holdsCommentMark(text)) {
        console.pendingError = kNoteCommentMarkRefused;
        return 1;
    }
    NoteRecord& note = notes[noteCount];
    note.x = command.named(kKeyX);
    note.y = command.named(kKeyY);
    // Size is truncated toward zero: S:12.7 gives 12, and the height below is then 60.
    note.size = std::trunc(command.named(kKeyS));
    note.red = command.named(kKeyRed);
    note.green = command.named(kKeyGreen);
    note.blue = command.named(kKeyBlue);
    note.alpha = command.named(kKeyL);
    // The text field holds 255 characters and its terminating NUL.
    if (text.size() > NoteRecord::kTextBytes - 1) text.resize(NoteRecord::kTextBytes - 1);
    // Zeroing the whole field guarantees the terminator. It also wipes bytes left from a longer
    // note in the same slot.
    std::memset(note.text, 0, sizeof note.text);
    std::memcpy(note.text, text.data(), text.size());
    note.textLength = static_cast<int32_t>(text.size());
    note.width = noteWidth(font, note.text, note.size);
    note.alignment = 1;
    note.height = note.size * 5.0f;
    // The given X and Y are the note's centre, and the stored position is its corner. Example:
    // X:100 with width 40 gives x 80, and S:10 (height 50) with Y:0 gives y -25.
    note.x = note.x - note.width / 2.0f;
    note.y = note.y - note.height / 2.0f;
    ++noteCount;
    // Unlike RECT, TEXT and BUTTON, a note raises kSendNotes and commits a model change.
    raiseSendFlag(kSendNotes);
    commitModelChange();
    return 0;
}

// Selects layer 1, which cmdAnchorAt reads, and empties the stage set. The macro set keeps its
// contents.
int32_t QX_GUI::cmdDrawOnTop(CliObject) {
    annotations.annotationButtonLayer = 1;
    annotations.stageAnnotations.buttonCount = annotations.stageAnnotations.textCount =
        annotations.stageAnnotations.rectCount = 0;
    return 0;
}

int32_t QX_GUI::cmdDrawWithStage(CliObject) {
    annotations.annotationButtonLayer = 0;
    annotations.stageAnnotations.buttonCount = annotations.stageAnnotations.textCount =
        annotations.stageAnnotations.rectCount = 0;
    return 0;
}

// Empties only the macro set and routes later RECT, TEXT and BUTTON lines to it. Nothing shown
// here sets annotationInMacro back to 0.
int32_t QX_GUI::cmdDrawInMacro(CliObject) {
    annotations.macroAnnotations.buttonCount = annotations.macroAnnotations.textCount =
        annotations.macroAnnotations.rectCount = 0;
    annotations.annotationInMacro = 1;
    return 0;
}

// X and Y set the anchor absolutely. Window words found below then override them.
int32_t QX_GUI::cmdAnchorAt(CliObject command) {
    if (command.has(kKeyX)) annotations.annotationAnchorX = command.named(kKeyX);
    if (command.has(kKeyY)) annotations.annotationAnchorY = command.named(kKeyY);
    const std::string& line = command.commandString;
    const bool onTop = annotations.annotationButtonLayer == 1;
    // WINDOW_TOP works on both layers: it gives 0 on top and minus half the window height with the
    // stage. Example: height 800 gives -400.
    if (holds(line, "WINDOW_TOP"))
        annotations.annotationAnchorY = onTop ? 0.0f : windowHeight * -0.5f;
    // The other window words apply only on layer 1. They are tested in order, so a later word
    // wins: CENTRE beats LEFT and RIGHT for X, and MIDDLE beats BOTTOM for Y. Example: width 1200
    // gives RIGHT 1200 and CENTRE 600.
    if (onTop) {
        if (holds(line, "WINDOW_LEFT")) annotations.annotationAnchorX = 0.0f;
        if (holds(line, "WINDOW_RIGHT")) annotations.annotationAnchorX = windowWidth;
        if (holds(line, "WINDOW_BOTTOM")) annotations.annotationAnchorY = windowHeight;
        if (holds(line, "WINDOW_CENTRE")) annotations.annotationAnchorX = windowWidth * 0.5f;
        if (holds(line, "WINDOW_MIDDLE")) annotations.annotationAnchorY = windowHeight * 0.5f;
    }
    return 0;
}

// The anchor moves in double precision, held within a float's range, so it stays finite.
int32_t QX_GUI::cmdAnchorMove(CliObject command, float sign) {
    // sign sets the direction of the move. Note that sign * by is multiplied in float before
    // widening to double.
    const auto moved = [sign](float anchor, float by) {
        return heldFloat(static_cast<double>(anchor) + static_cast<double>(sign * by));
    };
    if (command.has(kKeyX))
        annotations.annotationAnchorX = moved(annotations.annotationAnchorX, command.named(kKeyX));
    if (command.has(kKeyY))
        annotations.annotationAnchorY = moved(annotations.annotationAnchorY, command.named(kKeyY));
    return 0;
}
