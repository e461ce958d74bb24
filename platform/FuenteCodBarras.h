#pragma once
// Makes sure the barcode font the program carries is installed.

// Not installed yet on any system: the font and its installation come with the barcode
// work; the designer already calls this where the font must be ready.
void InstalarFuenteCodBarras();
