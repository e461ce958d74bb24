#pragma once
// What screen readers hear for a drop-down list: its current text as its name and as its
// value (the name is all the Linux bridge passes on for a closed list), its label through
// the buddy relation, so a list is heard as "Tamaño papel :, A4 210 x 297 mm". A list given
// an accessible name of its own is named by it instead.

// Puts the description in force for every drop-down list of the program. Safe to call
// again; the first call is the one that counts.
void InstalarListasAccesibles();
