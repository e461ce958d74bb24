#include "FuenteCodBarras.h"

void InstalarFuenteCodBarras() {}
