#pragma once
// What screen readers hear for a drop-down list. Qt's own description of a combo box gives
// its current text as its name on Linux, so the paper, category and colour lists were
// announced by what they show, not by what they are. Lists described here carry the name
// of their label (or their accessible name) and show their current text as their value.

// Puts the description in force for every drop-down list of the program. Safe to call
// again; the first call is the one that counts.
void InstalarListasAccesibles();
