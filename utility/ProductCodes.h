#pragma once
// The two numberings of the KARVEX product family: the edition flag word,
// which names an edition by its bit, and the product type code, which
// chooses registry keys. They differ: ROTEK is flag 0x08 but type 2, FENDA
// flag 0x04 but type 3, and types 5 and 6 name no edition.

// Bits of the edition flag word; a build sets exactly one.
enum : int {
  KXEDITION_VORTEL = 0x01,
  KXEDITION_PENTAR = 0x02,
  KXEDITION_FENDA = 0x04,
  KXEDITION_ROTEK = 0x08,
  KXEDITION_IVO = 0x10,
  KXEDITION_ZR4 = 0x20,
};

// Product type codes.
enum : int {
  KXTYPE_VORTEL = 0,
  KXTYPE_PENTAR = 1,
  KXTYPE_ROTEK = 2,
  KXTYPE_FENDA = 3,
  KXTYPE_IVO = 4,
  KXTYPE_DEMODATA = 5,  // the family's demo data
  KXTYPE_SIMDESK = 6,   // the sibling program SimDesk
  KXTYPE_ZR4 = 7,
};
