// How DELAY, FILTERS and DYNAMICS take their item's record.
#pragma once

// A person's line or gesture that points an editor at an item sets a record not in use up at
// its defaults (in use, off), as the editor's first store would. An editor following the
// model, the reload inside HARD_RESET and a restored panel layout only show such a record as
// it would be set up, and leave the model as it is.
enum class EditorLoad { SetUp, ShowOnly };
