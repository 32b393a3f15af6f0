// Identifiers of the program's resources.
#pragma once

#define IDD_DEVICE_DIALOG 102
#define IDR_MAINFRAME 128
#define IDB_SKIN 138
