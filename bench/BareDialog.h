#pragma once
// Resource identifiers of the bare dialog program, shared by its source and
// its resource script.

#define IDD_BARE_DIALOG 100
