// Identifiers of the resources that skin_core_tests carries for itself. They
// stay clear of the program's own identifiers, which the tests also link.
#pragma once

#define IDR_TEST_STRINGS 901
#define IDR_TEST_STRINGS_WRONG_ROOT 902
#define IDR_TEST_STYLES_PADDED 903
#define IDR_TEST_EMPTY 904

#define IDB_TEST_FRAME 911
#define IDB_TEST_STRIP 912
#define IDB_TEST_BAR 913

#define IDR_TEST_PNG_STRIP 921
#define IDR_TEST_PNG_BROKEN 922
